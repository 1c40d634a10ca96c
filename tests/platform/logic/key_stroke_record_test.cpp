// The key presses the X server sent, as the watcher read them at once, and
// the SDL key events matched to them: a code mapped anew before SDL read its
// events gets the symbol and character it was pressed with back.
#include "platform/logic/key_stroke_record.h"

#include <gtest/gtest.h>

#include <SDL/SDL_keysym.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using platform::KeyStrokeRecord;

constexpr int kSpare = 8;  // a code without symbols that auto-type tools borrow
constexpr int kA = 38;
constexpr unsigned long kNoSymbol = 0;
constexpr unsigned long kEnd = 0xFF57, kDeadAcute = 0xFE51;
constexpr unsigned long kUnicode = 0x1000000;  // plus the character

// One step in the order it happens: what the watcher reads (the X server's
// order) and what SDL hands the game (SDL's order, possibly much later).
struct Step {
    enum Kind { XPress, XRelease, SdlDown, SdlUp } kind;
    int code;
    uint32_t serverMs = 0;         // XPress, XRelease
    unsigned long keysym = 0;      // XPress: the code's first keysym; SdlUp: the code's now
    unsigned typed = 0;            // XPress, SdlDown
    int sym = 0;                   // SdlDown, SdlUp: SDL's symbol
    std::string want = "";         // SdlDown, SdlUp: what the game takes
    bool pressQueued = false;      // SdlUp: SDL has a press of the code waiting
};
Step XDown(int code, uint32_t ms, unsigned long keysym, unsigned typed) {
    return {Step::XPress, code, ms, keysym, typed};
}
Step XUp(int code, uint32_t ms) { return {Step::XRelease, code, ms}; }
Step Down(int code, int sym, unsigned typed, std::string want) {
    return {Step::SdlDown, code, 0, 0, typed, sym, std::move(want)};
}
Step Up(int code, int sym, unsigned long keysymNow, std::string want, bool pressQueued = false) {
    return {Step::SdlUp, code, 0, keysymNow, 0, sym, std::move(want), pressQueued};
}

std::string Key(int sym, unsigned typed) {
    std::string s = std::to_string(sym);
    if (typed == 0) return s;
    char ch[16];
    if (typed >= 0x20 && typed < 0x7F) std::snprintf(ch, sizeof ch, " '%c'", static_cast<char>(typed));
    else std::snprintf(ch, sizeof ch, " U+%04X", typed);
    return s + ch;
}

// SdlDown: "down <sym> 'c'" as the game takes it. SdlUp: "press <sym> 'c'"
// for each press the game is handed first, "-" for none.
std::vector<std::string> Played(const std::vector<Step>& steps, std::vector<std::string>* want) {
    KeyStrokeRecord record;
    std::vector<std::string> got;
    for (const Step& s : steps) {
        switch (s.kind) {
            case Step::XPress:
                record.Pressed(s.code, s.serverMs, s.keysym, s.typed);
                break;
            case Step::XRelease:
                record.Released(s.code, s.serverMs);
                break;
            case Step::SdlDown: {
                int sym = s.sym;
                unsigned typed = s.typed;
                record.SdlPress(s.code, &sym, &typed);
                got.push_back("down " + Key(sym, typed));
                want->push_back(s.want);
                break;
            }
            case Step::SdlUp: {
                std::string presses;
                for (const KeyStrokeRecord::Typed& p : record.SdlRelease(s.code, s.sym, s.keysym, s.pressQueued))
                    presses += (presses.empty() ? "press " : ", press ") + Key(p.sym, p.typed);
                got.push_back(presses.empty() ? "-" : presses);
                want->push_back(s.want);
                break;
            }
        }
    }
    return got;
}

