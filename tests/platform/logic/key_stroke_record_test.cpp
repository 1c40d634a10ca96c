// The key presses the X server sent, as the watcher read them at once, and
// the SDL key events matched to them: a code mapped anew before SDL read its
// events gets the symbol and character it was pressed with back.
#include "platform/logic/key_stroke_record.h"

#include <gtest/gtest.h>

#include <SDL/SDL_keysym.h>

#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::KeyStrokeRecord;

constexpr int kSpare = 8;  // a code without symbols that auto-type tools borrow
constexpr int kA = 38, kU = 30;
constexpr unsigned long kNoSymbol = 0;
constexpr unsigned long kEnd = 0xFF57, kDeadAcute = 0xFE51;
constexpr unsigned long kUnicode = 0x1000000;  // plus the character

// One step in the order it happens: what the watcher reads (the X server's
// order, when its thread gets to it) and what SDL hands the game (SDL's
// order, possibly much later), each SDL event with the X time of the event
// it came from.
struct Step {
    enum Kind { XPress, XPressUnknown, XRelease, SdlDown, SdlOver, SdlReached } kind;
    int code = 0;
    uint32_t serverMs = 0;
    unsigned long keysym = 0;  // XPress: the code's first keysym; SdlOver: the code's now
    unsigned typed = 0;        // XPress, SdlDown
    int sym = 0;               // SdlDown: SDL's symbol
    std::string want = "";     // SdlDown, SdlOver: what the game takes
    bool repeatPair = false;   // SdlOver: SDL took the press for the key's repeat
};
Step XDown(int code, uint32_t ms, unsigned long keysym, unsigned typed) {
    return {Step::XPress, code, ms, keysym, typed};
}
Step XUp(int code, uint32_t ms) { return {Step::XRelease, code, ms}; }
// SDL's key-down from the X press at `ms`, and what the game takes.
Step Down(int code, uint32_t ms, int sym, unsigned typed, std::string want) {
    return {Step::SdlDown, code, ms, 0, typed, sym, std::move(want)};
}
// The X press at `ms` SDL handed on as nothing, and the press the game takes
// in its place ("-" for none).
Step Over(int code, uint32_t ms, unsigned long keysymNow, std::string want, bool repeatPair = false) {
    return {Step::SdlOver, code, ms, keysymNow, 0, 0, std::move(want), repeatPair};
}
Step Reached(uint32_t ms) { return {Step::SdlReached, 0, ms}; }

std::string Key(int sym, unsigned typed) {
    std::string s = std::to_string(sym);
    if (typed == 0) return s;
    char ch[16];
    if (typed >= 0x20 && typed < 0x7F) std::snprintf(ch, sizeof ch, " '%c'", static_cast<char>(typed));
    else std::snprintf(ch, sizeof ch, " U+%04X", typed);
    return s + ch;
}

// SdlDown: "down <sym> 'c'" as the game takes it. SdlOver: "press <sym> 'c'"
// for the press the game is handed, "-" for none.
std::vector<std::string> Played(const std::vector<Step>& steps, std::vector<std::string>* want,
                                bool repeatsWithReleases = false) {
    KeyStrokeRecord record;
    record.XRepeatsWithReleases(repeatsWithReleases);
    std::vector<std::string> got;
    for (const Step& s : steps) {
        switch (s.kind) {
            case Step::XPress:
                record.Pressed(s.code, s.serverMs, s.keysym, s.typed);
                break;
            case Step::XPressUnknown:
                record.PressedUnknown(s.code, s.serverMs);
                break;
            case Step::XRelease:
                record.Released(s.code, s.serverMs);
                break;
            case Step::SdlDown: {
                int sym = s.sym;
                unsigned typed = s.typed;
                record.SdlPress(s.code, s.serverMs, &sym, &typed);
                record.SdlReached(s.serverMs);
                got.push_back("down " + Key(sym, typed));
                want->push_back(s.want);
                break;
            }
            case Step::SdlOver: {
                const std::optional<KeyStrokeRecord::Typed> p =
                    record.SdlPassedOver(s.code, s.serverMs, s.keysym, s.repeatPair);
                record.SdlReached(s.serverMs);
                got.push_back(p ? "press " + Key(p->sym, p->typed) : "-");
                want->push_back(s.want);
                break;
            }
            case Step::SdlReached:
                record.SdlReached(s.serverMs);
                break;
        }
    }
    return got;
}

