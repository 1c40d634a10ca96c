#include "engine/input_state.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <string>
#include <utility>
#include <vector>

namespace {

class InputState : public testing::Test {
protected:
    void SetUp() override { testing::internal::CaptureStdout(); }
    void TearDown() override { testing::internal::GetCapturedStdout(); }
    VUZ::ST_INPUT in;
};

}  // namespace

// A press and its release within one pass (a quick click or key tap on a slow
// frame): pressed in that pass, released in the next, up after that. Each row
// is a sequence of events per pass; the readings are taken after each pass's
// events, before its ageing.
TEST_F(InputState, QuickPressWithinOnePassReadsPressedThenReleased) {
    enum Ev { Down, Up };
    struct Device {
        const char* name;
        void (*event)(VUZ::ST_INPUT&, bool);
        int (*read)(const VUZ::ST_INPUT&);
    } devices[] = {
        {"left", [](VUZ::ST_INPUT& i, bool d) { i.EventMouseLkm(d); },
         [](const VUZ::ST_INPUT& i) { return i.Lkm(); }},
        {"right", [](VUZ::ST_INPUT& i, bool d) { i.EventMouseRkm(d); },
         [](const VUZ::ST_INPUT& i) { return i.Rkm(); }},
        {"middle", [](VUZ::ST_INPUT& i, bool d) { i.EventMouseMkm(d); },
         [](const VUZ::ST_INPUT& i) { return i.mkm; }},
        {"Esc", [](VUZ::ST_INPUT& i, bool d) { d ? i.EventKeyDown(27) : i.EventKeyUp(27); },
         [](const VUZ::ST_INPUT& i) { return int(i.Key(27)); }},
        {"letter", [](VUZ::ST_INPUT& i, bool d) { d ? i.EventKeyDown('Q') : i.EventKeyUp('Q'); },
         [](const VUZ::ST_INPUT& i) { return int(i.Key('Q')); }},
    };
    // A button's second press in a pass is still that pass's press; a key's
    // second press waits for the next pass (keyReadings, where they differ).
    struct Case {
        const char* what;
        std::vector<std::vector<Ev>> passes;
        std::vector<int> readings;
        std::vector<int> keyReadings;
    } cases[] = {
        {"tap in one pass", {{Down, Up}, {}, {}}, {1, -1, 0}, {}},
        {"one event per pass", {{Down}, {Up}, {}}, {1, -1, 0}, {}},
        {"two taps in one pass", {{Down, Up, Down, Up}, {}, {}, {}}, {1, -1, 0, 0}, {1, 1, -1, 0}},
        {"tap then press in one pass", {{Down, Up, Down}, {}, {Up}, {}}, {1, 2, -1, 0}, {1, 1, -1, 0}},
        {"tap, then a tap in the next pass", {{Down, Up}, {Down, Up}, {}, {}}, {1, 1, -1, 0}, {}},
        {"tap, then a press in the next pass", {{Down, Up}, {Down}, {}}, {1, 1, 2}, {}},
        {"release without a press changes nothing", {{Up}, {Down}, {}}, {0, 1, 2}, {}},
    };
    for (const Device& dev : devices) {
        const bool key = dev.name == std::string("Esc") || dev.name == std::string("letter");
        for (const Case& c : cases) {
            VUZ::ST_INPUT input;
            std::vector<int> seen;
            for (const auto& pass : c.passes) {
                for (Ev ev : pass) dev.event(input, ev == Down);
                seen.push_back(dev.read(input));
                input.Update(0);
            }
            EXPECT_EQ(seen, key && !c.keyReadings.empty() ? c.keyReadings : c.readings) << dev.name << ": " << c.what;
        }
    }
}

TEST_F(InputState, QuickTapKeepsItsTypedTextInItsOwnPass) {
    in.EventKeyDown('A', L"a");
    in.EventKeyUp('A');
    ASSERT_NE(in.GetLastSumbol(), nullptr);
    EXPECT_EQ(std::wstring(in.GetLastSumbol()), L"a");
    in.Update(0);
    EXPECT_EQ(in.GetLastSumbol(), nullptr);
    EXPECT_EQ(in.Key('A'), -1);
}

TEST_F(InputState, DropMouseForgetsAHeldBackRelease) {
    in.EventMouseLkm(true);
    in.EventMouseLkm(false);
    in.DropMouse();
    in.Update(0);
    EXPECT_EQ(in.Lkm(), 0);
}