TEST(KeyStrokeRecord, SdlEventsGetTheSymbolTheirCodeHadWhenPressed) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"Bob through one spare code, read by SDL once it was unmapped: SDL dropped the presses",
         {XDown(kSpare, 100, 'B', 'B'), XUp(kSpare, 140), XDown(kSpare, 180, 'o', 'o'), XUp(kSpare, 220),
          XDown(kSpare, 260, 'b', 'b'), XUp(kSpare, 300),
          Up(kSpare, 0, kNoSymbol, "press 66 'B'"), Up(kSpare, 0, kNoSymbol, "press 111 'o'"),
          Up(kSpare, 0, kNoSymbol, "press 98 'b'")}},
        {"Bob so, SDL without an input method: presses without symbol or character",
         {XDown(kSpare, 100, 'B', 'B'), XUp(kSpare, 140), XDown(kSpare, 180, 'o', 'o'), XUp(kSpare, 220),
          XDown(kSpare, 260, 'b', 'b'), XUp(kSpare, 300),
          Down(kSpare, 0, 0, "down 66 'B'"), Up(kSpare, 0, kNoSymbol, "-"),
          Down(kSpare, 0, 0, "down 111 'o'"), Up(kSpare, 0, kNoSymbol, "-"),
          Down(kSpare, 0, 0, "down 98 'b'"), Up(kSpare, 0, kNoSymbol, "-")}},
        {"read by SDL while the code was mapped to the next letter",
         {XDown(kSpare, 100, 'B', 'B'), XUp(kSpare, 140), XDown(kSpare, 180, 'o', 'o'),
          Down(kSpare, 'o', 'o', "down 66 'B'"), Up(kSpare, 'o', 'o', "-"),
          Down(kSpare, 'o', 'o', "down 111 'o'")}},
        {"a Unicode keysym, SDL having no symbol for it either way",
         {XDown(kSpare, 100, kUnicode + 0x434, 0x434), XUp(kSpare, 140),
          XDown(kSpare, 180, kUnicode + 0x430, 0x430),
          Down(kSpare, 0, 0x430, "down 0 U+0434"), Up(kSpare, 0, kUnicode + 0x430, "-"),
          Up(kSpare, 0, kNoSymbol, "press 0 U+0430")}},
        {"read by SDL in time: nothing changes, and no press is added",
         {XDown(kSpare, 100, 'B', 'B'), Down(kSpare, 'B', 'B', "down 66 'B'"), XUp(kSpare, 140),
          Up(kSpare, 0, kNoSymbol, "-")}},
        {"an ordinary key, and one with Ctrl (a control character, no text)",
         {XDown(kA, 100, 'a', 'a'), Down(kA, SDLK_a, 'a', "down 97 'a'"), XUp(kA, 140), Up(kA, SDLK_a, 'a', "-"),
          XDown(kA, 200, 'a', 0), Down(kA, SDLK_a, 1, "down 97 U+0001"), XUp(kA, 240), Up(kA, SDLK_a, 'a', "-")}},
        {"a letter eaten by the input method (a compose sequence) and a dead key: no press added",
         {XDown(kA, 100, 'a', 'a'), XUp(kA, 140), Up(kA, SDLK_a, 'a', "-"),
          XDown(kA, 200, kDeadAcute, 0), XUp(kA, 240), Up(kA, 0, kDeadAcute, "-")}},
        {"End held through the spare code (the server repeats it), then B: the repeats are one stroke",
         {XDown(kSpare, 100, kEnd, 0), XUp(kSpare, 600), XDown(kSpare, 600, kEnd, 0), XUp(kSpare, 630),
          XDown(kSpare, 631, kEnd, 0), XUp(kSpare, 700), XDown(kSpare, 1000, 'B', 'B'), XUp(kSpare, 1040),
          Down(kSpare, SDLK_END, 0, "down 279"), Up(kSpare, 0, kNoSymbol, "-"),
          Up(kSpare, 0, kNoSymbol, "press 66 'B'")}},
        {"Bob from a busy tool, each release and the next press given one time: SDL drops both",
         {XDown(kSpare, 100, 'B', 'B'), XUp(kSpare, 140), XDown(kSpare, 140, 'o', 'o'), XUp(kSpare, 180),
          XDown(kSpare, 181, 'b', 'b'), XUp(kSpare, 220),
          Down(kSpare, 'B', 'B', "down 66 'B'"), Up(kSpare, 0, kNoSymbol, "press 111 'o', press 98 'b'")}},
        {"the same where SDL did not take the pair for a repeat (the press waits in its queue)",
         {XDown(kSpare, 100, 'B', 'B'), XUp(kSpare, 140), XDown(kSpare, 140, 'o', 'o'), XUp(kSpare, 180),
          Down(kSpare, 'B', 'B', "down 66 'B'"), Up(kSpare, 0, kNoSymbol, "-", true),
          Down(kSpare, 0, 0, "down 111 'o'"), Up(kSpare, 0, kNoSymbol, "-")}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> want;
        const std::vector<std::string> got = Played(c.steps, &want);
        EXPECT_EQ(got, want) << c.name;
    }
}

// A watcher whose presses SDL never passes on keeps only the latest.
TEST(KeyStrokeRecord, KeepsOnlyTheLatestStrokes) {
    KeyStrokeRecord record;
    for (uint32_t i = 0; i < KeyStrokeRecord::kMaxStrokes; ++i) record.Pressed(100 + static_cast<int>(i), i * 10, 'x', 'x');
    EXPECT_TRUE(record.HasStrokeFor(100));
    record.Pressed(kSpare, 5000, 'B', 'B');
    EXPECT_FALSE(record.HasStrokeFor(100));  // the oldest went
    EXPECT_TRUE(record.HasStrokeFor(kSpare));
}

TEST(KeyStrokeRecord, KeysymsGiveSdlsSymbolAndTheirCharacter) {
    struct Case {
        unsigned long keysym;
        bool known;
        int sym;
        unsigned ch;
    };
    const Case cases[] = {
        {'B', true, 66, 'B'},           {0xE9, true, 0xE9, 0xE9},             // Latin-1
        {0x6C1, true, 0xC1, 0},         {kUnicode + 0x434, true, 0, 0x434},  // Cyrillic: old set, Unicode
        {kUnicode + 0x1F600, true, 0, 0}, {kEnd, false, 0, 0},                // beyond UTF-16's one unit; End
        {kNoSymbol, false, 0, 0},
    };
    for (const Case& c : cases) {
        int sym = 0;
        EXPECT_EQ(platform::SdlSymbolOfKeysym(c.keysym, &sym), c.known) << std::hex << c.keysym;
        if (c.known) {
            EXPECT_EQ(sym, c.sym) << std::hex << c.keysym;
        }
        EXPECT_EQ(platform::CharacterOfKeysym(c.keysym), c.ch) << std::hex << c.keysym;
    }
}

}  // namespace