struct Case {
    const char* name;
    std::vector<Step> steps;
};

void ExpectPlayed(const Case* cases, size_t n, bool repeatsWithReleases = false) {
    for (size_t i = 0; i < n; ++i) {
        std::vector<std::string> want;
        const std::vector<std::string> got = Played(cases[i].steps, &want, repeatsWithReleases);
        EXPECT_EQ(got, want) << cases[i].name;
    }
}

TEST(KeyStrokeRecord, SdlEventsGetTheSymbolTheirCodeHadWhenPressed) {
    const Case cases[] = {
        {"Bob through one spare code, read by SDL once it was unmapped: SDL dropped the presses",
         {XDown(kSpare, 100, 'B', 'B'), XUp(kSpare, 140), XDown(kSpare, 180, 'o', 'o'), XUp(kSpare, 220),
          XDown(kSpare, 260, 'b', 'b'), XUp(kSpare, 300),
          Over(kSpare, 100, kNoSymbol, "press 66 'B'"), Over(kSpare, 180, kNoSymbol, "press 111 'o'"),
          Over(kSpare, 260, kNoSymbol, "press 98 'b'")}},
        {"Bob so, SDL without an input method: presses without symbol or character",
         {XDown(kSpare, 100, 'B', 'B'), XUp(kSpare, 140), XDown(kSpare, 180, 'o', 'o'), XUp(kSpare, 220),
          XDown(kSpare, 260, 'b', 'b'), XUp(kSpare, 300),
          Down(kSpare, 100, 0, 0, "down 66 'B'"), Down(kSpare, 180, 0, 0, "down 111 'o'"),
          Down(kSpare, 260, 0, 0, "down 98 'b'")}},
        {"read by SDL while the code was mapped to the next letter",
         {XDown(kSpare, 100, 'B', 'B'), XUp(kSpare, 140), XDown(kSpare, 180, 'o', 'o'),
          Down(kSpare, 100, 'o', 'o', "down 66 'B'"), Down(kSpare, 180, 'o', 'o', "down 111 'o'")}},
        {"a Unicode keysym, SDL having no symbol for it either way",
         {XDown(kSpare, 100, kUnicode + 0x434, 0x434), XUp(kSpare, 140),
          XDown(kSpare, 180, kUnicode + 0x430, 0x430), XUp(kSpare, 220),
          Down(kSpare, 100, 0, 0x430, "down 0 U+0434"), Over(kSpare, 180, kNoSymbol, "press 0 U+0430")}},
        {"read by SDL in time: nothing changes",
         {XDown(kSpare, 100, 'B', 'B'), Down(kSpare, 100, 'B', 'B', "down 66 'B'"), XUp(kSpare, 140)}},
        {"an ordinary key, and one with Ctrl (a control character, no text)",
         {XDown(kA, 100, 'a', 'a'), Down(kA, 100, SDLK_a, 'a', "down 97 'a'"), XUp(kA, 140),
          XDown(kA, 200, 'a', 0), Down(kA, 200, SDLK_a, 1, "down 97 U+0001"), XUp(kA, 240)}},
        {"a letter eaten by the input method (a compose sequence) and a dead key: no press added",
         {XDown(kA, 100, 'a', 'a'), XUp(kA, 140), Over(kA, 100, 'a', "-"),
          XDown(kA, 200, kDeadAcute, 0), XUp(kA, 240), Over(kA, 200, kDeadAcute, "-")}},
        {"End held through the spare code (X repeats it as presses alone), then B",
         {XDown(kSpare, 100, kEnd, 0), XDown(kSpare, 600, kEnd, 0), XDown(kSpare, 630, kEnd, 0),
          XUp(kSpare, 700), XDown(kSpare, 1000, 'B', 'B'), XUp(kSpare, 1040),
          Down(kSpare, 100, SDLK_END, 0, "down 279"), Over(kSpare, 600, kNoSymbol, "-"),
          Over(kSpare, 630, kNoSymbol, "-"), Over(kSpare, 1000, kNoSymbol, "press 66 'B'")}},
    };
    ExpectPlayed(cases, std::size(cases));
}

