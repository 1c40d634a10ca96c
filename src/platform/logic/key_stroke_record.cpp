#include "platform/logic/key_stroke_record.h"

#include "platform/sdl/sdl_keys.h"

namespace platform {

namespace {

class Held {
public:
    explicit Held(CriticalSection& lock) : lock_(lock) { lock_.Enter(); }
    ~Held() { lock_.Leave(); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

private:
    CriticalSection& lock_;
};

// SDL's own test for a key's repeat: its release and the next press less
// than 2 ms apart.
constexpr uint32_t kRepeatPairMs = 2;

}  // namespace

bool SdlSymbolOfKeysym(unsigned long keysym, int* sym) {
    if (keysym == 0) return false;  // SDL names a few codes without a keysym itself
    switch (keysym >> 8) {
        // Latin 1 to 4, Katakana, Arabic, Cyrillic, Greek, Technical,
        // Publishing, Hebrew, Thai: SDL takes the low byte.
        case 0x00: case 0x01: case 0x02: case 0x03: case 0x04: case 0x05: case 0x06:
        case 0x07: case 0x08: case 0x0A: case 0x0C: case 0x0D:
            *sym = static_cast<int>(keysym & 0xFF);
            return true;
        case 0xFE: case 0xFF: case 0x1005FF:
            return false;
        default:
            *sym = 0;  // SDL has no symbol for it (a Unicode keysym, say)
            return true;
    }
}

unsigned CharacterOfKeysym(unsigned long keysym) {
    if ((keysym >= 0x20 && keysym <= 0x7E) || (keysym >= 0xA0 && keysym <= 0xFF))
        return static_cast<unsigned>(keysym);
    if (keysym >= 0x1000000 && keysym <= 0x100FFFF) {
        const unsigned ch = static_cast<unsigned>(keysym - 0x1000000);
        if (ch >= 0xD800 && ch <= 0xDFFF) return 0;
        return ch;
    }
    return 0;
}

KeyStrokeRecord::Stroke* KeyStrokeRecord::Oldest(int code, bool unmatchedOnly) {
    for (Stroke& s : strokes_)
        if (s.code == code && !(unmatchedOnly && s.matched)) return &s;
    return nullptr;
}

void KeyStrokeRecord::Pressed(int code, uint32_t serverMs, unsigned long keysym, unsigned typed) {
    const Held held(lock_);
    const bool repeatPair = lastReleasedCode_ == code && serverMs - lastReleaseMs_ < kRepeatPairMs;
    lastReleasedCode_ = 0;
    bool dropped = false;
    for (auto s = strokes_.rbegin(); s != strokes_.rend(); ++s) {
        if (s->code != code) continue;
        // Still held (a press again without a release: the key's repeat).
        if (s->open) return;
        // The key's repeat as SDL takes it: the stroke goes on, unless the
        // code was mapped anew in between.
        if (repeatPair && s->releaseMs == lastReleaseMs_) {
            if (s->keysym == keysym) {
                s->open = true;
                return;
            }
            dropped = true;
        }
        break;
    }
    Stroke s;
    s.dropped = dropped;
    s.code = code;
    s.keysym = keysym;
    s.typed = typed;
    strokes_.push_back(s);
    while (strokes_.size() > kMaxStrokes) strokes_.pop_front();
}

void KeyStrokeRecord::Released(int code, uint32_t serverMs) {
    const Held held(lock_);
    lastReleasedCode_ = code;
    lastReleaseMs_ = serverMs;
    for (Stroke& s : strokes_) {
        if (s.code != code || !s.open) continue;
        s.open = false;
        s.releaseMs = serverMs;
        return;
    }
}

bool KeyStrokeRecord::HasPressFor(int code) {
    const Held held(lock_);
    return Oldest(code, true) != nullptr;
}

bool KeyStrokeRecord::HasStrokeFor(int code) {
    const Held held(lock_);
    return Oldest(code, false) != nullptr;
}

void KeyStrokeRecord::SdlPress(int code, int* sym, unsigned* typed) {
    const Held held(lock_);
    Stroke* s = Oldest(code, true);
    if (!s) return;
    s->matched = true;
    int pressSym = 0;
    const bool known = SdlSymbolOfKeysym(s->keysym, &pressSym);
    const bool differs = (known && *sym != pressSym) ||
                         (IsTypedText(*typed) && IsTypedText(s->typed) && *typed != s->typed) ||
                         (*sym == 0 && *typed == 0 && IsTypedText(s->typed));
    if (!differs) return;
    *sym = known ? pressSym : 0;
    *typed = s->typed;
}

std::vector<KeyStrokeRecord::Typed> KeyStrokeRecord::SdlRelease(int code, int sym,
                                                              unsigned long keysymNow,
                                                              bool pressQueued) {
    const Held held(lock_);
    std::vector<Typed> presses;
    bool first = true;
    for (auto found = strokes_.begin(); found != strokes_.end();) {
        if (found->code != code) {
            ++found;
            continue;
        }
        // After the first, only the strokes SDL took for its repeat end here.
        if (!first && (!found->dropped || pressQueued)) break;
        const Stroke s = *found;
        found = strokes_.erase(found);
        int symThen = 0;
        const bool known = SdlSymbolOfKeysym(s.keysym, &symThen);
        // Passed on by SDL, or eaten on purpose (a letter of a compose
        // sequence).
        const bool lost = !s.matched && IsTypedText(s.typed) &&
                          (!first || (known && sym != symThen) || keysymNow != s.keysym);
        if (lost) presses.push_back({known ? symThen : 0, s.typed});
        first = false;
    }
    return presses;
}

}  // namespace platform
