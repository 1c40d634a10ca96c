#include "engine/input_state.h"

#include <gtest/gtest.h>

#include <string>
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
    struct Case {
        const char* what;
        std::vector<std::vector<Ev>> passes;
        std::vector<int> readings;
    } cases[] = {
        {"tap in one pass", {{Down, Up}, {}, {}}, {1, -1, 0}},
        {"one event per pass", {{Down}, {Up}, {}}, {1, -1, 0}},
        {"two taps in one pass", {{Down, Up, Down, Up}, {}, {}}, {1, -1, 0}},
        {"tap then press in one pass: held", {{Down, Up, Down}, {}, {Up}, {}}, {1, 2, -1, 0}},
        {"tap, then a tap in the next pass", {{Down, Up}, {Down, Up}, {}, {}}, {1, 1, -1, 0}},
        {"tap, then a press in the next pass", {{Down, Up}, {Down}, {}}, {1, 1, 2}},
        {"release without a press changes nothing", {{Up}, {Down}, {}}, {0, 1, 2}},
    };
    for (const Device& dev : devices) {
        for (const Case& c : cases) {
            VUZ::ST_INPUT input;
            std::vector<int> seen;
            for (const auto& pass : c.passes) {
                for (Ev ev : pass) dev.event(input, ev == Down);
                seen.push_back(dev.read(input));
                input.Update(0);
            }
            EXPECT_EQ(seen, c.readings) << dev.name << ": " << c.what;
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
    struct Case {
        int8_t before;
        int8_t afterDown;
    } cases[] = {{0, 1}, {1, 2}, {120, 121}, {121, 2}, {127, 2}, {-1, 2}};
    for (const Case& c : cases) {
        in.keys[70] = c.before;
        in.EventKeyDown(70);
        EXPECT_EQ(in.Key(70), c.afterDown) << int(c.before);
    }
    // Ageing: every non-zero byte rises by one, a top bit turns it into 2.
    in.keys[70] = 127;
    in.keys[71] = 5;
    in.Update(0);
    EXPECT_EQ(in.Key(70), 2);
    EXPECT_EQ(in.Key(71), 6);
}

TEST_F(InputState, ReleasedAndPressedAgainInOnePassReadsTwo) {
    in.EventKeyDown(66);
    in.Update(0);
    in.Update(0);
    in.EventKeyUp(66);
    in.EventKeyDown(66);
    EXPECT_EQ(in.Key(66), 2);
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

TEST_F(InputState, TypedTextLimitsAndControlCharacters) {
    in.EventKeyDown(65, L"abcdefgh");  // at most five units
    EXPECT_EQ(std::wstring(in.GetLastSumbol()), L"abcde");
    in.EventKeyDown(66, L"x");  // full: nothing more is added
    EXPECT_EQ(std::wstring(in.GetLastSumbol()), L"abcde");
    in.Update(0);
    in.EventKeyDown(112, nullptr);  // F1 types nothing
    EXPECT_EQ(std::wstring(in.GetLastSumbol()), L"");
    in.EventKeyDown(9, L"\t");  // a control character is no text
    EXPECT_EQ(std::wstring(in.GetLastSumbol()), L"");
    in.EventKeyDown(65, L"\x0416");  // Cyrillic
    EXPECT_EQ(std::wstring(in.GetLastSumbol()), L"\x0416");
    // System keys leave the typed text alone.
    in.EventKeyDown(8, L"\b");
    EXPECT_EQ(std::wstring(in.GetLastSumbol()), L"\x0416");
    EXPECT_EQ(in.lastKey, 8);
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