// A tool's strokes of one key at once: SDL takes a release and the next
// press within 2 ms for the key's repeat and drops both. The second stroke's
// letter comes in its place, as its own (the same key, a remapped one, one
// with Shift).
TEST(KeyStrokeRecord, AStrokeSdlTookForTheKeysRepeatKeepsItsLetter) {
    const Case cases[] = {
        {"aa at once",
         {XDown(kA, 100, 'a', 'a'), XUp(kA, 100), XDown(kA, 101, 'a', 'a'), XUp(kA, 101),
          Down(kA, 100, SDLK_a, 'a', "down 97 'a'"), Over(kA, 101, 'a', "press 97 'a'", true)}},
        {"Bob from a busy tool, each release and the next press given one time",
         {XDown(kSpare, 100, 'B', 'B'), XUp(kSpare, 140), XDown(kSpare, 140, 'o', 'o'), XUp(kSpare, 180),
          XDown(kSpare, 181, 'b', 'b'), XUp(kSpare, 220),
          Down(kSpare, 100, 'B', 'B', "down 66 'B'"), Over(kSpare, 140, kNoSymbol, "press 111 'o'", true),
          Over(kSpare, 181, kNoSymbol, "press 98 'b'", true)}},
    };
    ExpectPlayed(cases, std::size(cases));
    const Case xRepeats[] = {
        {"a held key on an X server that repeats it as a release and a press at once",
         {XDown(kA, 100, 'a', 'a'), XUp(kA, 600), XDown(kA, 600, 'a', 'a'), XUp(kA, 700),
          Down(kA, 100, SDLK_a, 'a', "down 97 'a'"), Over(kA, 600, 'a', "-", true)}},
    };
    ExpectPlayed(xRepeats, std::size(xRepeats), true);
}

// A letter is never replaced by another stroke's, and a stroke never reaches
// a later SDL event than its own, whenever the watcher's thread runs.
TEST(KeyStrokeRecord, AStrokeGoesOnlyWithItsOwnSdlEvent) {
    const Case cases[] = {
        {"the watcher reads b's press after SDL passed over it: b is dropped, not handed to Max later",
         {XDown(kSpare, 100, 'B', 'B'), XUp(kSpare, 130), XDown(kSpare, 160, 'o', 'o'), XUp(kSpare, 190),
          Over(kSpare, 100, kNoSymbol, "press 66 'B'"), Over(kSpare, 160, kNoSymbol, "press 111 'o'"),
          Over(kSpare, 220, kNoSymbol, "-"), Reached(250),
          XDown(kSpare, 220, 'b', 'b'), XUp(kSpare, 250),
          XDown(kSpare, 20000, 'M', 'M'), XUp(kSpare, 20030),
          Over(kSpare, 20000, kNoSymbol, "press 77 'M'")}},
        {"the watcher reads b's press late, before SDL gets to it: b still comes",
         {XDown(kSpare, 100, 'B', 'B'), XUp(kSpare, 130), Over(kSpare, 100, kNoSymbol, "press 66 'B'"),
          XDown(kSpare, 160, 'b', 'b'), XUp(kSpare, 190), Over(kSpare, 160, kNoSymbol, "press 98 'b'")}},
        {"the watcher reads o's press once the code is mapped to b: the letter is unknown, and SDL's b is dropped",
         {XDown(kSpare, 100, 'R', 'R'), XUp(kSpare, 130), Step{Step::XPressUnknown, kSpare, 160}, XUp(kSpare, 190),
          XDown(kSpare, 220, 'b', 'b'), XUp(kSpare, 250),
          Down(kSpare, 100, 'b', 'b', "down 82 'R'"), Down(kSpare, 160, 'b', 'b', "down 0"),
          Down(kSpare, 220, 'b', 'b', "down 98 'b'")}},
        {"u and later Shift+u on one key: each SDL press keeps its own letter",
         {XDown(kU, 100, 'u', 'u'), XUp(kU, 110), XDown(kU, 500, 'u', 'U'), XUp(kU, 510),
          Down(kU, 100, 'u', 'u', "down 117 'u'"), Down(kU, 500, 'u', 'U', "down 117 'U'")}},
        {"an SDL press whose stroke is unknown stays as SDL read it",
         {XDown(kU, 500, 'u', 'U'), Down(kU, 100, 'u', 'u', "down 117 'u'")}},
    };
    ExpectPlayed(cases, std::size(cases));
}

