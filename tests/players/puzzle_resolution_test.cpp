// The video-mode chooser: which sizes each desktop offers, the record written
// as boxes are ticked, restoring on Cancel / Esc, OK with and without a
// change, and the timed confirmation (keep, cancel, running out).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "players/apply_resolution.h"
#include "players/chebox_text.h"
#include "players/player_profile.h"
#include "players/puzzle_resolution.h"
#include "screens_fixture.h"
#include "support/draw_log.h"
#include "widgets/button_act.h"
#include "widgets/button_map4.h"

namespace screens_test {
namespace {

using GAME::PUZZLE_RESOLUTION;

// A desktop size and whether the chooser should offer the XGA, Mac Air and Full HD boxes on it. A
// box appears only when both desktop sides are larger than its size: 1024x768, 1280x768 and
// 1024x1024 offer no XGA box, while 1025x769 does.
struct DesktopCase {
    const char* name;
    int w, h;
    bool xga, macAir, fullHd;
};

// The same rule holds at each step. By the case names, 1440x900 is exactly Mac Air and 1920x1080
// exactly Full HD, so each of those is offered only from one pixel larger on both sides. Only the
// 2560x1440 case offers all three boxes.
const DesktopCase kDesktops[] = {
    {"ExactlyXga", 1024, 768, false, false, false},
    {"WiderOnly", 1280, 768, false, false, false},
    {"TallerOnly", 1024, 1024, false, false, false},
    {"JustAboveXga", 1025, 769, true, false, false},
    {"ExactlyMacAir", 1440, 900, true, false, false},
    {"JustAboveMacAir", 1441, 901, true, true, false},
    {"ExactlyFullHd", 1920, 1080, true, true, false},
    {"Qhd", 2560, 1440, true, true, true},
};

// gtest finds PrintTo by argument lookup, so a failing case is printed by its name instead of as
// raw bytes.
void PrintTo(const DesktopCase& c, std::ostream* os) { *os << c.name; }

class ModesOffered : public ScreensTest, public ::testing::WithParamInterface<DesktopCase> {};

// The record holds screen 0 with Full 1, and the message at the check below treats that as the
// desktop's own mode, so the system box must start ticked.
TEST_P(ModesOffered, OnlySizesStrictlySmallerThanTheDesktopPlusTheDesktopItself) {
    const DesktopCase& c = GetParam();
    Restart(c.w, c.h);
    GAME::PUZZLE_PLAYER_PROFILE rec;
    rec.screen = 0;
    rec.Full = 1;
    PUZZLE_RESOLUTION chooser(font(), &rec);
    EXPECT_EQ(chooser.SizeBox(PUZZLE_RESOLUTION::BOX_XGA) != nullptr, c.xga);
    EXPECT_EQ(chooser.SizeBox(PUZZLE_RESOLUTION::BOX_MAC_AIR) != nullptr, c.macAir);
    EXPECT_EQ(chooser.SizeBox(PUZZLE_RESOLUTION::BOX_FULL_HD) != nullptr, c.fullHd);
    ASSERT_NE(chooser.SystemBox(), nullptr);
    EXPECT_TRUE(chooser.SystemBox()->Ticked()) << "the desktop's own size is the record's mode";
    const std::string size = "(" + std::to_string(c.w) + "x" + std::to_string(c.h) + ")";
    // The system box's label carries the desktop size on a line of its own, for example
    // "\n(2560x1440)".
    EXPECT_NE(chooser.SystemBox()->label.find("\n" + size), std::string::npos);
}

// The name generator makes each case's name the test's suffix, so a failure names the desktop.
INSTANTIATE_TEST_SUITE_P(Desktops, ModesOffered, ::testing::ValuesIn(kDesktops),
                         [](const auto& info) { return std::string(info.param.name); });

// A 2560x1440 desktop offers all three size boxes. The record starts at XGA windowed, with a music
// volume that lets a test notice writes outside screen and Full.
class Chooser : public ScreensTest {
protected:
    Chooser() {
        Restart(2560, 1440);
        rec.screen = GAME::SCREEN_MODE_XGA;
        rec.Full = 0;
        rec.fMusicVolume = 0.7f;
    }
    // The time step passed is always 0.0f; the confirmation countdown below still advances through
    // engine().SetDt.
    int Update(PUZZLE_RESOLUTION& c) { return c.Update(0, 0.0f); }
    // One pass with the button down, which is what check boxes react to; the result is that of
    // this pass.
    int PressBox(PUZZLE_RESOLUTION& c, GAME::CHEBOX_TEXT* box) {
        return Press(box->pos.x, box->pos.y, [&] { return Update(c); });
    }
    // OK is clicked over two passes, and callers read .second, the result of the release pass.
    std::pair<int, int> ClickOk(PUZZLE_RESOLUTION& c) {
        return Click(static_cast<int>(c.ok->pos.x), static_cast<int>(c.ok->pos.y), [&] { return Update(c); });
    }
    // Which of XGA, Mac Air, Full HD, system are ticked, as "1000" and so on.
    static std::string Ticks(const PUZZLE_RESOLUTION& c) {
        std::string s;
        for (int i = 0; i < PUZZLE_RESOLUTION::SIZE_BOXES; ++i)
            s += c.SizeBox(i) && c.SizeBox(i)->Ticked() ? '1' : '0';
        s += c.SystemBox()->Ticked() ? '1' : '0';
        return s;
    }
    // The chooser edits this record through a pointer, so the record must outlive each chooser
    // made from it.
    GAME::PUZZLE_PLAYER_PROFILE rec;
};

TEST_F(Chooser, OpensShowingTheRecordsMode) {
    PUZZLE_RESOLUTION c(font(), &rec);
    EXPECT_EQ(Ticks(c), "1000");
    EXPECT_FALSE(c.FullScreenBox()->Ticked());
    EXPECT_EQ(c.Confirmation(), nullptr);
}

// 1440x900 does not offer the Full HD box, so a stored Full HD mode opens with every box clear.
TEST_F(Chooser, StoredSizeThatIsNotOfferedTicksNoSizeBox) {
    Restart(1440, 900);
    rec.screen = GAME::SCREEN_MODE_FULL_HD;
    PUZZLE_RESOLUTION c(font(), &rec);
    EXPECT_EQ(Ticks(c), "0000");
}

TEST_F(Chooser, TickingBoxesWritesTheModeIntoTheRecordAtOnce) {
    PUZZLE_RESOLUTION c(font(), &rec);
    // The press returns 0, yet the mode is already in the record before any OK.
    EXPECT_EQ(PressBox(c, c.SizeBox(PUZZLE_RESOLUTION::BOX_MAC_AIR)), 0);
    EXPECT_EQ(rec.screen, GAME::SCREEN_MODE_MAC_AIR);
    EXPECT_EQ(Ticks(c), "0100");
    // A press on the ticked box leaves it ticked.
    PressBox(c, c.SizeBox(PUZZLE_RESOLUTION::BOX_MAC_AIR));
    EXPECT_EQ(Ticks(c), "0100");
    EXPECT_EQ(rec.screen, GAME::SCREEN_MODE_MAC_AIR);

    // The desktop's own size is always full screen, and the box is locked.
    PressBox(c, c.SystemBox());
    EXPECT_EQ(Ticks(c), "0001");
    EXPECT_EQ(rec.screen, GAME::SCREEN_MODE_DESKTOP);
    EXPECT_EQ(rec.Full, 1);
    EXPECT_TRUE(c.FullScreenBox()->Ticked());
    // Pressing the locked full-screen box returns 0 instead of RES_FULL_TOGGLED, and Full stays 1.
    EXPECT_EQ(PressBox(c, c.FullScreenBox()), 0);
    EXPECT_TRUE(c.FullScreenBox()->Ticked());
    EXPECT_EQ(rec.Full, 1);

    PressBox(c, c.SizeBox(PUZZLE_RESOLUTION::BOX_FULL_HD));
    EXPECT_EQ(rec.screen, GAME::SCREEN_MODE_FULL_HD);
    EXPECT_EQ(Ticks(c), "0010");
    // Once the desktop mode is left the box is unlocked again: the press turns Full from 1 to 0
    // and reports the toggle.
    EXPECT_EQ(PressBox(c, c.FullScreenBox()), PUZZLE_RESOLUTION::RES_FULL_TOGGLED);
    EXPECT_EQ(rec.Full, 0);
    EXPECT_FLOAT_EQ(rec.fMusicVolume, 0.7f) << "only screen and Full are edited";
}

TEST_F(Chooser, CancelAndEscapeRestoreThePreviousMode) {
    for (const bool useEscape : {false, true}) {
        SCOPED_TRACE(useEscape ? "Esc" : "Cancel");
        // The record is reset on each pass because the previous chooser wrote Full HD full screen
        // into it.
        rec.screen = GAME::SCREEN_MODE_XGA;
        rec.Full = 0;
        PUZZLE_RESOLUTION c(font(), &rec);
        PressBox(c, c.SizeBox(PUZZLE_RESOLUTION::BOX_FULL_HD));
        EXPECT_EQ(PressBox(c, c.FullScreenBox()), PUZZLE_RESOLUTION::RES_FULL_TOGGLED);
        EXPECT_EQ(rec.Full, 1);
        int r = 0;
        if (useEscape)
            r = Key(27, [&] { return Update(c); });
        else
            r = Click(static_cast<int>(c.cancel->pos.x), static_cast<int>(c.cancel->pos.y), [&] { return Update(c); })
                    .second;
        // Either way the chooser closes and puts back the XGA windowed mode it opened with,
        // undoing both writes.
        EXPECT_EQ(r, PUZZLE_RESOLUTION::RES_CLOSE);
        EXPECT_EQ(rec.screen, GAME::SCREEN_MODE_XGA);
        EXPECT_EQ(rec.Full, 0);
    }
}

TEST_F(Chooser, OkOrEnterWithoutAChangeClosesWithoutConfirmation) {
    PUZZLE_RESOLUTION c(font(), &rec);
    EXPECT_EQ(ClickOk(c).second, PUZZLE_RESOLUTION::RES_OK_UNCHANGED);
    EXPECT_EQ(c.Confirmation(), nullptr);
    // Ticking away and back again is no change either.
    PressBox(c, c.SizeBox(PUZZLE_RESOLUTION::BOX_MAC_AIR));
    PressBox(c, c.SizeBox(PUZZLE_RESOLUTION::BOX_XGA));
    EXPECT_EQ(Key(13, [&] { return Update(c); }), PUZZLE_RESOLUTION::RES_OK_UNCHANGED);
    EXPECT_EQ(c.Confirmation(), nullptr);
}

TEST_F(Chooser, ConfirmationRunningOutRestoresThePreviousModeAndAsksToApplyIt) {
    PUZZLE_RESOLUTION c(font(), &rec);
    PressBox(c, c.SizeBox(PUZZLE_RESOLUTION::BOX_MAC_AIR));
    PressBox(c, c.FullScreenBox());
    // Mac Air plus full screen differs from XGA windowed, so Enter returns RES_APPLY and opens the
    // confirmation at 15 s, the fixture's C_TIME_FOR_RESET_VIDEO_MODE.
    EXPECT_EQ(Key(13, [&] { return Update(c); }), PUZZLE_RESOLUTION::RES_APPLY);
    ASSERT_NE(c.Confirmation(), nullptr);
    EXPECT_EQ(c.Confirmation()->ShownSeconds(), 15);
    EXPECT_EQ(rec.screen, GAME::SCREEN_MODE_MAC_AIR) << "the new mode stays while it is confirmed";
    EXPECT_EQ(rec.Full, 1);

    engine().SetDt(1.0f);
    // With 1 s per frame the display reads 15 - s after s frames, so 14 frames leave 1 s.
    for (int s = 1; s < 15; ++s) {
        ASSERT_EQ(Frame([&] { return Update(c); }), 0) << "after " << s << " s";
        EXPECT_EQ(c.Confirmation()->ShownSeconds(), 15 - s);
    }
    // Keys do not answer the confirmation: Esc in its last second neither
    // cancels it nor restores the previous mode.
    engine().SetDt(0.25f);
    EXPECT_EQ(Key(27, [&] { return Update(c); }), 0);
    ASSERT_NE(c.Confirmation(), nullptr);
    EXPECT_EQ(rec.screen, GAME::SCREEN_MODE_MAC_AIR);
    EXPECT_EQ(rec.Full, 1);
    // The 0.25 s Esc frame left 0.75 s, so this 1 s frame runs the time out. RES_APPLY asks the
    // caller to apply the restored XGA windowed mode.
    engine().SetDt(1.0f);
    EXPECT_EQ(Frame([&] { return Update(c); }), PUZZLE_RESOLUTION::RES_APPLY);
    EXPECT_EQ(c.Confirmation(), nullptr);
    EXPECT_EQ(rec.screen, GAME::SCREEN_MODE_XGA);
    EXPECT_EQ(rec.Full, 0);
    EXPECT_EQ(Ticks(c), "1000");
    EXPECT_FALSE(c.FullScreenBox()->Ticked());
    // The chooser is still open and choosing again.
    EXPECT_EQ(ClickOk(c).second, PUZZLE_RESOLUTION::RES_OK_UNCHANGED);
}

TEST_F(Chooser, ConfirmationKeepOrCancel) {
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "keep" : "cancel");
        rec.screen = GAME::SCREEN_MODE_XGA;
        rec.Full = 0;
        PUZZLE_RESOLUTION c(font(), &rec);
        // The system box sets desktop full screen, which differs from XGA windowed, so OK asks for
        // confirmation.
        PressBox(c, c.SystemBox());
        EXPECT_EQ(ClickOk(c).second, PUZZLE_RESOLUTION::RES_APPLY);
        ASSERT_NE(c.Confirmation(), nullptr);
        EXPECT_EQ(Key(13, [&] { return Update(c); }), 0) << "Enter does not answer the confirmation";
        EXPECT_EQ(Key(27, [&] { return Update(c); }), 0) << "nor does Esc";
        JBUTTONMAP4* b = keep ? c.Confirmation()->ok : c.Confirmation()->cancel;
        const int r = Click(static_cast<int>(b->pos.x), static_cast<int>(b->pos.y), [&] { return Update(c); }).second;
        // Keeping the new mode closes the chooser. Cancelling restores the old mode and returns
        // RES_APPLY so the caller switches back, as the timeout does.
        if (keep) {
            EXPECT_EQ(r, PUZZLE_RESOLUTION::RES_CLOSE);
            EXPECT_EQ(rec.screen, GAME::SCREEN_MODE_DESKTOP);
            EXPECT_EQ(rec.Full, 1);
        } else {
            EXPECT_EQ(r, PUZZLE_RESOLUTION::RES_APPLY);
            EXPECT_EQ(rec.screen, GAME::SCREEN_MODE_XGA);
            EXPECT_EQ(rec.Full, 0);
        }
        EXPECT_EQ(c.Confirmation(), nullptr);
    }
}

