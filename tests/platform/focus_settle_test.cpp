/*
 * Checks platform::FocusSettle against scripted timelines. Each case lists mode switches, focus
 * messages, moves of the real focus and polls, and the loop replays them on a fresh FocusSettle.
 * Messages go through Deliver, which passes or drops them. Polls go through Check, which gets a
 * callback to ask the window system who holds the focus and returns the change the game should
 * hear. The cases expect messages inside the settle time after ModeSwitched to be dropped, and one
 * question after it to report only the net change; the number of questions is compared as well.
 */
#include "platform/focus_settle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace {

// A script of what happens to the window, and what the game hears of it.
struct Step {
    // Switch calls ModeSwitched, Message calls Deliver, Move only changes what the window system
    // will answer, and Poll calls Check.
    enum Kind { Switch, Message, Move, Poll } kind;
    // Milliseconds on an unsigned 32-bit clock: the wrap case switches at 0xFFFFFF00 and polls at
    // 0x60 and 0x200, which are 352 and 768 ms after the switch.
    uint32_t atMs;
    // Message: gained or lost; Move: the focus moves to our window (true),
    // another program's (false) or to no window at all (empty).
    std::optional<bool> focus = std::nullopt;
};

TEST(FocusSettle, AFocusChangeLostInTheSettleTimeIsToldOnceAfterIt) {
    using S = Step;
    // In the first case the switch is at 1000. The polls at 1200 and 1499 report 0 and the one at
    // 1500 reports -1, so the expected settle time ends 500 ms after the switch. Later polls
    // report nothing more, and only one question is asked.
    const struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<int> heard;  // per Message: 1 delivered / 0 dropped; per Poll: +1, -1 or 0
        int asked;               // how often the window system was asked who has the focus
    } cases[] = {
        {"focus moved away in the settle time: one loss after it",
         {{S::Switch, 1000}, {S::Message, 1100, false}, {S::Move, 1100, false}, {S::Poll, 1200},
          {S::Poll, 1499}, {S::Poll, 1500}, {S::Poll, 1600}, {S::Poll, 5000}},
         {0, 0, 0, -1, 0, 0},
         1},
        {"focus moved away without a message: the window system is believed",
         {{S::Switch, 1000}, {S::Move, 1100, false}, {S::Poll, 1600}},
         {-1},
         1},
        {"focus stays: nothing",
         {{S::Switch, 1000}, {S::Poll, 1200}, {S::Poll, 1600}, {S::Poll, 1700}},
         {0, 0, 0},
         1},
        {"moved away and back in the settle time: nothing",
         {{S::Switch, 1000}, {S::Message, 1100, false}, {S::Move, 1100, false},
          {S::Message, 1300, true}, {S::Move, 1300, true}, {S::Poll, 1600}},
         {0, 0, 0},
         1},
        {"the switch's own lost-and-gained pair",
         {{S::Switch, 1000}, {S::Message, 1010, false}, {S::Message, 1020, true},
          {S::Poll, 1600}},
         {0, 0, 0},
         1},
        {"focus back in the settle time after a real loss: one gain after it",
         {{S::Message, 500, false}, {S::Move, 500, false}, {S::Switch, 1000},
          {S::Message, 1100, true}, {S::Move, 1100, true}, {S::Poll, 1600}},
         {1, 0, 1},
         1},
        {"no window holds the focus: what the game was told stands",
         {{S::Switch, 1000}, {S::Move, 1100, std::nullopt}, {S::Poll, 1600}, {S::Poll, 1700}},
         {0, 0},
         1},
        {"a second switch in the settle time starts it again",
         {{S::Switch, 1000}, {S::Switch, 1400}, {S::Move, 1450, false}, {S::Poll, 1600},
          {S::Poll, 1900}},
         {0, -1},
         1},
        {"outside the settle time messages pass",
         {{S::Switch, 1000}, {S::Poll, 1500}, {S::Message, 2000, false}, {S::Move, 2000, false},
          {S::Poll, 2100}},
         {0, 1, 0},
         1},
        {"a clock that wraps around",
         {{S::Switch, 0xFFFFFF00u}, {S::Message, 0x50, false}, {S::Move, 0x50, false},
          {S::Poll, 0x60}, {S::Poll, 0x200}},
         {0, 0, -1},
         1},
        {"no switch yet: messages pass, polls neither ask nor say anything",
         {{S::Message, 10, false}, {S::Move, 10, false}, {S::Poll, 20}, {S::Poll, 30}},
         {1, 0, 0},
         0},
    };
    for (const Case& c : cases) {
        platform::FocusSettle settle;
        std::optional<bool> real = true;  // the game's window starts with the focus
        int asked = 0;
        // Counts each question and returns whatever the latest Move left, so a Move with no focus
        // makes the answer an empty optional.
        const platform::FocusSettle::RealFocus ask = [&] {
            ++asked;
            return real;
        };
        std::vector<int> heard;
        for (const Step& s : c.steps) {
            switch (s.kind) {
                case S::Switch: settle.ModeSwitched(s.atMs); break;
                case S::Message:
                    // value() throws bad_optional_access on an empty focus, so every scripted
                    // Message must carry a direction.
                    heard.push_back(settle.Deliver(s.focus.value(), s.atMs) ? 1 : 0);
                    break;
                case S::Move: real = s.focus; break;
                case S::Poll: heard.push_back(settle.Check(s.atMs, ask)); break;
            }
        }
        EXPECT_EQ(heard, c.heard) << c.what;
        EXPECT_EQ(asked, c.asked) << c.what;
    }
}

}  // namespace
