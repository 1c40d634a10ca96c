// The SDL window's key events: releases matched to their presses by the key,
// and the repeat of a held key.
#include <gtest/gtest.h>

#include <SDL/SDL_events.h>
#include <SDL/SDL_keyboard.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/sdl_key_input.h"
#include "platform/sdl/sdl_keys.h"

namespace {

using platform::KeyRepeat;
using platform::SdlKeyInput;
using platform::WindowEvent;
using Type = WindowEvent::Type;

// One SDL key event: a press or release of a hardware code with a symbol.
struct Sdl {
    bool down;
    int sym;
    int code;
    unsigned typed = 0;
    bool alt = false;
};
Sdl Press(int sym, int code, unsigned typed = 0) { return {true, sym, code, typed}; }
Sdl Release(int sym, int code) { return {false, sym, code}; }

// What the game is handed, as "down O 'o'", "up O", or "-" for nothing.
std::string Delivered(SdlKeyInput& keys, const Sdl& e, uint32_t nowMs = 0) {
    WindowEvent out;
    if (!keys.Event(e.down, e.sym, e.code, e.alt, e.typed, nowMs, out)) return "-";
    std::string s = out.type == Type::KeyDown ? "down " : "up ";
    s += out.key >= 'A' && out.key <= 'Z' ? std::string(1, static_cast<char>(out.key)) : std::to_string(out.key);
    if (out.text[0] != 0) s += std::string(" '") + static_cast<char>(out.text[0]) + "'";
    return s;
}

constexpr int kSpareCode = 8;        // a key code without a symbol, borrowed by auto-type tools
constexpr int kQCode = 24, kOCode = 32;
constexpr int kShiftCode = 50, kCapsLockCode = 66, kNumLockCode = 77;

// A release is handed on with the code of its press, whatever symbol it
// carries: a borrowed code unmapped before the release, a layout switched
// while the key is held, SDL's own releases (no code) when the focus goes.
TEST(SdlKeyInput, AReleaseGoesWithThePressOfItsKey) {
    struct Case {
        const char* name;
        std::vector<Sdl> events;
        std::vector<std::string> delivered;
    };
    const Case cases[] = {
        {"a borrowed code unmapped before its release",
         {Press(SDLK_o, kSpareCode, 'o'), Release(SDLK_UNKNOWN, kSpareCode)},
         {"down O 'o'", "up O"}},
        {"a borrowed code mapped to another symbol for its release",
         {Press(SDLK_o, kSpareCode, 'o'), Release(SDLK_WORLD_7, kSpareCode)},
         {"down O 'o'", "up O"}},
        {"Bob typed through one borrowed code",
         {Press(SDLK_b, kSpareCode, 'B'), Release(SDLK_UNKNOWN, kSpareCode),
          Press(SDLK_o, kSpareCode, 'o'), Release(SDLK_UNKNOWN, kSpareCode),
          Press(SDLK_b, kSpareCode, 'b'), Release(SDLK_UNKNOWN, kSpareCode)},
         {"down B 'B'", "up B", "down O 'o'", "up O", "down B 'b'", "up B"}},
        {"the layout switched while Q is held",
         {Press(SDLK_q, kQCode, 'q'), Release(SDLK_WORLD_73, kQCode)},
         {"down Q 'q'", "up Q"}},
        {"a character without a key of its own, released unmapped",
         {Press(SDLK_WORLD_72, kSpareCode, 0xF8), Release(SDLK_UNKNOWN, kSpareCode)},
         {"down 231 '\xF8'", "up 231"}},
        {"SDL's release when the focus goes: by symbol",
         {Press(SDLK_o, kSpareCode, 'o'), Release(SDLK_o, 0), Release(SDLK_UNKNOWN, kSpareCode)},
         {"down O 'o'", "up O", "up 231"}},
        {"two keys held, released in turn",
         {Press(SDLK_q, kQCode, 'q'), Press(SDLK_o, kOCode, 'o'), Release(SDLK_UNKNOWN, kQCode),
          Release(SDLK_UNKNOWN, kOCode)},
         {"down Q 'q'", "down O 'o'", "up Q", "up O"}},
        {"a release whose press was not seen: its own code, as before",
         {Release(SDLK_q, kQCode), Release(SDLK_UNKNOWN, kSpareCode), Release(SDLK_UNKNOWN, 0)},
         {"up Q", "up 231", "-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SdlKeyInput keys;
        std::vector<std::string> got;
        for (const Sdl& e : c.events) got.push_back(Delivered(keys, e));
        EXPECT_EQ(got, c.delivered);
    }
}

// SDL keeps a key state by symbol and drops a press of a symbol it has down
// already: once a release with another symbol (or the key's next press) ends
// a press, the press's symbol is up again there, unless another held key has
// it.
TEST(SdlKeyInput, SdlsStateHasThePressedSymbolUpAgain) {
    Uint8* sdlState = SDL_GetKeyState(nullptr);
    SdlKeyInput keys;
    sdlState[SDLK_b] = SDL_PRESSED;  // as SDL sets it for the press
    Delivered(keys, Press(SDLK_b, kSpareCode, 'b'));
    Delivered(keys, Release(SDLK_UNKNOWN, kSpareCode));
    EXPECT_EQ(sdlState[SDLK_b], SDL_RELEASED);

    sdlState[SDLK_b] = SDL_PRESSED;
    Delivered(keys, Press(SDLK_b, 56, 'b'));
    Delivered(keys, Press(SDLK_b, kSpareCode, 'b'));
    Delivered(keys, Release(SDLK_UNKNOWN, kSpareCode));
    EXPECT_EQ(sdlState[SDLK_b], SDL_PRESSED);  // the key at 56 holds it down
    Delivered(keys, Release(SDLK_b, 56));
    sdlState[SDLK_b] = SDL_RELEASED;

    // Q held while the layout is switched: SDL drops the release (its symbol
    // is up there already); the key's next press shows it was released.
    sdlState[SDLK_q] = SDL_PRESSED;
    EXPECT_EQ(Delivered(keys, Press(SDLK_q, kQCode, 'q')), "down Q 'q'");
    sdlState[SDLK_WORLD_73] = SDL_PRESSED;
    EXPECT_EQ(Delivered(keys, Press(SDLK_WORLD_73, kQCode)), "down Q");
    EXPECT_EQ(sdlState[SDLK_q], SDL_RELEASED);
    EXPECT_EQ(sdlState[SDLK_WORLD_73], SDL_PRESSED);
    EXPECT_EQ(Delivered(keys, Release(SDLK_WORLD_73, kQCode)), "up Q");
    sdlState[SDLK_WORLD_73] = SDL_RELEASED;
}

// The desktop's repeat as X keeps it: every key at these timings but the
// codes it does not repeat (under the usual keymaps Shift, Ctrl, Alt and the
// lock keys).
SdlKeyInput::DesktopRepeat Desktop(KeyRepeat timing, std::vector<int> notRepeated = {kShiftCode, kCapsLockCode,
                                                                                      kNumLockCode}) {
    return [timing, notRepeated](int code) -> std::optional<KeyRepeat> {
        for (int c : notRepeated)
            if (c == code) return std::nullopt;
        return timing;
    };
}

// The game's passes from one time to another, one every stepMs: at each,
// every repeat handed out (as the window asks until there is none), as the
// time of the pass that had it.
std::vector<uint32_t> RepeatsUntil(SdlKeyInput& keys, uint32_t fromMs, uint32_t toMs, uint32_t stepMs = 1) {
    std::vector<uint32_t> at;
    for (uint32_t t = fromMs; t <= toMs; t += stepMs) {
        WindowEvent out;
        for (int n = 0; keys.Repeat(t, out); ++n) {
            EXPECT_EQ(out.type, Type::KeyDown);
            at.push_back(t);
            if (n > 1000) {
                ADD_FAILURE() << "repeats without end at " << t;
                return at;
            }
        }
    }
    return at;
}

// A held key repeats at the desktop's delay and rate, each repeat timed from
// the press whatever the length of the passes: a pass has every repeat that
// fell due since the one before.
TEST(SdlKeyInput, AHeldKeyRepeatsAtTheDesktopsDelayAndRateTimedFromItsPress) {
    struct Case {
        const char* name;
        KeyRepeat desktop;
        uint32_t pressMs, passMs, untilMs;
        std::vector<uint32_t> repeats;  // the times of the passes that have them
    };
    const Case cases[] = {
        {"xset r rate 300 40", {300, 25}, 1000, 1, 1400, {1300, 1325, 1350, 1375, 1400}},
        {"X's own default, 660 ms and 25 a second", {660, 40}, 0, 1, 800, {660, 700, 740, 780}},
        {"a slow desktop, 1 s and 2 a second", {1000, 500}, 0, 1, 2600, {1000, 1500, 2000, 2500}},
        {"passes of 75 ms", {300, 25}, 1000, 75, 1450, {1300, 1375, 1375, 1375, 1450, 1450, 1450}},
        {"passes of 75 ms, the first repeat due between two",
         {500, 30}, 0, 75, 675, {525, 600, 600, 600, 675, 675}},
        // 300 ms to 1000 ms: the first and 28 more, all in the one pass.
        {"a pass held up 1 s", {300, 25}, 0, 1000, 1000, std::vector<uint32_t>(29, 1000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SdlKeyInput keys(Desktop(c.desktop));
        EXPECT_EQ(Delivered(keys, Press(SDLK_o, kOCode, 'o'), c.pressMs), "down O 'o'");
        EXPECT_EQ(RepeatsUntil(keys, c.pressMs, c.untilMs, c.passMs), c.repeats);
    }
    {
        SCOPED_TRACE("a repeat is the key-down of the held key");
        SdlKeyInput keys(Desktop({300, 25}));
        Delivered(keys, Press(SDLK_o, kOCode, 'o'), 0);
        WindowEvent out;
        ASSERT_TRUE(keys.Repeat(300, out));
        EXPECT_EQ(out.type, Type::KeyDown);
        EXPECT_EQ(out.key, 'O');
        EXPECT_EQ(out.text[0], L'o');
    }
    {
        SCOPED_TRACE("the desktop's settings read again at each press");
        KeyRepeat desktop{300, 25};
        SdlKeyInput keys([&desktop](int) { return std::optional<KeyRepeat>(desktop); });
        Delivered(keys, Press(SDLK_o, kOCode, 'o'), 0);
        Delivered(keys, Release(SDLK_o, kOCode), 100);
        desktop = {100, 50};  // xset r rate 100 20
        Delivered(keys, Press(SDLK_o, kOCode, 'o'), 1000);
        EXPECT_EQ(RepeatsUntil(keys, 1000, 1200), (std::vector<uint32_t>{1100, 1150, 1200}));
    }
}

// Only the keys the desktop repeats repeat: not with its repeat off, not
// Shift (X never repeats it under the usual keymaps), and never Caps Lock or
// Num Lock, whose release SDL never tells. The press of a key that does not
// repeat leaves the repeat of the key held before it running, as X's does.
TEST(SdlKeyInput, OnlyTheKeysTheDesktopRepeatsRepeat) {
    const KeyRepeat usual{300, 25};
    struct Case {
        const char* name;
        SdlKeyInput::DesktopRepeat desktop;
        Sdl press;
        std::string delivered;
    };
    const Case cases[] = {
        {"Shift held 2 s", Desktop(usual), Press(SDLK_LSHIFT, kShiftCode), "down 16"},
        {"Caps Lock tapped", Desktop(usual), Press(SDLK_CAPSLOCK, kCapsLockCode), "down 20"},
        {"Caps Lock, even where the desktop repeats it", Desktop(usual, {}), Press(SDLK_CAPSLOCK, kCapsLockCode),
         "down 20"},
        {"Num Lock, even where the desktop repeats it", Desktop(usual, {}), Press(SDLK_NUMLOCK, kNumLockCode),
         "down 144"},
        {"the desktop's repeat off (xset r off)", [](int) { return std::optional<KeyRepeat>(); },
         Press(SDLK_o, kOCode, 'o'), "down O 'o'"},
        {"O's repeat off (xset -r 32)", Desktop(usual, {kOCode}), Press(SDLK_o, kOCode, 'o'), "down O 'o'"},
        {"no desktop to ask", nullptr, Press(SDLK_o, kOCode, 'o'), "down O 'o'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SdlKeyInput keys(c.desktop);
        EXPECT_EQ(Delivered(keys, c.press, 0), c.delivered);
        EXPECT_EQ(RepeatsUntil(keys, 0, 3000), std::vector<uint32_t>{});
    }
    {
        SCOPED_TRACE("Shift pressed while O repeats");
        SdlKeyInput keys(Desktop(usual));
        Delivered(keys, Press(SDLK_o, kOCode, 'o'), 0);
        EXPECT_EQ(RepeatsUntil(keys, 0, 310).size(), 1u);
        Delivered(keys, Press(SDLK_LSHIFT, kShiftCode), 310);
        EXPECT_EQ(RepeatsUntil(keys, 311, 400), (std::vector<uint32_t>{325, 350, 375, 400}));
        Delivered(keys, Release(SDLK_LSHIFT, kShiftCode), 410);
        EXPECT_EQ(RepeatsUntil(keys, 401, 450), (std::vector<uint32_t>{425, 450}));
    }
}

// The repeat ends at the repeating key's release, whatever symbol it carries
// (a borrowed key code unmapped before it), when another key that repeats is
// pressed and released, and when the focus goes.
TEST(SdlKeyInput, TheRepeatEndsWhenItsKeyIsReleased) {
    struct Case {
        const char* name;
        std::vector<Sdl> after;  // at 100 ms, after the press of o on a borrowed code at 0
        bool repeats;            // still after that
    };
    const Case cases[] = {
        {"released unmapped", {Release(SDLK_UNKNOWN, kSpareCode)}, false},
        {"released with another symbol", {Release(SDLK_WORLD_7, kSpareCode)}, false},
        {"SDL's release as the focus goes", {Release(SDLK_o, 0)}, false},
        {"another key released", {Release(SDLK_q, kQCode)}, true},
        {"another key pressed and released", {Press(SDLK_q, kQCode, 'q'), Release(SDLK_q, kQCode)}, false},
        {"Shift pressed and released", {Press(SDLK_LSHIFT, kShiftCode), Release(SDLK_LSHIFT, kShiftCode)}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SdlKeyInput keys(Desktop({300, 25}));
        Delivered(keys, Press(SDLK_o, kSpareCode, 'o'), 0);
        for (const Sdl& e : c.after) Delivered(keys, e, 100);
        EXPECT_EQ(!RepeatsUntil(keys, 100, 2000).empty(), c.repeats);
    }
    {
        SCOPED_TRACE("the focus gone");
        SdlKeyInput keys(Desktop({300, 25}));
        Delivered(keys, Press(SDLK_o, kOCode, 'o'), 0);
        EXPECT_EQ(RepeatsUntil(keys, 0, 300).size(), 1u);
        keys.FocusLost();
        EXPECT_TRUE(RepeatsUntil(keys, 301, 2000).empty());
    }
    {
        SCOPED_TRACE("pressed with Alt held: repeats nothing delivered, as its press");
        SdlKeyInput keys(Desktop({300, 25}));
        EXPECT_EQ(Delivered(keys, {true, SDLK_o, kOCode, 'o', true}, 0), "-");
        EXPECT_TRUE(RepeatsUntil(keys, 0, 2000).empty());
    }
}

}  // namespace

namespace {

// A release read in the same pass as repeats that fell due before it (a busy
// machine's long passes, the game stopped a while): every repeat due before
// the release's own X time comes first, as X's own repeat would have sent
// it.
TEST(SdlKeyInput, AReleaseComesAfterEveryRepeatDueBeforeIt) {
    struct Case {
        const char* name;
        KeyRepeat desktop;
        std::optional<uint32_t> pressServerMs, releaseServerMs;
        uint32_t lastPassMs;  // the game's passes every 100 ms up to this, from the press (game time 0)
        size_t repeatsInPasses;
        size_t repeatsBeforeRelease;
    };
    const Case cases[] = {
        {"xset r rate 200 50, held 1 s, passes of 100 ms", {200, 20}, 5000, 6000, 900, 36, 4},
        {"the same, the game stopped through the hold", {200, 20}, 5000, 6000, 0, 0, 40},
        {"released at a repeat's own time: that one is not due", {200, 20}, 5000, 5300, 200, 1, 4},
        {"released before the delay", {200, 20}, 5000, 5150, 100, 0, 0},
        {"the passes ahead of the server's times", {200, 20}, 5000, 5400, 900, 36, 0},
        {"the server's times wrap (held 508 ms)", {300, 25}, 0xFFFFFF00u, 0x000000FCu, 0, 0, 9},
        {"no server time for the release", {200, 20}, 5000, std::nullopt, 0, 0, 0},
        {"no server time for the press", {200, 20}, std::nullopt, 6000, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SdlKeyInput keys(Desktop(c.desktop));
        WindowEvent out;
        ASSERT_TRUE(keys.Event(true, SDLK_BACKSPACE, 22, false, 8, 0, out, c.pressServerMs));
        EXPECT_EQ(RepeatsUntil(keys, 0, c.lastPassMs, 100).size(), c.repeatsInPasses);
        std::vector<Type> after;
        ASSERT_TRUE(keys.Event(false, SDLK_BACKSPACE, 22, false, 0, c.lastPassMs + 50, out, c.releaseServerMs));
        do {
            after.push_back(out.type);
            EXPECT_EQ(out.key, 8);
        } while (keys.Owed(out));
        std::vector<Type> want(c.repeatsBeforeRelease, Type::KeyDown);
        want.push_back(Type::KeyUp);
        EXPECT_EQ(after, want);
        EXPECT_TRUE(RepeatsUntil(keys, c.lastPassMs + 50, c.lastPassMs + 3000).empty());
    }
    {
        SCOPED_TRACE("another key's release owes nothing");
        SdlKeyInput keys(Desktop({200, 20}));
        WindowEvent out;
        keys.Event(true, SDLK_BACKSPACE, 22, false, 8, 0, out, 5000);
        keys.Event(true, SDLK_q, kQCode, false, 'q', 0, out, 5001);
        EXPECT_EQ(Delivered(keys, Release(SDLK_BACKSPACE, 22)), "up 8");
        ASSERT_TRUE(keys.Event(false, SDLK_q, kQCode, false, 0, 10, out, 5010));
        EXPECT_EQ(out.type, Type::KeyUp);
        EXPECT_FALSE(keys.Owed(out));
    }
}

}  // namespace
