// The key events SDL's X connection read, and the one each SDL key event came
// from: SDL hands them on in the order read, but drops some on the way.
#include "platform/logic/key_events_read.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::KeyEventsRead;
using platform::XKeyEvent;

// One step: an event SDL's connection read ("+38@100": a press of code 38 at
// 100 ms, "-38@101": its release, "other": an event of another kind), or an
// SDL key event ("sdl +38"), or the end of a pump ("end").
struct Step {
    std::string what;
    std::string want = "";  // "sdl" and "end": "@<ms> [passed over ...]"
};

std::string Shown(const std::vector<XKeyEvent>& events) {
    std::string s;
    for (const XKeyEvent& e : events)
        s += std::string(" ") + (e.down ? "+" : "-") + std::to_string(e.code) + "@" + std::to_string(e.serverMs) +
             (e.repeatPair ? " (pair)" : "");
    return s;
}

std::vector<std::string> Played(const std::vector<Step>& steps, std::vector<std::string>* want) {
    KeyEventsRead read;
    std::vector<std::string> got;
    for (const Step& s : steps) {
        if (s.what == "other") {
            read.ReadOther();
        } else if (s.what == "end") {
            got.push_back("over" + Shown(read.PassedOver()));
            want->push_back(s.want);
        } else if (s.what.rfind("sdl ", 0) == 0) {
            const KeyEventsRead::Match m = read.Sdl(s.what[4] == '+', std::stoi(s.what.substr(5)));
            got.push_back((m.serverMs ? "@" + std::to_string(*m.serverMs) : std::string("@none")) +
                          (m.passedOver.empty() ? "" : " over" + Shown(m.passedOver)));
            want->push_back(s.want);
        } else {
            const size_t at = s.what.find('@');
            read.Read(s.what[0] == '+', std::stoi(s.what.substr(1, at - 1)),
                      static_cast<uint32_t>(std::stoul(s.what.substr(at + 1))));
        }
    }
    return got;
}

TEST(KeyEventsRead, EachSdlKeyEventComesFromTheEventItWasRead) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"a and b, each handed on",
         {{"+38@100"}, {"-38@140"}, {"+56@180"}, {"other"}, {"-56@220"},
          {"sdl +38", "@100"}, {"sdl -38", "@140"}, {"sdl +56", "@180"}, {"sdl -56", "@220"}, {"end", "over"}}},
        {"aa from a tool at once: SDL drops the first release and the second press as the key's repeat",
         {{"+38@100"}, {"-38@100"}, {"+38@101"}, {"-38@101"}, {"+56@102"}, {"-56@102"},
          {"sdl +38", "@100"}, {"sdl -38", "@101 over -38@100 +38@101 (pair)"}, {"sdl +56", "@102"},
          {"sdl -56", "@102"}}},
        {"the same, with another event read between the release and the press: no repeat for SDL",
         {{"+38@100"}, {"-38@100"}, {"other"}, {"+38@101"}, {"-38@101"},
          {"sdl +38", "@100"}, {"sdl -38", "@100"}, {"sdl +38", "@101"}, {"sdl -38", "@101"}}},
        {"a press 2 ms after the release is no repeat",
         {{"+38@100"}, {"-38@100"}, {"+38@102"}, {"-38@103"},
          {"sdl +38", "@100"}, {"sdl -38", "@100"}, {"sdl +38", "@102"}, {"sdl -38", "@103"}}},
        {"a release and a press of another code at once",
         {{"+38@100"}, {"-38@100"}, {"+56@100"}, {"sdl +38", "@100"}, {"sdl -38", "@100"}, {"sdl +56", "@100"}}},
        {"a press its input method took, and a release SDL dropped",
         {{"+8@100"}, {"-8@140"}, {"+8@180"}, {"-8@220"}, {"+56@300"},
          {"sdl -8", "@140 over +8@100"}, {"sdl +56", "@300 over +8@180 -8@220"}}},
        {"passed over at the end of a pump",
         {{"+8@100"}, {"-8@140"}, {"other"}, {"end", "over +8@100 -8@140"}, {"end", "over"}}},
        {"an SDL key event of no event read (read before the log began)",
         {{"+56@100"}, {"sdl -38", "@none"}, {"sdl +56", "@100"}}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> want;
        const std::vector<std::string> got = Played(c.steps, &want);
        EXPECT_EQ(got, want) << c.name;
    }
}

// 111 keys typed while the game stood still: SDL reads them all in one pump,
// each matched to its own event.
TEST(KeyEventsRead, ManyEventsReadAtOnceAreMatchedInOrder) {
    KeyEventsRead read;
    for (uint32_t i = 0; i < 111; ++i) {
        read.Read(true, 10 + static_cast<int>(i % 40), 1000 + 10 * i);
        read.Read(false, 10 + static_cast<int>(i % 40), 1005 + 10 * i);
    }
    for (uint32_t i = 0; i < 111; ++i) {
        const KeyEventsRead::Match down = read.Sdl(true, 10 + static_cast<int>(i % 40));
        const KeyEventsRead::Match up = read.Sdl(false, 10 + static_cast<int>(i % 40));
        ASSERT_EQ(down.serverMs, std::optional<uint32_t>(1000 + 10 * i)) << i;
        ASSERT_EQ(up.serverMs, std::optional<uint32_t>(1005 + 10 * i)) << i;
        EXPECT_TRUE(down.passedOver.empty() && up.passedOver.empty()) << i;
    }
    EXPECT_TRUE(read.PassedOver().empty());
}

}  // namespace
