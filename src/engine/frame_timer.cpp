/*
 * Measures the seconds between main-loop passes from a millisecond clock, with an optional
 * ceiling. It also works out the frame accumulator left after a drawn frame.
 */
#include "engine/frame_timer.h"

#include "platform/clock.h"

namespace VUZ {

ST_TIMER::ST_TIMER(float maximum) : maxStep(maximum) { Init(); }

void ST_TIMER::Init() {
    curTime = platform::NowMs();
    lastTime = curTime;
    step = 0.0f;
}

int ST_TIMER::Update() { return UpdateAt(platform::NowMs()); }

int ST_TIMER::UpdateAt(uint32_t now) {
    curTime = now;
    const uint32_t elapsed = now - lastTime;  // modulo 2^32: survives the clock's wrap
    // Example: lastTime 4294967000 and now 200 give 496 ms, a step of 0.496.
    step = static_cast<float>(static_cast<double>(elapsed) / 1000.0);
    lastTime = now;
    // With maxStep 0.18, a 500 ms pass gives 0.18.
    if (maxStep != 0.0f && step > maxStep) step = maxStep;
    if (step < 0.0f) step = 0.0f;
    return 0;
}

float AccumulatorAfterDrawnFrame(float accumulator, bool previousPassDrew) {
    // Example: 1.4 due and no draw on the previous pass leaves 0.4; 2.3 due leaves 0.
    const float left = accumulator - 1.0f;
    return previousPassDrew || left >= 1.0f ? 0.0f : left;
}

}  // namespace VUZ
