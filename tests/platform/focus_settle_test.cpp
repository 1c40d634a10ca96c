#include "platform/focus_settle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A script of what happens to the window, and what the game hears of it.
struct Step {
    enum Kind { Switch, Message, Poll } kind;
    uint32_t atMs;
    bool focus;  // Message: gained; Poll: the window's real focus
};

TEST(FocusSettle, AFocusChangeLostInTheSettleTimeIsToldOnceAfterIt) {
    using S = Step;
    const struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<int> heard;  // per Message: 1 delivered / 0 dropped; per Poll: +1, -1 or 0
    } cases[] = {
        {"focus lost in the settle time",
         {{S::Switch, 1000, false}, {S::Message, 1100, false}, {S::Poll, 1200, false},
          {S::Poll, 1500, false}, {S::Poll, 1600, false}},
         {0, 0, -1, 0}},
        {"the switch's own lost-and-gained pair",
         {{S::Switch, 1000, false}, {S::Message, 1010, false}, {S::Message, 1020, true},
          {S::Poll, 1600, true}},
         {0, 0, 0}},
        {"focus back in the settle time after a real loss",
         {{S::Message, 500, false}, {S::Switch, 1000, false}, {S::Message, 1100, true},
          {S::Poll, 1600, true}},
         {1, 0, 1}},
        {"outside the settle time messages pass",
         {{S::Switch, 1000, false}, {S::Poll, 1500, true}, {S::Message, 2000, false},
          {S::Poll, 2100, false}},
         {0, 1, 0}},
        {"a clock that wraps around",
         {{S::Switch, 0xFFFFFF00u, false}, {S::Message, 0x50, false}, {S::Poll, 0x200, false}},
         {0, -1}},
        {"no switch yet: messages pass, polls say nothing",
         {{S::Message, 10, false}, {S::Poll, 20, true}},
         {1, 0}},
    };
    for (const Case& c : cases) {
        platform::FocusSettle settle;
        std::vector<int> heard;
        for (const Step& s : c.steps) {
            switch (s.kind) {
                case S::Switch: settle.ModeSwitched(s.atMs); break;
                case S::Message: heard.push_back(settle.Deliver(s.focus, s.atMs) ? 1 : 0); break;
                case S::Poll: heard.push_back(settle.Check(s.focus, s.atMs)); break;
            }
        }
        EXPECT_EQ(heard, c.heard) << c.what;
    }
}

}  // namespace
