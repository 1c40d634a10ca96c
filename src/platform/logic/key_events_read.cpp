#include "platform/logic/key_events_read.h"

namespace platform {

namespace {

// SDL's test for a key's repeat: its release and the next press read less
// than 2 ms apart.
constexpr uint32_t kRepeatPairMs = 2;

}  // namespace

void KeyEventsRead::Read(bool down, int code, uint32_t serverMs) {
    read_.push_back({true, {down, code, serverMs, false}});
    while (read_.size() > kMaxEvents) read_.pop_front();
}

void KeyEventsRead::ReadOther() {
    // Only what lies between two key events matters.
    if (read_.empty() || !read_.back().key) return;
    read_.push_back({false, {}});
    while (read_.size() > kMaxEvents) read_.pop_front();
}

bool KeyEventsRead::RepeatPairAt(size_t i) const {
    if (i + 1 >= read_.size()) return false;
    const Entry& release = read_[i];
    const Entry& press = read_[i + 1];
    return release.key && press.key && !release.event.down && press.event.down &&
           press.event.code == release.event.code &&
           press.event.serverMs - release.event.serverMs < kRepeatPairMs;
}

std::vector<XKeyEvent> KeyEventsRead::Take(size_t n) {
    std::vector<XKeyEvent> taken;
    for (size_t i = 0; i < n; ++i) {
        if (!read_[i].key) continue;
        taken.push_back(read_[i].event);
        taken.back().repeatPair = i > 0 && RepeatPairAt(i - 1);
    }
    read_.erase(read_.begin(), read_.begin() + static_cast<std::ptrdiff_t>(n));
    return taken;
}

KeyEventsRead::Match KeyEventsRead::Sdl(bool down, int code) {
    Match match;
    for (size_t i = 0; i < read_.size(); ++i) {
        const Entry& e = read_[i];
        if (!e.key || e.event.down != down || e.event.code != code) continue;
        if (RepeatPairAt(i)) {
            ++i;  // SDL dropped it and the press after it
            continue;
        }
        match.serverMs = e.event.serverMs;
        match.passedOver = Take(i + 1);
        match.passedOver.pop_back();
        return match;
    }
    return match;
}

std::vector<XKeyEvent> KeyEventsRead::PassedOver() { return Take(read_.size()); }

}  // namespace platform
