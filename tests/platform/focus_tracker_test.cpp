/*
 * Checks platform::FocusTracker, whose messages carry no direction. Message and Check both take a
 * callback that asks the window system who holds the focus, plus whether the window is shown, and
 * Check also takes what the window system's messages currently say. Play replays a case's script
 * on a fresh tracker and compares what the game hears and how many questions were asked. The
 * groups cover the settle time after a mode switch, losses that must be followed by a gain, a
 * window that never had the focus, hidden windows, and the falling rate of questions while the
 * messages would miss a change.
 */
#include "platform/focus_tracker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace {

// A script of what happens to the window, and what the game hears of it.
struct Step {
    // Show sets the shown flag passed to every later Message and Check; the other kinds act as in
    // the settle test.
    enum Kind { Switch, Message, Move, Poll, Show } kind;
    uint32_t atMs;
    // Move: the focus moves to our window (true), another program's (false)
    // or to no window at all (empty, or a window manager's own window);
    // Poll: what the window system's messages say (they only report a
    // change against that); Show: the window is shown (true) or hidden:
    // iconified, unmapped (false). Unused by Message.
    std::optional<bool> focus = true;
};

using S = Step;

// The window was made and found to hold the focus: the first mode set, and
// the question when its settle time is over.
const std::vector<Step> kSettledWithFocus = {{S::Switch, 0}, {S::Poll, 600}};

// One scripted scenario; the expected lists leave out the result of the optional prefix, but asked
// counts its question.
struct Case {
    const char* what;
    bool settledWithFocus;  // the script starts with kSettledWithFocus
    // What the window system answers until the first Move; empty means no window holds the focus.
    std::optional<bool> realAtStart;
    std::vector<Step> steps;
    std::vector<int> heard;  // per Message and Poll: +1 gained, -1 lost, 0 nothing
    int asked;               // how often the window system was asked who has the focus
};

// Prepends kSettledWithFocus when the case asks for it and feeds each step to a fresh tracker. It
// then requires the prefix poll to have reported 0 and drops that result before comparing.
void Play(const Case& c) {
    platform::FocusTracker tracker;
    std::optional<bool> real = c.realAtStart;
    int asked = 0;
    const platform::FocusTracker::RealFocus ask = [&] {
        ++asked;
        return real;
    };
    std::vector<Step> steps = c.settledWithFocus ? kSettledWithFocus : std::vector<Step>{};
    steps.insert(steps.end(), c.steps.begin(), c.steps.end());
    std::vector<int> heard;
    // The window counts as shown until a Show step says otherwise.
    bool shown = true;
    for (const Step& s : steps) {
        switch (s.kind) {
            case S::Switch: tracker.ModeSwitched(s.atMs); break;
            case S::Message: heard.push_back(tracker.Message(s.atMs, shown, ask)); break;
            case S::Move: real = s.focus; break;
            // A Poll's focus value is passed as what the messages say now, not as the real focus.
            case S::Poll: heard.push_back(tracker.Check(s.atMs, s.focus.value(), shown, ask)); break;
            case S::Show: shown = s.focus.value(); break;
        }
    }
    // The prefix is only there to reach a settled, focused state, so its result must be 0 and is
    // not part of c.heard.
    if (c.settledWithFocus) {
        ASSERT_FALSE(heard.empty()) << c.what;
        EXPECT_EQ(heard.front(), 0) << c.what;
        heard.erase(heard.begin());
    }
    EXPECT_EQ(heard, c.heard) << c.what;
    EXPECT_EQ(asked, c.asked) << c.what;
}

