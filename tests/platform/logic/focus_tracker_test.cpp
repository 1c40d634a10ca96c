#include "platform/logic/focus_tracker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace {

// A script of what happens to the window, and what the game hears of it.
struct Step {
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

struct Case {
    const char* what;
    bool settledWithFocus;  // the script starts with kSettledWithFocus
    std::optional<bool> realAtStart;
    std::vector<Step> steps;
    std::vector<int> heard;  // per Message and Poll: +1 gained, -1 lost, 0 nothing
    int asked;               // how often the window system was asked who has the focus
};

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
    bool shown = true;
    for (const Step& s : steps) {
        switch (s.kind) {
            case S::Switch: tracker.ModeSwitched(s.atMs); break;
            case S::Message: heard.push_back(tracker.Message(s.atMs, shown, ask)); break;
            case S::Move: real = s.focus; break;
            case S::Poll: heard.push_back(tracker.Check(s.atMs, s.focus.value(), shown, ask)); break;
            case S::Show: shown = s.focus.value(); break;
        }
    }
    if (c.settledWithFocus) {
        ASSERT_FALSE(heard.empty()) << c.what;
        EXPECT_EQ(heard.front(), 0) << c.what;
        heard.erase(heard.begin());
    }
    EXPECT_EQ(heard, c.heard) << c.what;
    EXPECT_EQ(asked, c.asked) << c.what;
}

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

// A window run pass by pass, every kStepMs, from just after its first mode
// switch: what it is asked, and what the game is told, when.
constexpr uint32_t kStepMs = 10;
constexpr uint32_t kPollMs = platform::FocusTracker::kPollMs;
constexpr uint32_t kMaxPollMs = platform::FocusTracker::kMaxPollMs;

struct Passes {
    platform::FocusTracker tracker;
    uint32_t now = 0;
    std::optional<bool> real = true;  // who holds the focus (see Step::focus)
    bool messagesSayFocused = true;
    std::vector<uint32_t> askedAt;
    std::vector<std::pair<uint32_t, int>> told;  // when, and +1 gained or -1 lost

    Passes() {
        tracker.ModeSwitched(0);
        now = platform::FocusTracker::kSettleMs;
    }
    platform::FocusTracker::RealFocus Ask() {
        return [this] {
            askedAt.push_back(now);
            return real;
        };
    }
    void Note(int focus) {
        if (focus != 0) told.emplace_back(now, focus);
    }
    void Message() { Note(tracker.Message(now, true, Ask())); }
    // Passes until untilMs (not included).
    void PassesUntil(uint32_t untilMs) {
        for (; now < untilMs; now += kStepMs)
            Note(tracker.Check(now, messagesSayFocused, true, Ask()));
    }
};

// Where the messages would miss the next change: the game was told it lost
// the focus while SDL still says focused (a mode switch dropped the
// focus-out), or the focus is parked on the window manager's own window
// (SDL says lost, the game was told nothing).
enum class Missed { Gain, Loss };

// The window set up for a missed change of that kind, at about 1 s.
void SetUpForAMissed(Passes& r, Missed missed) {
    r.PassesUntil(1000);
    if (missed == Missed::Gain) {
        r.tracker.ModeSwitched(r.now);
        r.real = false;
        r.PassesUntil(r.now + platform::FocusTracker::kSettleMs + kStepMs);
        ASSERT_EQ(r.told.size(), 1u);
        ASSERT_EQ(r.told.back().second, -1);
    } else {
        r.real = std::nullopt;
        r.messagesSayFocused = false;
        r.Message();
        ASSERT_TRUE(r.told.empty());
    }
}

// The change itself at now: the focus comes back to our window, or goes to
// another program's.
void MakeTheChange(Passes& r, Missed missed) { r.real = missed == Missed::Gain; }

