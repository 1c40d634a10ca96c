#pragma once
#include <cstdint>

namespace VUZ {

// Time between passes of the main loop, in seconds, on the millisecond clock,
// clamped to a maximum (0 = no maximum).
class ST_TIMER {
public:
    explicit ST_TIMER(float maxStep = 0.0f);

    // Resets to the clock now, keeping the maximum.
    void Init();
    // Takes the clock and computes the step since the previous update. Returns 0.
    int Update();
    // The same with a given clock reading (milliseconds).
    int UpdateAt(uint32_t nowMs);

    float GetDelta() const { return step; }
    uint32_t GetCurTime() const { return curTime; }

    // Fields, in the engine's order; the game object writes the step directly.
    float step = 0.0f;
    uint32_t curTime = 0;
    uint32_t lastTime = 0;
    float maxStep = 0.0f;
};

// The main loop's frame accumulator (in frames due) after one frame was drawn
// from it: one frame less. The remainder below a frame is kept, so that the
// frames keep their rate on average where the passes come faster than the
// frames. It goes where the loop is behind its frame rate:
// - when the previous pass drew too (a display slower than the frame rate, a
//   busy machine). Kept, it would grow each pass (by a frame every other pass
//   at 60 Hz) and be drawn off faster than the frame rate once the passes
//   come faster again;
// - when a whole frame or more is left though the previous pass drew nothing
//   (that pass stalled, and its time came into this one). Kept, the very next
//   pass would draw again at once, a frame straight after this one.
float AccumulatorAfterDrawnFrame(float accumulator, bool previousPassDrew);

}  // namespace VUZ