TEST_F(InputState, HeldButtonRunsTwoTo128ThenWrapsToThree) {
    in.EventMouseRkm(true);
    std::vector<int> seen{in.Rkm()};
    for (int pass = 0; pass < 300; ++pass) {
        in.Update(0);
        seen.push_back(in.Rkm());
    }
    EXPECT_EQ(seen[0], 1);
    EXPECT_EQ(seen[1], 2);
    EXPECT_EQ(seen[127], 128);
    EXPECT_EQ(seen[128], 3);
    for (int v : seen) {
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 128);
    }
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_NE(seen[i], 1);
    in.EventMouseRkm(false);
    EXPECT_EQ(in.Rkm(), -1);
}

TEST_F(InputState, SecondPressInOnePassIsNotLost) {
    // Press, release, press before the next ageing: still a fresh press.
    in.EventMouseLkm(true);
    in.EventMouseLkm(false);
    in.EventMouseLkm(true);
    EXPECT_EQ(in.Lkm(), 1);
    // An up message with the button already up changes nothing.
    in.Update(0);
    in.EventMouseLkm(false);
    in.Update(0);
    in.EventMouseLkm(false);
    EXPECT_EQ(in.Lkm(), 0);
}

TEST_F(InputState, DropMouseClearsEveryButton) {
    in.EventMouseLkm(true);
    in.EventMouseRkm(true);
    in.EventMouseMkm(true);
    in.DropMouse();
    in.Update(0);
    EXPECT_EQ(in.Lkm(), 0);
    EXPECT_EQ(in.Rkm(), 0);
    EXPECT_EQ(in.mkm, 0);
}

TEST_F(InputState, KeyCounterWithAutoRepeatWrapsAndNeverReadsReleased) {
    const int vk = 'A';
    in.EventKeyDown(vk);
    EXPECT_EQ(in.Key(vk), 1);
    int8_t previous = in.Key(vk);
    for (int pass = 0; pass < 400; ++pass) {
        in.Update(0);
        if (pass % 3 == 0) in.EventKeyDown(vk);  // auto-repeat
        const int8_t now = in.Key(vk);
        EXPECT_GE(now, 2) << "pass " << pass << " after " << int(previous);
        previous = now;
    }
    in.EventKeyUp(vk);
    EXPECT_EQ(in.Key(vk), -1);
    in.Update(0);
    EXPECT_EQ(in.Key(vk), 0);
}

TEST_F(InputState, KeyByteTable) {
    // A down on a byte of 1 (pressed in this pass) or on the -1 of a release
    // taken in this pass would hide that reading: it waits for the next pass.
    struct Case {
        int8_t before;
        int8_t afterDown;
        bool waits;
    } cases[] = {{0, 1, false},   {1, 1, true},   {2, 3, false}, {120, 121, false},
                 {121, 2, false}, {127, 2, false}, {-1, -1, true}};
    for (const Case& c : cases) {
        VUZ::ST_INPUT input;
        input.keys[70] = c.before;
        input.EventKeyDown(70);
        EXPECT_EQ(input.Key(70), c.afterDown) << int(c.before);
        EXPECT_EQ(input.Waiting(), c.waits ? 1u : 0u) << int(c.before);
    }
    // Ageing: every non-zero byte rises by one, a top bit turns it into 2.
    in.keys[70] = 127;
    in.keys[71] = 5;
    in.Update(0);
    EXPECT_EQ(in.Key(70), 2);
    EXPECT_EQ(in.Key(71), 6);
}

// A held key released and pressed again within one pass: the release is read
// in that pass and the new press in the next, instead of the key reading held
// on as if it had never been let go.
TEST_F(InputState, ReleasedAndPressedAgainInOnePassReadsTheReleaseThenThePress) {
    in.EventKeyDown(66);
    in.Update(0);
    in.Update(0);
    in.EventKeyUp(66);
    in.EventKeyDown(66);
    EXPECT_EQ(in.Key(66), -1);
    in.Update(0);
    EXPECT_EQ(in.Key(66), 1);
    EXPECT_EQ(in.Waiting(), 0u);
}

