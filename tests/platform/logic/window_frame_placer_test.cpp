// Where the game's window goes once the window manager has framed it.
#include "platform/logic/window_frame_placer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <random>
#include <ostream>
#include <vector>

namespace platform {
void PrintTo(const ScreenPoint& p, std::ostream* out) { *out << p.x << "," << p.y; }
}  // namespace platform

namespace {

using platform::FrameExtents;
using platform::ScreenPoint;
using platform::ScreenRect;
using platform::WindowFramePlacer;
using Place = WindowFramePlacer::Place;

// The window with its frame is centred: its corner moves right by half of
// the frame's left less its right, and down by half of its top less its
// bottom (a title bar).
TEST(CentredWithFrame, CentresTheFramedWindowOnTheArea) {
    const struct Case {
        const char* what;
        ScreenRect area;
        FrameExtents frame;
        ScreenPoint window;
    } cases[] = {
        {"no frame (a bare X server)", {0, 0, 1920, 1080}, {}, {448, 156}},
        {"a title bar and thin sides", {0, 0, 1920, 1080}, {1, 1, 20, 1}, {448, 165}},
        {"uneven sides", {0, 0, 1920, 1080}, {4, 0, 37, 1}, {450, 174}},
        {"the right one of two monitors", {1920, 0, 1920, 1080}, {2, 2, 29, 2}, {2368, 169}},
        {"the framed window larger than the monitor: the frame's corner stays on it",
         {0, 0, 1024, 768}, {2, 2, 29, 2}, {2, 29}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::CentredWithFrame(c.area, 1024, 768, c.frame), c.window) << c.what;
}

// A window manager reached through its own rules: the frame's corner goes
// to `asked` plus a shift of the manager's own (twm puts the frame's inside
// there, not its outer corner), and the frame is told once the window is
// framed.
struct Manager {
    FrameExtents frame;
    ScreenPoint shift;
    ScreenPoint At(ScreenPoint asked) const {
        return {asked.x + shift.x + frame.left, asked.y + shift.y + frame.top};
    }
};

// Runs the placer for `ms`, the manager answering every move at once; the
// moves it was sent.
std::vector<ScreenPoint> Answered(WindowFramePlacer& p, const Manager& m, ScreenPoint& window,
                             int64_t from, int64_t ms) {
    std::vector<ScreenPoint> moves;
    for (int64_t t = from; t < from + ms; t += 10)
        if (const std::optional<ScreenPoint> move = p.Check(t, m.frame, window)) {
            moves.push_back(*move);
            window = m.At(*move);
        }
    return moves;
}

TEST(WindowFramePlacer, MovesTheWindowWhereItBelongsWhateverTheManagersRule) {
    const ScreenRect area{0, 0, 1920, 1080};
    const struct Case {
        const char* what;
        Place place;
        FrameExtents assumed;  // what the mode set took the frame for
        Manager manager;
        ScreenPoint wanted;
        size_t moves;
    } cases[] = {
        {"centred, the frame known", Place::Centred, {1, 1, 20, 1}, {{1, 1, 20, 1}, {}}, {448, 165}, 0},
        {"centred, the frame first seen", Place::Centred, {}, {{1, 1, 20, 1}, {}}, {448, 165}, 1},
        {"centred, a manager that reads a move its own way", Place::Centred, {},
         {{2, 2, 29, 2}, {2, 2}}, {448, 169}, 2},
        {"at the corner, the frame kept on the screen by the manager", Place::AtTheCorner, {},
         {{2, 2, 29, 2}, {2, 2}}, {0, 0}, 2},
        {"at the corner, the frame dropped", Place::AtTheCorner, {}, {{}, {}}, {0, 0}, 0},
        {"at the corner again, the frame known, a manager that reads a move its own way",
         Place::AtTheCorner, {2, 2, 29, 2}, {{2, 2, 29, 2}, {2, 2}}, {0, 0}, 1},
    };
    for (const Case& c : cases) {
        WindowFramePlacer p;
        ScreenPoint asked = c.place == Place::AtTheCorner
                                ? ScreenPoint{-c.assumed.left, -c.assumed.top}
                                : platform::CentredWithFrame(area, 1024, 768, c.assumed);
        if (c.place == Place::Centred) asked = {asked.x - c.assumed.left, asked.y - c.assumed.top};
        p.ModeSet(0, area, 1024, 768, c.place, asked, c.assumed);
        ScreenPoint window = c.manager.At(asked);
        const std::vector<ScreenPoint> moves = Answered(p, c.manager, window, 0, 5000);
        EXPECT_EQ(window, c.wanted) << c.what;
        EXPECT_EQ(moves.size(), c.moves) << c.what;
        EXPECT_FALSE(p.Due(5000)) << c.what << ": still looked after once settled";
    }
}

// Until the manager has framed the window nothing is moved; a manager held
// up is sent one move, not one at every check; a player's own move once
// the window has settled stays.
TEST(WindowFramePlacer, WaitsForTheManagerAndLeavesThePlayersMoveAlone) {
    const ScreenRect area{0, 0, 1920, 1080};
    const FrameExtents frame{1, 1, 20, 1};
    WindowFramePlacer p;
    p.ModeSet(0, area, 1024, 768, Place::Centred, {448, 156}, {});
    // Not framed yet (or a manager without frames that tells nothing).
    for (int64_t t = 0; t < 3000; t += 10)
        EXPECT_FALSE(p.Check(t, std::nullopt, {448, 156}).has_value()) << "at " << t;
    EXPECT_TRUE(p.Due(3000));
    // Framed, but held up: it does not answer the move.
    int sent = 0;
    for (int64_t t = 3000; t < 13000; t += 10)
        if (p.Check(t, frame, {449, 176})) ++sent;
    EXPECT_EQ(sent, 1);
    // Let go: it moved the window where it was asked.
    EXPECT_FALSE(p.Check(13000, frame, {448, 165}).has_value());
    EXPECT_FALSE(p.Check(13500, frame, {448, 165}).has_value());
    EXPECT_FALSE(p.Check(14100, frame, {448, 165}).has_value());
    EXPECT_FALSE(p.Due(14200)) << "settled";
    EXPECT_FALSE(p.Check(14200, frame, {100, 100}).has_value()) << "the player's move";
}

// A window that never lands where it belongs (a manager that keeps it in
// its own place) is moved a few times only, and looked after for a while
// only.
TEST(WindowFramePlacer, GivesUpOnAManagerThatKeepsItsOwnPlace) {
    const FrameExtents frame{1, 1, 20, 1};
    WindowFramePlacer p;
    p.ModeSet(0, {0, 0, 1920, 1080}, 1024, 768, Place::Centred, {448, 156}, {});
    int sent = 0;
    int64_t t = 0;
    for (; t < WindowFramePlacer::kLookAfterMs + 1000; t += 10)
        if (p.Check(t, frame, {10 + static_cast<int>(t / 500) % 2, 10})) ++sent;
    EXPECT_EQ(sent, WindowFramePlacer::kMostMoves);
    EXPECT_FALSE(p.Due(t));
}

}  // namespace

namespace {

// What X tells at one check: where the window lies, or nothing (not shown,
// not framed).
struct Look {
    std::optional<ScreenPoint> window;
};

// The frame's corners asked, the placer handed one look every 100 ms.
std::vector<ScreenPoint> MovesFor(WindowFramePlacer& p, const FrameExtents& frame,
                                  const std::vector<Look>& looks, int64_t from = 0) {
    std::vector<ScreenPoint> moves;
    int64_t t = from;
    for (const Look& look : looks) {
        const std::optional<FrameExtents> shown =
            look.window ? std::optional<FrameExtents>(frame) : std::nullopt;
        if (const std::optional<ScreenPoint> move = p.Check(t, shown, look.window.value_or(ScreenPoint{})))
            moves.push_back(*move);
        t += WindowFramePlacer::kCheckMs;
    }
    return moves;
}

// The window manager moves the window on its own for a while: openbox
// slides the frame away when it iconifies a window (the game iconifies
// itself when the focus leaves full screen, and the focus may leave at once
// after a switch), and puts back a place of its own on leaving full screen.
// Places seen in passing are not chased, and the window is never sent far
// off: the game's window once landed 690 px above the screen so.
TEST(WindowFramePlacer, PlacesTheManagerPassesThroughAreNotChased) {
    const ScreenRect area{0, 0, 1920, 1080};
    const FrameExtents frame{1, 1, 20, 1};
    const ScreenPoint wanted{448, 165};
    const std::optional<ScreenPoint> hidden;
    const struct Case {
        const char* what;
        std::vector<Look> looks;
        std::vector<ScreenPoint> moves;
    } cases[] = {
        {"iconified after it settled (openbox's slide, then not shown), restored",
         {{wanted}, {wanted}, {wanted}, {{{822, 1385}}}, {{{619, 1940}}}, {{{-15, -297}}}, {hidden},
          {hidden}, {hidden}, {wanted}, {wanted}},
         {}},
        {"a place of the manager's own for one check, then where it was asked",
         {{{{0, 0}}}, {{{449, 176}}}, {{{449, 176}}}, {wanted}, {wanted}},
         {{447, 145}}},
        {"iconified before it settled: the place is judged after the restore",
         {{{{449, 176}}}, {{{900, 1200}}}, {hidden}, {hidden}, {{{449, 176}}}, {{{449, 176}}}, {wanted},
          {wanted}},
         {{447, 145}}},
    };
    for (const Case& c : cases) {
        WindowFramePlacer p;
        p.ModeSet(0, area, 1024, 768, Place::Centred, {448, 156}, frame);
        const std::vector<ScreenPoint> moves = MovesFor(p, frame, c.looks);
        EXPECT_EQ(moves, c.moves) << c.what;
    }
}

// However the manager answers (held up mid-slide, a place of its own that
// stays, a window dragged about), the placer asks for a corner within the
// frame's size of where the frame belongs, and a few times at most.
TEST(WindowFramePlacer, NeverAsksForACornerFurtherOffThanTheFramesSize) {
    const ScreenRect area{0, 0, 1920, 1080};
    const struct Case {
        const char* what;
        Place place;
        FrameExtents frame;
    } cases[] = {
        {"centred, a title bar", Place::Centred, {1, 1, 20, 1}},
        {"centred, thick sides", Place::Centred, {4, 4, 29, 4}},
        {"at the corner, the frame kept", Place::AtTheCorner, {2, 2, 29, 2}},
        {"at the corner, no frame", Place::AtTheCorner, {}},
    };
    std::mt19937 random(40);
    std::uniform_int_distribution<int> far(-3000, 3000), stay(1, 6), shown(0, 9);
    for (const Case& c : cases) {
        WindowFramePlacer probe;
        probe.ModeSet(0, area, 1024, 768, c.place, {}, c.frame);
        const ScreenPoint wanted = probe.Wanted(c.frame);
        const ScreenPoint byGravity{wanted.x - c.frame.left, wanted.y - c.frame.top};
        for (int run = 0; run < 200; ++run) {
            // Places held for a few checks each, some of them not shown.
            std::vector<Look> looks;
            while (looks.size() < 300) {
                const Look look{shown(random) == 0 ? std::nullopt
                                                   : std::optional<ScreenPoint>({far(random), far(random)})};
                looks.insert(looks.end(), stay(random), look);
            }
            WindowFramePlacer p;
            p.ModeSet(0, area, 1024, 768, c.place, byGravity, c.frame);
            const std::vector<ScreenPoint> moves = MovesFor(p, c.frame, looks);
            EXPECT_LE(moves.size(), static_cast<size_t>(WindowFramePlacer::kMostMoves)) << c.what;
            for (const ScreenPoint& m : moves) {
                EXPECT_LE(std::abs(m.x - byGravity.x), c.frame.left + c.frame.right) << c.what;
                EXPECT_LE(std::abs(m.y - byGravity.y), c.frame.top + c.frame.bottom) << c.what;
            }
            if (HasFailure()) return;
        }
    }
}

}  // namespace