// While the confirmation is open only its own OK and Cancel are shown: the
// chooser's pair, which takes no input then, is not drawn under it.
TEST_F(Chooser, OnlyTheConfirmationsButtonsAreDrawnWhileItIsOpen) {
    PUZZLE_RESOLUTION c(font(), &rec);
    // Counts quads whose centre, taken from opposite corners 0 and 2, lies within 1 px of the
    // sprite's pos. This matches only sprites drawn centred on pos.
    auto drawnAt = [&](const JSPRITE* b) {
        int n = 0;
        for (const platform::DrawCall& d : testsupport::Quads(engine().draws())) {
            const float x = 0.5f * (d.vertices[0].x + d.vertices[2].x);
            const float y = 0.5f * (d.vertices[0].y + d.vertices[2].y);
            if (std::abs(x - b->pos.x) < 1.0f && std::abs(y - b->pos.y) < 1.0f) ++n;
        }
        return n;
    };
    engine().ClearDraws();
    c.Render(0);
    EXPECT_GT(drawnAt(c.ok), 0) << "choosing: the chooser's OK";
    EXPECT_GT(drawnAt(c.cancel), 0) << "choosing: the chooser's Cancel";

    PressBox(c, c.SizeBox(PUZZLE_RESOLUTION::BOX_MAC_AIR));
    ASSERT_EQ(ClickOk(c).second, PUZZLE_RESOLUTION::RES_APPLY);
    ASSERT_NE(c.Confirmation(), nullptr);
    engine().ClearDraws();
    c.Render(0);
    EXPECT_EQ(drawnAt(c.ok), 0) << "confirming: no second OK";
    EXPECT_EQ(drawnAt(c.cancel), 0) << "confirming: no second Cancel";
    EXPECT_GT(drawnAt(c.Confirmation()->ok), 0);
    EXPECT_GT(drawnAt(c.Confirmation()->cancel), 0);
}

// Presses and OK must still run with no record to write into, and OK still reports RES_APPLY.
TEST_F(Chooser, WithoutARecordNothingIsWrittenThroughNull) {
    PUZZLE_RESOLUTION c(font(), nullptr);
    PressBox(c, c.SizeBox(PUZZLE_RESOLUTION::BOX_MAC_AIR));
    PressBox(c, c.SystemBox());
    EXPECT_EQ(ClickOk(c).second, PUZZLE_RESOLUTION::RES_APPLY);
}

}  // namespace
}  // namespace screens_test
