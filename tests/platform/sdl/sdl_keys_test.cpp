/*
 * Tests the SDL key mapping functions as tables of cases, each checked in one loop: symbols and
 * hardware codes turned into virtual key codes, keys without a code of their own still handing on
 * what they type, key-downs with Alt dropped while key-ups pass, and control characters kept out
 * of text. A failing case is reported by its symbol, scancode or description.
 */
#include <gtest/gtest.h>

#include <SDL/SDL_keysym.h>

#include "platform/sdl/sdl_keys.h"

namespace {

// A symbol of ours decides alone; for a WORLD symbol the scancode picks the key by position, as on
// a Latin layout. Scancode 24 gives 81 ('Q'), 10 gives 49 ('1'), and an unknown position such as
// 200 gives 0.
TEST(SdlKeys, SymbolsBecomeVirtualKeyCodes) {
    struct Case {
        int sym, scancode, vk;
    };
    const Case cases[] = {
        {SDLK_a, 38, 65},      {SDLK_z, 52, 90},        {SDLK_0, 19, 48},
        {SDLK_9, 18, 57},      {SDLK_RETURN, 36, 13},   {SDLK_ESCAPE, 9, 27},
        {SDLK_BACKSPACE, 22, 8}, {SDLK_DELETE, 119, 46}, {SDLK_LEFT, 113, 37},
        {SDLK_UP, 111, 38},    {SDLK_RIGHT, 114, 39},   {SDLK_DOWN, 116, 40},
        {SDLK_LSHIFT, 50, 16}, {SDLK_RSHIFT, 62, 16},   {SDLK_LCTRL, 37, 17},
        {SDLK_CAPSLOCK, 66, 20}, {SDLK_F1, 67, 112},    {SDLK_F12, 96, 123},
        {SDLK_SPACE, 65, 32},  {SDLK_HOME, 110, 36},    {SDLK_END, 115, 35},
        {SDLK_INSERT, 118, 45}, {SDLK_KP_ENTER, 104, 13},
        // A non-Latin layout: no symbol of ours, the key's position decides.
        {SDLK_WORLD_81, 24, 81},  // the key where Latin layouts have Q
        {SDLK_WORLD_10, 10, 49},
        {SDLK_WORLD_11, 200, 0},
        // Letters of the Russian layout on the punctuation keys (Ж, Х, Б, Ю, Ё).
        {SDLK_WORLD_6, 47, 186}, {SDLK_WORLD_21, 34, 219}, {SDLK_WORLD_1, 59, 188},
        {SDLK_WORLD_30, 60, 190}, {SDLK_WORLD_3, 49, 192},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::VirtualKeyFromSdl(c.sym, c.scancode), c.vk) << c.sym;
}

// A key that maps to no code but types a printable character is handed on as kTypedCharacterKey,
// and its release is too, with typed 0. With nothing typed, or only a control character such as
// 0x1B, the key is 0.
TEST(SdlKeys, KeysWithoutCodeStillDeliverTypedCharacters) {
    struct Case {
        int sym, scancode;
        bool down;
        unsigned typed;
        int key;
    };
    const Case cases[] = {
        {SDLK_a, 38, true, 'a', 65},                                   // its own code
        {SDLK_WORLD_84, 253, true, 0x442, platform::kTypedCharacterKey},  // a remapped key typing "т"
        {SDLK_WORLD_84, 253, false, 0, platform::kTypedCharacterKey},     // and its release
        {SDLK_UNKNOWN, 253, true, 0, 0},                               // types nothing
        {SDLK_UNKNOWN, 253, true, 0x1B, 0},                            // a control character
        {SDLK_UNKNOWN, 0, false, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::DeliveredKey(c.sym, c.scancode, c.down, c.typed), c.key) << c.scancode;
}

// A letter pressed with Alt gives no key-down, yet its release and Ctrl's release with Alt still
// come through. Alt itself is never delivered, down or up. Enter's typed 13 leaves the text empty.
TEST(SdlKeys, KeyDownsWithAltAreDroppedButEveryKeyUpIsDelivered) {
    using T = platform::WindowEvent::Type;
    struct Case {
        const char* what;
        bool down;
        int sym, scancode;
        bool alt;
        unsigned typed;
        bool delivered;
        T type;
        int key;
        wchar_t text;
    } cases[] = {
        {"letter down", true, SDLK_a, 38, false, 'a', true, T::KeyDown, 65, L'a'},
        {"Enter down types nothing", true, SDLK_RETURN, 36, false, 13, true, T::KeyDown, 13, 0},
        {"letter down with Alt", true, SDLK_a, 38, true, 'a', false, T::None, 0, 0},
        {"letter up with Alt", false, SDLK_a, 38, true, 0, true, T::KeyUp, 65, 0},
        {"Ctrl up with Alt", false, SDLK_LCTRL, 37, true, 0, true, T::KeyUp, 17, 0},
        {"Alt down", true, SDLK_LALT, 64, false, 0, false, T::None, 0, 0},
        {"Alt up", false, SDLK_LALT, 64, true, 0, false, T::None, 0, 0},
        {"no code", false, SDLK_UNKNOWN, 0, false, 0, false, T::None, 0, 0},
    };
    // The event's fields are compared only where the call reports a delivery, so the T::None rows
    // check just the return value.
    for (const Case& c : cases) {
        platform::WindowEvent e;
        EXPECT_EQ(platform::KeyEventFromSdl(c.down, c.sym, c.scancode, c.alt, c.typed, e), c.delivered)
            << c.what;
        if (!c.delivered) continue;
        EXPECT_EQ(e.type, c.type) << c.what;
        EXPECT_EQ(e.key, c.key) << c.what;
        EXPECT_EQ(e.text[0], c.text) << c.what;
    }
}

// A letter, and a character beyond ASCII, count as text. 0, backspace 0x08, escape 0x1B and delete
// 0x7F do not.
TEST(SdlKeys, ControlCharactersAreNotText) {
    EXPECT_TRUE(platform::IsTypedText('a'));
    EXPECT_TRUE(platform::IsTypedText(0x416));
    EXPECT_FALSE(platform::IsTypedText(0x1B));
    EXPECT_FALSE(platform::IsTypedText(0x08));
    EXPECT_FALSE(platform::IsTypedText(0x7F));
    EXPECT_FALSE(platform::IsTypedText(0));
}

}  // namespace
