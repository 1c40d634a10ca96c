// The SDL window's key events: releases matched to their presses by the key,
// and the repeat of a held key.
#include <gtest/gtest.h>

#include <SDL/SDL_events.h>
#include <SDL/SDL_keyboard.h>

#include <string>
#include <vector>

#include "platform/sdl_key_input.h"
#include "platform/sdl_keys.h"

namespace {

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

// The repeats of the held key up to a time, as "down O 'o'" at each.
std::vector<uint32_t> RepeatsUntil(SdlKeyInput& keys, uint32_t fromMs, uint32_t toMs) {
    std::vector<uint32_t> at;
    for (uint32_t t = fromMs; t <= toMs; ++t) {
        WindowEvent out;
        if (keys.Repeat(t, out)) {
            EXPECT_EQ(out.type, Type::KeyDown);
            at.push_back(t);
        }
    }
    return at;
}

// The key pressed last repeats its key-down, as SDL's own repeat did: the
// first time once it has been held past the delay and one interval more,
// then every interval; its release by key ends it, whatever symbol it
// carries, and so does the focus going.
TEST(SdlKeyInput, TheKeyPressedLastRepeatsUntilItsKeyIsReleased) {
    constexpr uint32_t kDelay = SdlKeyInput::kRepeatDelayMs, kInterval = SdlKeyInput::kRepeatIntervalMs;
    const uint32_t first = kDelay + 1 + kInterval + 1;
    {
        SCOPED_TRACE("held");
        SdlKeyInput keys;
        Delivered(keys, Press(SDLK_o, kOCode, 'o'), 0);
        WindowEvent out;
        EXPECT_EQ(RepeatsUntil(keys, 0, first + 2 * (kInterval + 1)),
                  (std::vector<uint32_t>{first, first + kInterval + 1, first + 2 * (kInterval + 1)}));
        ASSERT_TRUE(keys.Repeat(first + 10 * kInterval, out));
        EXPECT_EQ(out.key, 'O');
        EXPECT_EQ(out.text[0], L'o');
    }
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SdlKeyInput keys;
        Delivered(keys, Press(SDLK_o, kSpareCode, 'o'), 0);
        for (const Sdl& e : c.after) Delivered(keys, e, 100);
        EXPECT_EQ(!RepeatsUntil(keys, 100, 2000).empty(), c.repeats);
    }
    {
        SCOPED_TRACE("the focus gone");
        SdlKeyInput keys;
        Delivered(keys, Press(SDLK_o, kOCode, 'o'), 0);
        EXPECT_EQ(RepeatsUntil(keys, 0, first).size(), 1u);
        keys.FocusLost();
        EXPECT_TRUE(RepeatsUntil(keys, first + 1, 2000).empty());
    }
    {
        SCOPED_TRACE("pressed with Alt held: repeats nothing delivered, as its press");
        SdlKeyInput keys;
        EXPECT_EQ(Delivered(keys, {true, SDLK_o, kOCode, 'o', true}, 0), "-");
        EXPECT_TRUE(RepeatsUntil(keys, 0, 2000).empty());
    }
}

}  // namespace
