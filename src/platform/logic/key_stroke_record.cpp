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

// One server time before another (the times wrap after 49 days).
bool Before(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b) < 0; }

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

KeyStrokeRecord::Stroke* KeyStrokeRecord::Untaken(int code, uint32_t serverMs) {
    for (Stroke& s : strokes_)
        if (s.code == code && s.pressMs == serverMs && !s.taken) return &s;
    return nullptr;
}

void KeyStrokeRecord::PressedUnknown(int code, uint32_t serverMs) {
    Pressed(code, serverMs, 0, 0);
    const Held held(lock_);
    for (auto s = strokes_.rbegin(); s != strokes_.rend(); ++s) {
        if (s->code != code) continue;
        if (s->pressMs == serverMs && s->open && !s->taken) s->unknown = true;
        break;
    }
}

void KeyStrokeRecord::Pressed(int code, uint32_t serverMs, unsigned long keysym, unsigned typed) {
    const Held held(lock_);
    // SDL's events are past it already: its press was handed on as SDL read
    // it, or not at all, and stays so.
    if (reached_ && Before(serverMs, *reached_)) return;
    for (auto s = strokes_.rbegin(); s != strokes_.rend(); ++s) {
        if (s->code != code) continue;
        if (s->open) return;  // still held: the key's repeat
        break;
    }
    Stroke s;
    s.code = code;
    s.pressMs = serverMs;
    s.keysym = keysym;
    s.typed = typed;
    strokes_.push_back(s);
    while (strokes_.size() > kMaxStrokes) strokes_.pop_front();
}

void KeyStrokeRecord::Released(int code, uint32_t serverMs) {
    const Held held(lock_);
    for (Stroke& s : strokes_) {
        if (s.code != code || !s.open) continue;
        s.open = false;
        s.releaseMs = serverMs;
        return;
    }
}

bool KeyStrokeRecord::HasPress(int code, uint32_t serverMs) {
    const Held held(lock_);
    return Untaken(code, serverMs) != nullptr;
}

void KeyStrokeRecord::SdlPress(int code, uint32_t serverMs, int* sym, unsigned* typed) {
    const Held held(lock_);
    Stroke* s = Untaken(code, serverMs);
    if (!s) return;
    s->taken = true;
    if (s->unknown) {
        *sym = 0;
        *typed = 0;
        return;
    }
    int pressSym = 0;
    const bool known = SdlSymbolOfKeysym(s->keysym, &pressSym);
    const bool differs = (known && *sym != pressSym) ||
                         (IsTypedText(*typed) && IsTypedText(s->typed) && *typed != s->typed) ||
                         (*sym == 0 && *typed == 0 && IsTypedText(s->typed));
    if (!differs) return;
    *sym = known ? pressSym : 0;
    *typed = s->typed;
}

std::optional<KeyStrokeRecord::Typed> KeyStrokeRecord::SdlPassedOver(int code, uint32_t serverMs,
                                                                    unsigned long keysymNow,
                                                                    bool repeatPair) {
    const Held held(lock_);
    Stroke* s = Untaken(code, serverMs);
    if (!s) return std::nullopt;
    s->taken = true;
    if (!IsTypedText(s->typed)) return std::nullopt;
    if (repeatPair ? repeatsWithReleases_ : keysymNow == s->keysym) return std::nullopt;
    int symThen = 0;
    const bool known = SdlSymbolOfKeysym(s->keysym, &symThen);
    return Typed{known ? symThen : 0, s->typed};
}

void KeyStrokeRecord::SdlReached(uint32_t serverMs) {
    const Held held(lock_);
    if (!reached_ || Before(*reached_, serverMs)) reached_ = serverMs;
    // Ended before SDL's events came here: nothing of it is to come. A key
    // still held stays, so that X's repeat of it is no stroke.
    for (auto s = strokes_.begin(); s != strokes_.end();) {
        if (!s->open && Before(s->releaseMs, *reached_)) s = strokes_.erase(s);
        else ++s;
    }
}

void KeyStrokeRecord::XRepeatsWithReleases(bool yes) {
    const Held held(lock_);
    repeatsWithReleases_ = yes;
}

}  // namespace platform
