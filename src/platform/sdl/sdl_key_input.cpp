#include "platform/sdl/sdl_key_input.h"

#include <SDL/SDL_events.h>
#include <SDL/SDL_keyboard.h>

#include <algorithm>

#include "platform/sdl/sdl_keys.h"

namespace platform {

namespace {

// A release goes with a press by its hardware code; SDL's own releases (the
// focus gone) have none and go by the symbol.
template <typename P>
bool Ends(const P& press, int sym, int hardwareCode) {
    return hardwareCode != 0 ? press.hardwareCode == hardwareCode : press.sym == sym;
}

}  // namespace

const SdlKeyInput::Press* SdlKeyInput::HeldPressOf(int sym, int hardwareCode) const {
    for (const Press& p : held_)
        if (Ends(p, sym, hardwareCode)) return &p;
    return nullptr;
}

std::optional<KeyRepeat> SdlKeyInput::RepeatOf(const Press& press) const {
    // SDL tells a lock key's press when its lock goes on and its "release"
    // when it goes off again: never the key's own release.
    if (press.sym == SDLK_CAPSLOCK || press.sym == SDLK_NUMLOCK) return std::nullopt;
    if (!desktopRepeat_) return std::nullopt;
    return desktopRepeat_(press.hardwareCode);
}

void SdlKeyInput::SymbolUpInSdl(int sym) const {
    if (sym <= SDLK_UNKNOWN || sym >= SDLK_LAST) return;
    if (std::any_of(held_.begin(), held_.end(), [&](const Press& p) { return p.sym == sym; })) return;
    // SDL still has the symbol down and would drop its next press.
    SDL_GetKeyState(nullptr)[sym] = SDL_RELEASED;
}

bool SdlKeyInput::Holds(int hardwareCode) const {
    return std::any_of(held_.begin(), held_.end(), [&](const Press& p) { return p.hardwareCode == hardwareCode; });
}

bool SdlKeyInput::Owed(WindowEvent& out) {
    while (!owed_.empty()) {
        const Later later = owed_.front();
        owed_.pop_front();
        const Press& p = later.press;
        if (KeyEventFromSdl(later.down, p.sym, p.hardwareCode, p.altHeld, later.down ? p.typed : 0, out))
            return true;
    }
    return false;
}

bool SdlKeyInput::Event(bool down, int sym, int hardwareCode, bool altHeld, unsigned typed,
                        uint32_t nowMs, WindowEvent& out, std::optional<uint32_t> serverMs) {
    if (down) {
        const Press press{sym, hardwareCode, altHeld, typed};
        // Pressed again without a release seen (SDL drops a release whose
        // symbol it has up already, as after a layout switch): this press is
        // the one held, and the one before it is up.
        if (const Press* before = hardwareCode != 0 ? HeldPressOf(sym, hardwareCode) : nullptr) {
            const int beforeSym = before->sym;
            held_.erase(held_.begin() + (before - held_.data()));
            if (beforeSym != sym) SymbolUpInSdl(beforeSym);
        }
        held_.push_back(press);
        // As X's own repeat: the key pressed last repeats, whether or not its
        // key-down is delivered; the press of a key that does not repeat
        // leaves the repeat of the one before it running.
        if (const std::optional<KeyRepeat> timing = RepeatOf(press)) {
            repeat_ = press;
            repeating_ = true;
            timing_ = *timing;
            pressedAtMs_ = nowMs;
            pressedAtServerMs_ = serverMs;
            repeatsSent_ = 0;
        }
        return KeyEventFromSdl(true, sym, hardwareCode, altHeld, typed, out);
    }
    uint32_t owedRepeats = 0;
    if (repeating_ && Ends(repeat_, sym, hardwareCode)) {
        repeating_ = false;
        if (serverMs && pressedAtServerMs_) {
            // Due at press + delay + k * interval before the release.
            const uint32_t heldMs = static_cast<int32_t>(*serverMs - *pressedAtServerMs_) > 0
                                        ? *serverMs - *pressedAtServerMs_ : 0;
            const uint32_t interval = std::max<uint32_t>(timing_.intervalMs, 1);
            const uint64_t due = heldMs > timing_.delayMs ? (heldMs - timing_.delayMs - 1) / interval + 1 : 0;
            if (due > repeatsSent_) owedRepeats = static_cast<uint32_t>(due - repeatsSent_);
        }
    }
    const Press* held = HeldPressOf(sym, hardwareCode);
    if (!held) return KeyEventFromSdl(false, sym, hardwareCode, altHeld, typed, out);
    const Press press = *held;
    held_.erase(held_.begin() + (held - held_.data()));
    if (press.sym != sym) SymbolUpInSdl(press.sym);
    if (owedRepeats > 0) {
        for (uint32_t i = 0; i < owedRepeats; ++i) owed_.push_back({true, repeat_});
        Press release = press;
        release.altHeld = altHeld;
        owed_.push_back({false, release});
        return Owed(out);
    }
    return KeyEventFromSdl(false, press.sym, press.hardwareCode, altHeld, 0, out);
}

bool SdlKeyInput::Repeat(uint32_t nowMs, WindowEvent& out) {
    if (!repeating_) return false;
    const uint64_t due = timing_.delayMs + uint64_t{repeatsSent_} * std::max<uint32_t>(timing_.intervalMs, 1);
    if (nowMs - pressedAtMs_ < due) return false;
    ++repeatsSent_;
    return KeyEventFromSdl(true, repeat_.sym, repeat_.hardwareCode, repeat_.altHeld, repeat_.typed, out);
}

}  // namespace platform