// While the messages would miss the next change, the window system is asked
// first kPollMs after the last question, then less and less often, never
// further apart than kMaxPollMs; anything told, a message or the player's
// input brings the questions back to the first rate.
TEST(FocusTracker, WhileTheMessagesWouldMissAChangeTheQuestionsComeLessOften) {
    for (const Missed missed : {Missed::Gain, Missed::Loss}) {
        const char* what = missed == Missed::Gain ? "a gain missed" : "a loss missed";
        Passes r;
        SetUpForAMissed(r, missed);
        const size_t first = r.askedAt.size();
        const uint32_t setUpAt = r.now;
        r.PassesUntil(setUpAt + 20000);
        ASSERT_GT(r.askedAt.size(), first + 2) << what;
        EXPECT_GE(r.askedAt[first] - r.askedAt[first - 1], kPollMs) << what;
        EXPECT_LE(r.askedAt[first] - r.askedAt[first - 1], kPollMs + kStepMs) << what;
        for (size_t i = first + 1; i < r.askedAt.size(); ++i) {
            const uint32_t gap = r.askedAt[i] - r.askedAt[i - 1];
            EXPECT_GE(gap, r.askedAt[i - 1] - r.askedAt[i - 2])
                << what << ": faster again at " << r.askedAt[i];
            EXPECT_LE(gap, kMaxPollMs + kStepMs) << what << ": at " << r.askedAt[i];
        }
        EXPECT_GT(r.askedAt.back() - r.askedAt[r.askedAt.size() - 2], kPollMs + kStepMs)
            << what << ": the rate never fell";

        // A message, then the player's input: each is followed by a question
        // within kPollMs, and the rate falls again after it.
        for (const bool input : {false, true}) {
            const uint32_t at = r.now;
            if (input) r.tracker.Input();
            else r.Message();
            const size_t before = r.askedAt.size() - (input ? 0 : 1);  // a message asks at once
            r.PassesUntil(at + 5000);
            ASSERT_GT(r.askedAt.size(), before + 2) << what << (input ? ": input" : ": message");
            EXPECT_LE(r.askedAt[before] - at, kPollMs) << what << (input ? ": input" : ": message");
            EXPECT_LE(r.askedAt[before + 1] - r.askedAt[before], 2 * kPollMs + kStepMs)
                << what << (input ? ": input" : ": message");
            EXPECT_GT(r.askedAt.back() - r.askedAt[r.askedAt.size() - 2], kPollMs + kStepMs)
                << what << (input ? ": input" : ": message") << ": the rate never fell again";
        }
        EXPECT_EQ(r.told.size(), missed == Missed::Gain ? 1u : 0u) << what;
    }
}

// However far the rate has fallen, a change the messages miss is told
// within half a second of it; after the player's input (a click that
// brings the focus back), within the first rate.
TEST(FocusTracker, AChangeTheMessagesMissIsToldWithinHalfASecondWhateverTheRateFellTo) {
    for (const Missed missed : {Missed::Gain, Missed::Loss}) {
        for (const bool input : {false, true}) {
            const char* what = missed == Missed::Gain
                                   ? (input ? "a gain with the player's input" : "a gain")
                                   : (input ? "a loss with the player's input" : "a loss");
            const uint32_t within = input ? kPollMs + kStepMs : 500;
            // The change at every phase of the questions' rate, after a long idle.
            for (uint32_t phase = 0; phase < 2500; phase += kStepMs) {
                Passes r;
                SetUpForAMissed(r, missed);
                const size_t toldBefore = r.told.size();
                r.PassesUntil(r.now + 60000 + phase);
                ASSERT_EQ(r.told.size(), toldBefore) << what;
                const uint32_t changedAt = r.now;
                MakeTheChange(r, missed);
                if (input) r.tracker.Input();
                r.PassesUntil(changedAt + 3000);
                ASSERT_EQ(r.told.size(), toldBefore + 1) << what << ", phase " << phase;
                EXPECT_EQ(r.told.back().second, missed == Missed::Gain ? 1 : -1) << what;
                EXPECT_LE(r.told.back().first - changedAt, within) << what << ", phase " << phase;
            }
        }
    }
}

}  // namespace
