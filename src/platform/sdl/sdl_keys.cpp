/*
 * Turns an SDL 1.2 key event into the game's window message. The symbol picks a virtual-key code;
 * a symbol without one falls back to the X11 hardware code of the main-block keys; a key with
 * neither that still types a character goes under kTypedCharacterKey. KeyEventFromSdl builds on
 * DeliveredKey, which builds on VirtualKeyFromSdl, so a mapping added lower down reaches every
 * caller above it.
 */
#include "platform/sdl/sdl_keys.h"

#include <SDL/SDL_keysym.h>

namespace platform {

namespace {

// Picks a virtual key by the key's place on the keyboard, so a key of a non-Latin layout keeps the
// code of its Latin letter; 0 for any code outside these rows and the table.
int FromHardwareCode(int code) {
    // X11 (evdev) key codes of the main block.
    static const char kDigits[] = "1234567890";      // 10..19
    static const char kRow1[] = "QWERTYUIOP";        // 24..33
    static const char kRow2[] = "ASDFGHJKL";         // 38..46
    static const char kRow3[] = "ZXCVBNM";           // 52..58
    // Punctuation keys, which other layouts use for letters (the Russian
    // one for Х, Ъ, Ж, Э, Ё, Б and Ю).
    static const struct {
        int code, vk;
    } kPunctuation[] = {{20, 189}, {21, 187}, {34, 219}, {35, 221}, {47, 186}, {48, 222},
                        {49, 192}, {51, 220}, {59, 188}, {60, 190}, {61, 191}, {94, 226}};
    // The table is searched before the ranges, but none of its codes lies inside a digit or letter
    // range, so the order changes no result.
    for (const auto& p : kPunctuation)
        if (code == p.code) return p.vk;
    // The character itself is the code: hardware code 24 gives kRow1[0], 'Q', which is 81; the
    // digits run 1 first and 0 last, so code 19 gives '0'.
    if (code >= 10 && code <= 19) return kDigits[code - 10];
    if (code >= 24 && code <= 33) return kRow1[code - 24];
    if (code >= 38 && code <= 46) return kRow2[code - 38];
    if (code >= 52 && code <= 58) return kRow3[code - 52];
    return 0;
}

}  // namespace

int VirtualKeyFromSdl(int sym, int hardwareCode) {
    // Letters go to the upper-case character: SDLK_c gives 'A' + 2, which is 67.
    if (sym >= SDLK_a && sym <= SDLK_z) return 'A' + (sym - SDLK_a);
    if (sym >= SDLK_0 && sym <= SDLK_9) return '0' + (sym - SDLK_0);
    // Function keys count up from 112: SDLK_F3 gives 112 + 2, which is 114.
    if (sym >= SDLK_F1 && sym <= SDLK_F15) return 112 + (sym - SDLK_F1);
    if (sym >= SDLK_KP0 && sym <= SDLK_KP9) return 96 + (sym - SDLK_KP0);
    switch (sym) {
        case SDLK_BACKSPACE: return 8;
        case SDLK_TAB: return 9;
        case SDLK_CLEAR: return 12;
        case SDLK_RETURN: return 13;
        case SDLK_KP_ENTER: return 13;
        case SDLK_LSHIFT: case SDLK_RSHIFT: return 16;
        case SDLK_LCTRL: case SDLK_RCTRL: return 17;
        case SDLK_LALT: case SDLK_RALT: return 18;
        case SDLK_PAUSE: return 19;
        case SDLK_CAPSLOCK: return 20;
        case SDLK_ESCAPE: return 27;
        case SDLK_SPACE: return 32;
        case SDLK_PAGEUP: return 33;
        case SDLK_PAGEDOWN: return 34;
        case SDLK_END: return 35;
        case SDLK_HOME: return 36;
        case SDLK_LEFT: return 37;
        case SDLK_UP: return 38;
        case SDLK_RIGHT: return 39;
        case SDLK_DOWN: return 40;
        case SDLK_PRINT: return 44;
        case SDLK_INSERT: return 45;
        case SDLK_DELETE: return 46;
        case SDLK_LSUPER: return 91;
        case SDLK_RSUPER: return 92;
        case SDLK_MENU: return 93;
        case SDLK_KP_MULTIPLY: return 106;
        case SDLK_KP_PLUS: return 107;
        case SDLK_KP_MINUS: return 109;
        case SDLK_KP_PERIOD: return 110;
        case SDLK_KP_DIVIDE: return 111;
        case SDLK_NUMLOCK: return 144;
        case SDLK_SCROLLOCK: return 145;
        case SDLK_SEMICOLON: return 186;
        case SDLK_EQUALS: return 187;
        case SDLK_COMMA: return 188;
        case SDLK_MINUS: return 189;
        case SDLK_PERIOD: return 190;
        case SDLK_SLASH: return 191;
        case SDLK_BACKQUOTE: return 192;
        case SDLK_LEFTBRACKET: return 219;
        case SDLK_BACKSLASH: return 220;
        case SDLK_RIGHTBRACKET: return 221;
        case SDLK_QUOTE: return 222;
        default: break;
    }
    // Reached only for symbols matched by no range or case above.
    return FromHardwareCode(hardwareCode);
}

int DeliveredKey(int sym, int hardwareCode, bool down, unsigned typed) {
    const int vk = VirtualKeyFromSdl(sym, hardwareCode);
    if (vk != 0) return vk;
    // A key of no known place that still types a character (a remapped key,
    // an extra key of a national keyboard): delivered like the desktop
    // delivers injected characters, so its text is not lost. Its release
    // carries no character and goes to the same code.
    if (down ? IsTypedText(typed) : hardwareCode != 0) return kTypedCharacterKey;
    return 0;
}

bool KeyEventFromSdl(bool down, int sym, int hardwareCode, bool altHeld, unsigned typed,
                     WindowEvent& out) {
    constexpr int kAlt = 18;
    // Checked before any lookup, so no key-down is delivered while Alt is held, whatever its code.
    if (down && altHeld) return false;
    const int vk = DeliveredKey(sym, hardwareCode, down, typed);
    // Alt's own code 18 is dropped both on press and release.
    if (vk == 0 || vk == kAlt) return false;
    out = WindowEvent();
    out.key = vk;
    if (down) {
        out.type = WindowEvent::Type::KeyDown;
        // Only a key-down can carry text, and only a character that passes IsTypedText; the rest
        // of text stays as WindowEvent() left it.
        if (IsTypedText(typed)) out.text[0] = static_cast<wchar_t>(typed);
    } else {
        out.type = WindowEvent::Type::KeyUp;
    }
    return true;
}

}  // namespace platform