// Message steps have no direction here, so a message heard outside the settle time makes the
// tracker ask. In the sixth case the message at 700 asks and hears -1, which together with the
// prefix poll and the poll at 1600 makes 3 questions.
TEST(FocusTracker, AFocusChangeLostInTheSettleTimeIsToldOnceAfterIt) {
    const Case cases[] = {
        {"focus moved away in the settle time: one loss after it", true, true,
         {{S::Switch, 1000}, {S::Message, 1100}, {S::Move, 1100, false},
          {S::Poll, 1200, false}, {S::Poll, 1499, false}, {S::Poll, 1500, false},
          {S::Poll, 1600, false}, {S::Poll, 5000, false}},
         {0, 0, 0, -1, 0, 0},
         2},
        {"focus moved away without a message: the window system is believed", true, true,
         {{S::Switch, 1000}, {S::Move, 1100, false}, {S::Poll, 1600}},
         {-1},
         2},
        {"focus stays: nothing", true, true,
         {{S::Switch, 1000}, {S::Poll, 1200}, {S::Poll, 1600}, {S::Poll, 1700}},
         {0, 0, 0},
         2},
        {"moved away and back in the settle time: nothing", true, true,
         {{S::Switch, 1000}, {S::Message, 1100}, {S::Move, 1100, false},
          {S::Message, 1300}, {S::Move, 1300, true}, {S::Poll, 1600}},
         {0, 0, 0},
         2},
        {"the switch's own lost-and-gained pair", true, true,
         {{S::Switch, 1000}, {S::Message, 1010}, {S::Message, 1020},
          {S::Poll, 1600}},
         {0, 0, 0},
         2},
        {"focus back in the settle time after a real loss: one gain after it", true, true,
         {{S::Move, 650, false}, {S::Message, 700}, {S::Switch, 1000},
          {S::Message, 1100}, {S::Move, 1100, true}, {S::Poll, 1600, false}},
         {-1, 0, 1},
         3},
        {"no window holds the focus: what the game was told stands", true, true,
         {{S::Switch, 1000}, {S::Move, 1100, std::nullopt}, {S::Poll, 1600}, {S::Poll, 1700}},
         {0, 0},
         2},
        {"a second switch in the settle time starts it again", true, true,
         {{S::Switch, 1000}, {S::Switch, 1400}, {S::Move, 1450, false}, {S::Poll, 1600},
          {S::Poll, 1900}},
         {0, -1},
         2},
        {"outside the settle time messages pass", true, true,
         {{S::Switch, 1000}, {S::Poll, 1500}, {S::Move, 2000, false},
          {S::Message, 2000}, {S::Poll, 2100, false}},
         {0, -1, 0},
         3},
        {"a clock that wraps around", false, true,
         {{S::Switch, 0xFFFFFC00u}, {S::Poll, 0xFFFFFE00u}, {S::Switch, 0xFFFFFF00u},
          {S::Message, 0x50}, {S::Move, 0x50, false}, {S::Poll, 0x60, false},
          {S::Poll, 0x200, false}},
         {0, 0, 0, -1},
         2},
    };
    for (const Case& c : cases) Play(c);
}

// In the first case the poll at 1600 asks and hears -1. The polls at 1700 and 1750 come before the
// next 200 ms wait is over and ask nothing, and the one at 1900 asks, finds the focus back and
// reports +1.
TEST(FocusTracker, EveryLossIsFollowedByAGainWhateverTheMessagesSay) {
    const Case cases[] = {
        {"lost in the settle time, back while the messages still say focused: asked until it "
         "comes back",
         true, true,
         {{S::Switch, 1000}, {S::Move, 1100, false}, {S::Poll, 1600}, {S::Poll, 1700},
          {S::Poll, 1750}, {S::Move, 1800, true}, {S::Poll, 1900}, {S::Poll, 2200},
          {S::Poll, 5000}},
         {-1, 0, 0, 1, 0, 0},
         3},
        {"a message the window system's account contradicts is not believed", true, true,
         {{S::Message, 700}, {S::Poll, 1000, false}, {S::Move, 1100, false},
          {S::Poll, 1400, false}},
         {0, 0, -1},
         4},
        {"a message is not believed when no window holds the focus", true, true,
         {{S::Move, 650, std::nullopt}, {S::Message, 700}, {S::Move, 800, false},
          {S::Message, 800}, {S::Move, 900, std::nullopt}, {S::Message, 900},
          {S::Move, 1000, true}, {S::Message, 1000}},
         {0, -1, 0, 1},
         5},
        {"told lost, the messages say lost: they will tell the gain, nothing is asked", true,
         true,
         {{S::Move, 700, false}, {S::Message, 700}, {S::Poll, 900, false},
          {S::Poll, 1500, false}, {S::Move, 1600, true}, {S::Message, 1600}},
         {-1, 0, 0, 1},
         3},
    };
    for (const Case& c : cases) Play(c);
}

// With realAtStart false the first poll says nothing. A first gain only sets the starting point
// without a +1, and only a loss after that gain is told.
TEST(FocusTracker, AWindowThatNeverHadTheFocusIsNeverToldItLostIt) {
    const Case cases[] = {
        {"another program keeps the focus, the messages say lost", false, false,
         {{S::Switch, 0}, {S::Poll, 600}, {S::Message, 700}, {S::Poll, 800, false},
          {S::Poll, 5000, false}},
         {0, 0, 0, 0},
         2},
        {"the first gain tells nothing, the loss after it is told, then the gain", false, false,
         {{S::Switch, 0}, {S::Poll, 600}, {S::Move, 900, true}, {S::Message, 900},
          {S::Move, 1000, false}, {S::Message, 1000}, {S::Move, 1100, true},
          {S::Message, 1100}},
         {0, 0, -1, 1},
         4},
        {"the messages say focused all along: asked until the focus comes", false,
         false,
         {{S::Switch, 0}, {S::Poll, 600}, {S::Poll, 700}, {S::Poll, 800}, {S::Move, 850, true},
          {S::Poll, 1000}, {S::Poll, 1200}, {S::Poll, 9000}, {S::Move, 9100, false},
          {S::Message, 9100}},
         {0, 0, 0, 0, 0, 0, -1},
         4},
        {"no window holds the focus at first: nothing", false, std::nullopt,
         {{S::Switch, 0}, {S::Poll, 600}, {S::Move, 650, false}, {S::Message, 700}},
         {0, 0},
         2},
    };
    for (const Case& c : cases) Play(c);
}