// After a stall of the game while 111 keys were typed (more than SDL's
// queue and the record's first bound held), u1234 typed first and U with
// Shift later: every SDL press gets its own stroke's letter.
TEST(KeyStrokeRecord, KeysTypedInAStallKeepTheirLetters) {
    const std::string typed = "u1234" + std::string(100, 'x') + "Uuuuuu";
    KeyStrokeRecord record;
    auto code = [](char c) { return c == 'u' || c == 'U' ? kU : c == 'x' ? 53 : 10 + (c - '1'); };
    for (size_t i = 0; i < typed.size(); ++i) {
        const uint32_t ms = 1000 + 12 * static_cast<uint32_t>(i);
        const unsigned long keysym = typed[i] == 'U' ? 'u' : static_cast<unsigned long>(typed[i]);
        record.Pressed(code(typed[i]), ms, keysym, static_cast<unsigned>(typed[i]));
        record.Released(code(typed[i]), ms + 5);
    }
    std::string got;
    for (size_t i = 0; i < typed.size(); ++i) {
        const uint32_t ms = 1000 + 12 * static_cast<uint32_t>(i);
        const char c = typed[i];
        int sym = c == 'U' ? 'u' : c;
        unsigned ch = static_cast<unsigned>(c);
        record.SdlPress(code(c), ms, &sym, &ch);
        record.SdlReached(ms + 5);
        got += static_cast<char>(ch);
    }
    EXPECT_EQ(got, typed);
}

// Strokes SDL's events have passed are forgotten; a watcher whose events SDL
// never hands on keeps only the latest.
TEST(KeyStrokeRecord, KeepsOnlyTheStrokesToCome) {
    KeyStrokeRecord record;
    record.Pressed(kA, 100, 'a', 'a');
    record.Released(kA, 140);
    record.Pressed(kU, 150, 'u', 'u');
    record.SdlReached(145);
    EXPECT_FALSE(record.HasPress(kA, 100));
    EXPECT_TRUE(record.HasPress(kU, 150));  // held, and SDL has not got to it
    record.Pressed(kA, 120, 'a', 'a');      // read late: SDL is past it
    EXPECT_FALSE(record.HasPress(kA, 120));

    for (uint32_t i = 0; i < KeyStrokeRecord::kMaxStrokes; ++i) {
        record.Pressed(100 + static_cast<int>(i % 100), 1000 + 2 * i, 'x', 'x');
        record.Released(100 + static_cast<int>(i % 100), 1001 + 2 * i);
    }
    EXPECT_FALSE(record.HasPress(kU, 150));  // the oldest went
    const uint32_t last = KeyStrokeRecord::kMaxStrokes - 1;
    EXPECT_TRUE(record.HasPress(100 + static_cast<int>(last % 100), 1000 + 2 * last));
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