TEST_F(InputState, CapsLockIsNeverCountedButIsAnEvent) {
    in.EventKeyDown(VUZ::ST_INPUT::kCapsLock);
    EXPECT_EQ(in.Key(VUZ::ST_INPUT::kCapsLock), 0);
    EXPECT_TRUE(in.Event());
    in.EventKeyUp(VUZ::ST_INPUT::kCapsLock);
    EXPECT_EQ(in.Key(VUZ::ST_INPUT::kCapsLock), 0);
    in.Update(0);
    EXPECT_FALSE(in.Event());
    EXPECT_EQ(in.Key(VUZ::ST_INPUT::kCapsLock), 0);
}

TEST_F(InputState, OutOfRangeKeyCodesAreIgnoredSafely) {
    in.EventKeyDown(-5);
    in.EventKeyDown(300);
    in.EventKeyUp(1000);
    EXPECT_EQ(in.Key(300), 0);
    EXPECT_EQ(in.Key(-1), 0);
    EXPECT_TRUE(in.Event());
}

TEST_F(InputState, TypedTextIsThisPassOnly) {
    EXPECT_EQ(in.GetLastSumbol(), nullptr);
    in.EventKeyDown('A', L"A");  // the window hands over what Shift+A typed
    ASSERT_NE(in.GetLastSumbol(), nullptr);
    EXPECT_EQ(std::wstring(in.GetLastSumbol()), L"A");
    // A second key within the same pass adds to the text.
    in.EventKeyDown('A', L"a");
    EXPECT_EQ(std::wstring(in.GetLastSumbol()), L"Aa");
    in.Update(0);
    EXPECT_EQ(in.GetLastSumbol(), nullptr);
    EXPECT_EQ(in.lastKey, 0);
}

TEST_F(InputState, TypedTextControlCharactersAndSystemKeys) {
    in.EventKeyDown(112, nullptr);  // F1 types nothing
    EXPECT_EQ(std::wstring(in.GetLastSumbol()), L"");
    in.EventKeyDown(9, L"\t");  // a control character is no text
    EXPECT_EQ(std::wstring(in.GetLastSumbol()), L"");
    in.Update(0);
    in.EventKeyDown(65, L"\x0416");  // Cyrillic
    EXPECT_EQ(std::wstring(in.GetLastSumbol()), L"\x0416");
    in.EventKeyDown(66, L"b\x7F" L"c");  // the text ends at a control character
    EXPECT_EQ(std::wstring(in.GetLastSumbol()), L"\x0416" L"b");
    in.Update(0);
    // System keys type nothing, whatever the window hands over.
    in.EventKeyDown(8, L"\b");
    EXPECT_EQ(std::wstring(in.GetLastSumbol()), L"");
    EXPECT_EQ(in.lastKey, 8);
    in.EventKeyDown(46, L"x");
    EXPECT_EQ(std::wstring(in.GetLastSumbol()), L"");
}

