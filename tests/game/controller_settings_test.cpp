// The game controller: the first frame applies and saves the settings
// record; the settings codes, the cursor preview and the in-game options.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <utility>
#include <vector>

#include "board/puzzle_pieces_system.h"
#include "config/resource_values.h"
#include "controller_fixture.h"
#include "controller_test_helpers.h"
#include "engine/engine_globals.h"
#include "engine/game.h"
#include "game/faq_screen.h"
#include "game/finished_puzzle_file.h"
#include "game/game_callbacks.h"
#include "game/game_globals.h"
#include "game/play_panel.h"
#include "game/puzzle_catalogue.h"
#include "game/puzzle_quests.h"
#include "game/puzzle_savepanel.h"
#include "game/puzzle_setup_screen.h"
#include "platform/fakes/fake_window.h"
#include "platform/fakes/recording_gpu.h"
#include "platform/sdl/sdl_keys.h"
#include "players/lider_board.h"
#include "players/profile.h"
#include "players/puzzle_settings.h"
#include "support/temp_folder.h"
#include "widgets/button_act.h"
#include "widgets/button_check.h"
#include "widgets/cursor.h"
#include "widgets/particles.h"
#include "widgets/slider.h"

namespace controller_test {
namespace {

// A screen in the settings slot that reports queued codes and remembers the
// arguments of its updates.
class SCRIPTED_SLOT : public JSPRITE {
public:
    explicit SCRIPTED_SLOT(std::deque<int> c, std::vector<int>* seen) : codes(std::move(c)), seen(seen) {}
    int Update(int a, float) override {
        seen->push_back(a);
        if (codes.empty()) return 0;
        const int c = codes.front();
        codes.pop_front();
        return c;
    }
    int Render(int) override { return 0; }
    std::deque<int> codes;
    std::vector<int>* seen;
};

TEST_F(ControllerTest, FirstFrameAppliesTheRecordTwiceSavesItAndShowsPackPageOne) {
    Make();
    ASSERT_NE(ctl->settingsSlot, nullptr);  // the placeholder
    EXPECT_EQ(ctl->mode, GAME::PUZZLE::MODE_MENU);
    fs::remove(PlayerDir() + "set.bin");

    testing::internal::CaptureStdout();
    Step();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Count(out, "PUZZLE::SetPrefences()"), 2);
    EXPECT_EQ(ctl->settingsSlot, nullptr);
    EXPECT_TRUE(fs::exists(PlayerDir() + "set.bin"));
    EXPECT_EQ(ctl->page, 1);
    EXPECT_EQ(ctl->W, 1024);
    EXPECT_EQ(ctl->H, 768);
    EXPECT_EQ(GAME::PUZZLE_PACK_COUNT, 1);
    // The click burst is fed only by clicks; the trail keeps at most 40.
    EXPECT_EQ(ctl->burst->sys.maxCount, 0);
    EXPECT_EQ(ctl->sparkle->sys.maxCount, 40);

    // Later closings of settings apply the record once.
    ctl->settingsSlot = new GAME::PUZZLE_FAKE();
    testing::internal::CaptureStdout();
    Step();
    EXPECT_EQ(Count(testing::internal::GetCapturedStdout(), "PUZZLE::SetPrefences()"), 1);
}

TEST_F(ControllerTest, SettingsCodesApplyAndSaveTheWholeRecord) {
    Make();
    Step();
    GAME::PUZZLE_PLAYER_PROFILE* r = ctl->profile->GetSettings();

    // OK: the record's video mode, volumes and cursor are applied and saved.
    std::vector<int> seen;
    r->screen = 1296000;
    r->Full = 0;
    r->Cursor = 0;
    ctl->settingsSlot = new SCRIPTED_SLOT({1}, &seen);
    Step();
    EXPECT_EQ(ctl->settingsSlot, nullptr);
    EXPECT_EQ(Game->GetScreenWidth(), 1440);
    EXPECT_EQ(Game->GetScreenHeight(), 900);
    EXPECT_EQ(ctl->W, 1440);
    EXPECT_EQ(ctl->screenCode, 1296000);
    {
        GAME::PROFILE reread(nullptr);
        EXPECT_EQ(reread.GetSettings()->Cursor, 0);
    }

    // -15: the record is applied, then the screen lays itself out once with 15,
    // and it stays open.
    seen.clear();
    r->screen = 786432;
    ctl->settingsSlot = new SCRIPTED_SLOT({-15}, &seen);
    Step();
    ASSERT_NE(ctl->settingsSlot, nullptr);
    EXPECT_EQ(seen, (std::vector<int>{0, 15}));
    EXPECT_EQ(Game->GetScreenWidth(), 1024);

    // Nothing else in the menu reacts while the slot is open: Esc opens no question.
    static_cast<SCRIPTED_SLOT*>(ctl->settingsSlot)->codes = {0};
    KeyDown(kEsc);
    Step();
    KeyUp(kEsc);
    EXPECT_EQ(ctl->quitQuest, nullptr);
}

TEST_F(ControllerTest, TheCursorBoxOfTheSettingsScreenPreviewsTheCursorAtOnce) {
    Mouse = new JMOUSEB("cursor.png");
    Make();
    Step();
    ctl->profile->GetSettings()->Cursor = 1;
    ctl->SetPrefences();
    EXPECT_EQ(Mouse->GetColor(), 0xFFFFFFFFul);
    ctl->SetMainOptions();
    auto* settings = dynamic_cast<GAME::PUZZLE_SETTINGS*>(ctl->settingsSlot);
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->GetCursorState());
    MoveTo(static_cast<int>(settings->cursorBox->pos.x), static_cast<int>(settings->cursorBox->pos.y));
    LeftDown();
    Step();
    LeftUp();
    Step();
    ASSERT_FALSE(settings->GetCursorState());
    EXPECT_EQ(Mouse->GetColor(), 0ul);                   // the game's cursor hidden at once
    EXPECT_EQ(ctl->profile->GetSettings()->Cursor, 1);  // the record only changes on OK
    delete Mouse;
    Mouse = nullptr;
}

TEST_F(ControllerTest, InGameOptionsNeverChangeTheVideoModeDuringPlay) {
    Make();
    Step();
    StartPlay();
    ASSERT_EQ(ctl->mode, GAME::PUZZLE::MODE_PLAY);
    ctl->profile->GetSettings()->screen = 2073600;
    ctl->SetPrefences();
    EXPECT_EQ(Game->GetScreenWidth(), 1024);

    // Closing the in-game options applies the record in play: the board takes
    // the record's colour, the video mode stays.
    Step();  // the board cuts
    ASSERT_NE(ctl->board->backSprite, nullptr);
    ctl->LevelOptOnOff();
    ASSERT_NE(ctl->options, nullptr);
    ctl->profile->GetSettings()->Color = static_cast<int>(0xFF123456u);
    Tap(kEsc);
    EXPECT_EQ(ctl->options, nullptr);
    EXPECT_EQ(ctl->mode, GAME::PUZZLE::MODE_PLAY);
    EXPECT_EQ(ctl->board->backSprite->GetColor(), 0xFF123456ul);
    EXPECT_EQ(Game->GetScreenWidth(), 1024);
}

}  // namespace
}  // namespace controller_test
