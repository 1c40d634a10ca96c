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
// frames. It goes where the loop is behind its frame rate: when the previous
// pass drew too (a display slower than the frame rate, a busy machine) or
// when a whole frame or more is left (a stalled pass). Kept there, it would
// let the loop draw faster than its frame rate once the passes come faster
// again (a backlog of a frame more every other pass at 60 Hz).
float AccumulatorAfterDrawnFrame(float accumulator, bool previousPassDrew);

}  // namespace VUZ
