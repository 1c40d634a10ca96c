/*
 * Deliver drops focus messages while a switch settles, keeping what the game was told; Check then
 * asks the real focus once per switch.
 */
#include "platform/focus_settle.h"

namespace platform {

void FocusSettle::ModeSwitched(uint32_t nowMs) {
    switchedAt_ = nowMs;
    checkPending_ = true;
}

bool FocusSettle::Deliver(bool gained, uint32_t nowMs) {
    if (checkPending_ && Settling(nowMs)) return false;
    told_ = gained;
    return true;
}

int FocusSettle::Check(uint32_t nowMs, const RealFocus& realFocus) {
    // Settling subtracts unsigned: switchedAt 4294967000, now 200 gives 496, still settling.
    if (!checkPending_ || Settling(nowMs)) return 0;
    checkPending_ = false;
    const std::optional<bool> hasFocus = realFocus ? realFocus() : std::nullopt;
    if (!hasFocus || *hasFocus == told_) return 0;
    told_ = *hasFocus;
    return told_ ? 1 : -1;
}

}  // namespace platform