namespace {

// Key events given to the input state before its first ageing: each key's
// press with what it typed, then its release. Then the passes are run until
// nothing waits; each pass reads as its text, then " +" and the watched keys
// and buttons pressed in it (Enter, Backspace, F, G, left button).
struct Stroke {
    int vk;
    std::wstring typed;  // empty: the key types nothing
    bool release = true;
};
constexpr int kClick = -1;  // a left click instead of a key
constexpr int kShiftDown = -2, kShiftUp = -3;

std::vector<std::string> PassesOf(VUZ::ST_INPUT& in, const std::vector<Stroke>& strokes) {
    for (const Stroke& s : strokes) {
        if (s.vk == kClick) {
            in.EventMouseLkm(true);
            in.EventMouseLkm(false);
        } else if (s.vk == kShiftDown) {
            in.EventKeyDown(16);
        } else if (s.vk == kShiftUp) {
            in.EventKeyUp(16);
        } else {
            in.EventKeyDown(s.vk, s.typed.empty() ? nullptr : s.typed.c_str());
            if (s.release) in.EventKeyUp(s.vk);
        }
    }
    std::vector<std::string> passes;
    for (int guard = 0; guard < 10000; ++guard) {
        std::string pass;
        if (const wchar_t* t = in.GetLastSumbol())
            for (const wchar_t* c = t; *c; ++c) pass += *c < 0x80 ? static_cast<char>(*c) : '?';
        const std::pair<int, const char*> watched[] = {{13, "Enter"}, {8, "Backspace"}, {'F', "F"}, {'G', "G"}};
        for (const auto& [vk, name] : watched)
            if (in.Key(vk) == 1) pass += std::string(" +") + name;
        if (in.Lkm() == 1) pass += " +click";
        if (pass.empty() && in.Waiting() == 0) break;
        passes.push_back(pass);
        in.Update(0);
    }
    return passes;
}

std::vector<Stroke> Letters(const std::wstring& text) {
    std::vector<Stroke> strokes;
    for (wchar_t c : text) strokes.push_back({std::towupper(c) >= 'A' && std::towupper(c) <= 'Z' ? int(std::towupper(c)) : 32, {c}});
    return strokes;
}

std::vector<Stroke> operator+(std::vector<Stroke> a, const std::vector<Stroke>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

// A pass holds five characters; what does not fit waits for the next passes,
// in order, with the keys' presses, and nothing typed is lost.
TEST_F(InputState, TextThatDoesNotFitAPassWaitsForTheNextPasses) {
    const std::vector<Stroke> enter{{13, L""}}, backspace{{8, L""}}, click{{kClick, L""}};
    struct Case {
        const char* what;
        std::vector<Stroke> strokes;
        std::vector<std::string> passes;
    } cases[] = {
        {"five letters fit", Letters(L"abcde"), {"abcde"}},
        {"ten letters", Letters(L"abcdefghij"), {"abcde", "fghij +F +G"}},
        {"a name", Letters(L"Maximilian"), {"Maxim", "ilian"}},
        {"a key's text stays whole", Letters(L"abc") + std::vector<Stroke>{{'D', L"defgh"}}, {"abc", "defgh"}},
        {"a key that types more than a pass holds", {{'A', L"abcdefgh"}}, {"abcde", "fgh"}},
        {"a surrogate pair stays whole", {{'A', L"abcd\xD83D\xDE00"}}, {"abcd", "??"}},
        {"Enter after the letters that wait", Letters(L"abcdefg") + enter, {"abcde", "fg +F +G", " +Enter"}},
        {"Enter after the letters of its pass", Letters(L"Bob") + enter, {"Bob", " +Enter"}},
        {"Backspace between letters", Letters(L"ab") + backspace + Letters(L"c"), {"ab", " +Backspace", "c"}},
        {"letters after Enter", enter + Letters(L"ab"), {" +Enter", "ab"}},
        {"a click after letters", Letters(L"ab") + click, {"ab", " +click"}},
        {"letters after a click", click + Letters(L"ab"), {" +click", "ab"}},
        {"Shift does not part the letters",
         std::vector<Stroke>{{kShiftDown, L""}} + Letters(L"B") + std::vector<Stroke>{{kShiftUp, L""}} + Letters(L"ob"),
         {"Bob"}},
        {"a key without text after letters", Letters(L"ab") + std::vector<Stroke>{{112, L""}} + Letters(L"c"),
         {"ab", "", "c"}},
    };
    for (const Case& c : cases) {
        VUZ::ST_INPUT input;
        EXPECT_EQ(PassesOf(input, c.strokes), c.passes) << c.what;
    }
}

// A key that types nothing reads 1 once per press: a second press of it in
// one pass waits for a pass of its own, in order, and the letters typed
// between them keep their places.
TEST_F(InputState, EachPressOfAKeyThatTypesNothingHasAPassOfItsOwn) {
    const std::vector<Stroke> enter{{13, L""}}, backspace{{8, L""}};
    struct Case {
        const char* what;
        std::vector<Stroke> strokes;
        std::vector<std::string> passes;
    } cases[] = {
        {"Backspace tapped twice", backspace + backspace, {" +Backspace", " +Backspace"}},
        {"Backspace tapped three times", backspace + backspace + backspace,
         {" +Backspace", " +Backspace", " +Backspace"}},
        {"letter, Backspace, letter, Backspace", Letters(L"a") + backspace + Letters(L"b") + backspace,
         {"a", " +Backspace", "b", " +Backspace"}},
        {"the same letter, Backspace, twice", Letters(L"a") + backspace + Letters(L"a") + backspace,
         {"a", " +Backspace", "a", " +Backspace"}},
        {"letters, two Backspaces, a letter", Letters(L"ab") + backspace + backspace + Letters(L"c"),
         {"ab", " +Backspace", " +Backspace", "c"}},
        {"Enter between two Backspaces", backspace + enter + backspace, {" +Enter +Backspace", " +Backspace"}},
        {"a letter's two presses share a pass as text", Letters(L"aa"), {"aa"}},
    };
    for (const Case& c : cases) {
        VUZ::ST_INPUT input;
        EXPECT_EQ(PassesOf(input, c.strokes), c.passes) << c.what;
    }
}

// The window's repeat of a held key is a key-down without a release. A
// repeat in the pass the key went down in would hide that press (the key
// would read 2 at once): it waits for the next pass, with what comes after it;
// later repeats count on as the key held, in the pass they come in. Each pass
// reads as the key's byte, and "down" when the key went down in it.
TEST_F(InputState, ARepeatInThePassOfItsPressWaitsForTheNextPass) {
    enum Ev { Down, Up };
    struct Case {
        const char* what;
        int vk;
        std::vector<Ev> events;
        std::vector<std::string> passes;
    } cases[] = {
        {"Backspace held, two repeats, let go", 8, {Down, Down, Down, Up}, {"1 down", "-1 down", "0"}},
        {"Delete held, one repeat", 46, {Down, Down}, {"1 down", "3 down", "4"}},
        {"Esc pressed again without a release", 27, {Down, Up, Down, Down, Up}, {"1 down", "1 down", "-1 down", "0"}},
        {"Shift held: its repeats share the pass", 16, {Down, Down, Down, Up}, {"-1 down", "0"}},
    };
    for (const Case& c : cases) {
        VUZ::ST_INPUT input;
        for (Ev ev : c.events) ev == Down ? input.EventKeyDown(c.vk) : input.EventKeyUp(c.vk);
        std::vector<std::string> seen;
        for (int pass = 0; pass < static_cast<int>(c.passes.size()); ++pass) {
            seen.push_back(std::to_string(input.Key(c.vk)) + (input.lastKey == c.vk ? " down" : ""));
            input.Update(0);
        }
        EXPECT_EQ(seen, c.passes) << c.what;
        EXPECT_EQ(input.Waiting(), 0u) << c.what;
    }
}

TEST_F(InputState, TwoThousandLettersTypedAtOnceAllArriveInOrder) {
    std::wstring typed;
    for (int i = 0; i < 2000; ++i) typed += static_cast<wchar_t>(L'a' + i % 26);
    for (wchar_t c : typed) {
        const wchar_t t[2] = {c, 0};
        in.EventKeyDown(std::towupper(c), t);
        in.EventKeyUp(std::towupper(c));
    }
    std::wstring arrived;
    int passes = 0;
    for (; passes < 1000 && (in.Waiting() > 0 || in.GetLastSumbol()); ++passes) {
        const std::wstring pass = in.GetLastSumbol() ? in.GetLastSumbol() : L"";
        EXPECT_EQ(pass.size(), 5u) << "pass " << passes;
        arrived += pass;
        in.Update(0);
    }
    EXPECT_EQ(passes, 400);
    EXPECT_TRUE(arrived == typed) << arrived.size() << " of " << typed.size() << " letters arrived";
}

// The game's driver knows a key has been taken in from its trace: a system
// key that waits is traced in the pass that takes it in, not before.
TEST_F(InputState, AKeyThatWaitsIsTracedWhenItsPassTakesItIn) {
    for (wchar_t c : std::wstring(L"abcdefg")) {
        const wchar_t t[2] = {c, 0};
        in.EventKeyDown(std::towupper(c), t);
    }
    in.EventKeyDown(45);  // Insert
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    testing::internal::CaptureStdout();
    in.Update(0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(in.lastKey, 'G');
    testing::internal::CaptureStdout();
    in.Update(0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "isSystemKey: 45\n");
    EXPECT_EQ(in.Key(45), 1);
    testing::internal::CaptureStdout();
}

TEST(InputStateSystemKeys, ListAndTrace) {
    VUZ::ST_INPUT in;
    const std::vector<int> system{8, 13, 16, 17, 20, 27, 35, 36, 37, 38, 39, 40, 45, 46};
    for (int vk = 0; vk < 256; ++vk) {
        const bool expected = std::find(system.begin(), system.end(), vk) != system.end();
        testing::internal::CaptureStdout();
        EXPECT_EQ(in.fIsSystemKey(vk), expected) << vk;
        const std::string trace = testing::internal::GetCapturedStdout();
        EXPECT_EQ(trace, expected ? "isSystemKey: " + std::to_string(vk) + "\n" : "") << vk;
    }
}

TEST_F(InputState, MouseMoveAndOffset) {
    in.EventMouseMove(10, 20);
    in.EventMouseMove(15, 12);
    int x = 0, y = 0;
    in.GetMouseOffset(&x, &y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, -8);
    float fx = 0, fy = 0;
    in.GetMousePos(&fx, &fy);
    EXPECT_EQ(fx, 15.0f);
    EXPECT_EQ(fy, 12.0f);
    in.Update(0);
    in.GetMouseOffset(&x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(in.GetMouseX(), 15);
}

TEST_F(InputState, MouseInFrameIsStrict) {
    struct Case {
        int x, y;
        bool inside;
    } cases[] = {{0, 5, false}, {10, 5, false}, {1, 5, true}, {9, 9, true}, {5, 0, false}, {5, 10, false}};
    for (const Case& c : cases) {
        in.EventMouseMove(c.x, c.y);
        EXPECT_EQ(in.IsMouseInFrame(0, 0, 10, 10), c.inside) << c.x << "," << c.y;
    }
}

TEST_F(InputState, MouseNearIsStrictAndLockable) {
    in.EventMouseMove(3, 4);
    EXPECT_FALSE(in.IsMouseNear(0, 0, 5.0f));  // distance exactly 5
    EXPECT_TRUE(in.IsMouseNear(0, 0, 5.01f));
    in.lock = true;
    EXPECT_FALSE(in.IsMouseNear(3, 4, 1.0f));
    in.Update(0);
    EXPECT_TRUE(in.IsMouseNear(3, 4, 1.0f));
}

// A pointer outside the window is over nothing, whatever its last position
// was, through any number of passes; a drag that goes on outside still moves
// it. Back in the window it is where it is again.
TEST_F(InputState, APointerOutsideTheWindowIsInNoFrameAndNearNothing) {
    in.EventMouseMove(5, 5);
    ASSERT_TRUE(in.IsMouseInFrame(0, 0, 10, 10));
    ASSERT_TRUE(in.IsMouseNear(5, 5, 1.0f));
    EXPECT_TRUE(in.IsMouseInWindow());
    in.EventMouseLeave();
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_FALSE(in.IsMouseInWindow());
        EXPECT_FALSE(in.IsMouseInFrame(0, 0, 10, 10));
        EXPECT_FALSE(in.IsMouseNear(5, 5, 1.0f));
        in.Update(0);
    }
    in.EventMouseMove(6, 6);
    EXPECT_EQ(in.GetMouseX(), 6);
    EXPECT_FALSE(in.IsMouseInFrame(0, 0, 10, 10));
    in.EventMouseEnter();
    EXPECT_TRUE(in.IsMouseInWindow());
    EXPECT_TRUE(in.IsMouseInFrame(0, 0, 10, 10));
    EXPECT_TRUE(in.IsMouseNear(6, 6, 1.0f));
}

// A drag that leaves the window still has the pointer (the window keeps it at
// its edge): the drop, read in the pass the button reads released, is where
// it was last seen. Only when the button is up is the pointer over nothing.
TEST_F(InputState, ADragPastTheWindowsEdgeIsPutDownWhereTheButtonWasLetGo) {
    in.EventMouseMove(0, 5);
    in.EventMouseLkm(true);
    in.Update(0);
    in.EventMouseLeave();
    EXPECT_TRUE(in.IsMouseInFrame(-1, -1, 10, 10));
    in.EventMouseLkm(false);
    EXPECT_EQ(in.Lkm(), -1);
    EXPECT_TRUE(in.IsMouseInFrame(-1, -1, 10, 10));
    EXPECT_TRUE(in.IsMouseNear(0, 5, 1.0f));
    in.Update(0);
    EXPECT_FALSE(in.IsMouseInWindow());
    EXPECT_FALSE(in.IsMouseInFrame(-1, -1, 10, 10));
}

TEST_F(InputState, AgeingClearsPassFlags) {
    in.EventMouseDblClick();
    in.EventKeyDown(65, L"a");
    EXPECT_TRUE(in.dblClick);
    EXPECT_EQ(in.Update(0), 1);
    EXPECT_FALSE(in.dblClick);
    EXPECT_FALSE(in.Event());
    EXPECT_EQ(in.text[0], 0);
}
