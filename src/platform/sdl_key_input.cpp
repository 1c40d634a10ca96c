#include "platform/sdl_key_input.h"

#include <SDL/SDL_events.h>
#include <SDL/SDL_keyboard.h>

#include <algorithm>

#include "platform/sdl_keys.h"

namespace platform {

static_assert(SdlKeyInput::kRepeatDelayMs == SDL_DEFAULT_REPEAT_DELAY);
static_assert(SdlKeyInput::kRepeatIntervalMs == SDL_DEFAULT_REPEAT_INTERVAL);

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

void SdlKeyInput::SymbolUpInSdl(int sym) const {
    if (sym <= SDLK_UNKNOWN || sym >= SDLK_LAST) return;
    if (std::any_of(held_.begin(), held_.end(), [&](const Press& p) { return p.sym == sym; })) return;
    // SDL still has the symbol down and would drop its next press.
    SDL_GetKeyState(nullptr)[sym] = SDL_RELEASED;
}

bool SdlKeyInput::Event(bool down, int sym, int hardwareCode, bool altHeld, unsigned typed,
                        uint32_t nowMs, WindowEvent& out) {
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
        // As SDL's own repeat: the key pressed last repeats, whether or not
        // its key-down is delivered.
        repeat_ = press;
        repeating_ = true;
        firstRepeat_ = true;
        repeatFromMs_ = nowMs;
        return KeyEventFromSdl(true, sym, hardwareCode, altHeld, typed, out);
    }
    if (repeating_ && Ends(repeat_, sym, hardwareCode)) repeating_ = false;
    const Press* held = HeldPressOf(sym, hardwareCode);
    if (!held) return KeyEventFromSdl(false, sym, hardwareCode, altHeld, typed, out);
    const Press press = *held;
    held_.erase(held_.begin() + (held - held_.data()));
    if (press.sym != sym) SymbolUpInSdl(press.sym);
    return KeyEventFromSdl(false, press.sym, press.hardwareCode, altHeld, 0, out);
}

bool SdlKeyInput::Repeat(uint32_t nowMs, WindowEvent& out) {
    if (!repeating_) return false;
    const uint32_t elapsed = nowMs - repeatFromMs_;
    if (firstRepeat_) {
        if (elapsed > kRepeatDelayMs) {
            repeatFromMs_ = nowMs;
            firstRepeat_ = false;
        }
        return false;
    }
    if (elapsed <= kRepeatIntervalMs) return false;
    repeatFromMs_ = nowMs;
    return KeyEventFromSdl(true, repeat_.sym, repeat_.hardwareCode, repeat_.altHeld, repeat_.typed, out);
}

}  // namespace platform