// Hiding wins over the answer: a hidden window hears -1 even while no window holds the focus. In
// the fifth case the -1 at 1600 comes without a question, so asked stays at 1. Showing again tells
// +1 when the focus is ours or parked, but not while another program holds it.
TEST(FocusTracker, AHiddenWindowHasLostTheFocusWhoeverHoldsIt) {
    const Case cases[] = {
        {"minimised with no other window (the focus parked on the window manager's): a loss; "
         "restored with the focus: the gain",
         true, true,
         {{S::Move, 1000, std::nullopt}, {S::Show, 1000, false}, {S::Message, 1000},
          {S::Poll, 1100, false}, {S::Poll, 9000, false}, {S::Show, 9500, true},
          {S::Move, 9500, true}, {S::Message, 9500}, {S::Poll, 9600}},
         {-1, 0, 0, 1, 0},
         2},
        {"hidden without a message; shown again with the focus still parked: the gain", true,
         true,
         {{S::Show, 1000, false}, {S::Move, 1000, std::nullopt}, {S::Poll, 1100, false},
          {S::Show, 3000, true}, {S::Poll, 3100, false}, {S::Poll, 3200, false}},
         {-1, 1, 0},
         2},
        {"another program took the focus while hidden: shown again, lost until it comes back",
         true, true,
         {{S::Show, 1000, false}, {S::Poll, 1100, false}, {S::Move, 2000, false},
          {S::Show, 3000, true}, {S::Message, 3000}, {S::Poll, 3100, false},
          {S::Move, 4000, true}, {S::Message, 4000}},
         {-1, 0, 0, 1},
         3},
        {"hidden and shown by the mode switch itself: nothing", true, true,
         {{S::Switch, 1000}, {S::Show, 1010, false}, {S::Message, 1010}, {S::Show, 1050, true},
          {S::Message, 1050}, {S::Poll, 1600}},
         {0, 0, 0},
         2},
        {"still hidden when the switch's settle time is over: a loss", true, true,
         {{S::Switch, 1000}, {S::Show, 1010, false}, {S::Poll, 1100, false},
          {S::Poll, 1600, false}},
         {0, -1},
         1},
        {"a window that never had the focus, minimised: a loss, and the gain when shown again",
         false, false,
         {{S::Switch, 0}, {S::Poll, 600, false}, {S::Show, 1000, false}, {S::Message, 1000},
          {S::Show, 2000, true}, {S::Message, 2000}, {S::Poll, 2100, false}},
         {0, -1, 1, 0},
         2},
    };
    for (const Case& c : cases) Play(c);
}

// While the messages would miss the next change, the window system is asked
// first after 200 ms, then each time after twice as long, up to every 2 s;
// anything told, or a message, starts the rate again.
TEST(FocusTracker, WhileTheMessagesWouldMissAChangeTheQuestionsComeLessOften) {
    // Each case polls with a fixed message state and a fixed answer after the first, and records
    // the time of every question.
    const struct RateCase {
        const char* what;
        std::optional<bool> first;  // the answer to the first question
        std::optional<bool> real;   // to every one after it
        bool messagesSayFocused;
        uint32_t messageAtMs;  // 0: none
        std::vector<uint32_t> askedAtMs;
    } cases[] = {
        {"never had the focus, another program keeps it", false, false, true, 0,
         {600, 800, 1200, 2000, 3600, 5600, 7600, 9600}},
        {"the focus parked on the window manager's window", true, std::nullopt, false, 0,
         {600, 800, 1200, 2000, 3600, 5600, 7600, 9600}},
        {"a message starts the rate again", true, std::nullopt, false, 3000,
         {600, 800, 1200, 2000, 3000, 3200, 3600, 4400, 6000, 8000, 10000}},
    };
    for (const RateCase& c : cases) {
        platform::FocusTracker tracker;
        std::vector<uint32_t> asked;
        // Read by the callback, so each recorded question carries the time of the call that asked
        // it.
        uint32_t now = 0;
        const platform::FocusTracker::RealFocus ask = [&] {
            asked.push_back(now);
            // Only the first question gets first; every later one gets real.
            return asked.size() == 1 ? c.first : c.real;
        };
        // The switch at 0 makes 600 the first poll after the settle time.
        tracker.ModeSwitched(0);
        // Polls come every 100 ms. With no message the questions fall at 600, then 800 (+200),
        // 1200 (+400), 2000 (+800), 3600 (+1600), then every 2000 ms: 5600, 7600, 9600.
        for (now = 600; now <= 10000; now += 100) {
            // At 3000 the message asks on its own, so the Check at the same time adds no question.
            // The gaps then start again at 200 ms: 3200, 3600, 4400, 6000, then 2000 ms steps.
            if (now == c.messageAtMs) tracker.Message(now, true, ask);
            tracker.Check(now, c.messagesSayFocused, true, ask);
        }
        EXPECT_EQ(asked, c.askedAtMs) << c.what;
    }
}

}  // namespace
