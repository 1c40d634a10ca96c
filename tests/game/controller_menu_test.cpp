// The game controller: the menu's buttons, boards, top panel and player
// dialog.
#include <gtest/gtest.h>

#include <algorithm>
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

// Each case builds a new controller and clicks one bottom-row button at y 718, with x taken from
// the layout test below. opened checks all three boards, since only one button is clicked per
// case.
TEST_F(ControllerTest, MenuBoardButtonsOpenTheirBoardsUnlessDisabledOrSwitchedOff) {
    struct Case {
        const char* name;
        int x;
        bool trophiesEnabled;
        bool opens;
    };
    // TROFEI_ENABLE is process-wide, so its value is kept here and put back after the loop for
    // later tests.
    const bool saved = TROFEI_ENABLE;
    for (const Case& c : {Case{"leaders", 441, true, true}, Case{"trophies", 409, true, true},
                          Case{"trophies switched off", 409, false, false},
                          Case{"scores without a finished puzzle", 473, true, false}}) {
        SCOPED_TRACE(c.name);
        TROFEI_ENABLE = c.trophiesEnabled;
        Make();
        Step();
        ClickAt(c.x, 718);
        const bool opened = ctl->leaders || ctl->trophies || ctl->scores;
        EXPECT_EQ(opened, c.opens);
        if (!c.trophiesEnabled) {
            // Neither polled nor drawn.
            Game->SetPostRnd(&PostRndr);
            engine.ClearDraws();
            engine.StepFrame();
            const auto drawn = DrawnTextures();
            EXPECT_EQ(std::count(drawn.begin(), drawn.end(), ctl->bTrophies->GetTexture()), 0);
            EXPECT_GT(std::count(drawn.begin(), drawn.end(), ctl->bLeaders->GetTexture()), 0);
        }
    }
    TROFEI_ENABLE = saved;
}

TEST_F(ControllerTest, TheLeaderBoardListsTotalsBeyondTheIntRangeWhole) {
    const std::string game = std::string(std::getenv("XDG_DATA_HOME")) + "/Test Company/Test Game/";
    // 0x80000000 is one past the int maximum and 0xFFFFFFFF is the uint32_t maximum; read as int,
    // both would turn negative and sort below Low.
    const std::pair<const char*, uint32_t> players[] = {{"Half", 0x80000000u}, {"Max", 0xFFFFFFFFu}, {"Low", 7u}};
    for (const auto& [name, total] : players) {
        fs::create_directories(game + name);
        GAME::PUZZLE_PLAYER_PROFILE record;
        record.TotalScore = total;
        // Only the first 76 bytes of the record are written as each player's set.bin, straight
        // into the folders the leader board scans.
        ASSERT_EQ(VUZ::ifile.SaveData((game + name + "/set.bin").c_str(), &record, 76), 0);
    }
    Make();
    Step();
    ctl->OnOffLiders();
    ASSERT_NE(ctl->leaders, nullptr);
    const std::vector<GAME::LIDER_OPT>& rows = ctl->leaders->Entries();
    ASSERT_GE(rows.size(), 3u);
    // Rows come highest score first, with the totals kept whole as 64-bit values.
    EXPECT_EQ(rows[0].name, "Max");
    EXPECT_EQ(rows[0].score, 4294967295LL);
    EXPECT_EQ(rows[1].name, "Half");
    EXPECT_EQ(rows[1].score, 2147483648LL);
    EXPECT_EQ(rows[2].name, "Low");
    EXPECT_EQ(rows[2].score, 7);
}

TEST_F(ControllerTest, WhileThePlayerDialogIsOpenTheMenuDoesNotReact) {
    Make();
    Step();
    // AddProfile opens the player dialog. Esc then raises no quit question and Enter starts no
    // game, so the menu stays as it was.
    ctl->profile->AddProfile();
    Tap(kEsc);
    EXPECT_EQ(ctl->quitQuest, nullptr);
    Tap(kEnter);
    EXPECT_EQ(ctl->mode, GAME::PUZZLE::MODE_MENU);
    EXPECT_EQ(ctl->board, nullptr);
}

TEST_F(ControllerTest, TheTopPanelAndTheChoosePlayerPlateOpenThePlayerDialog) {
    // Top panel 600 x 80 at (512, 40); the plate 200 x 50 at (872, 90).
    const struct {
        const char* what;
        int x, y;
        bool opens;
    } cases[] = {
        {"top panel", 300, 40, true},
        {"plate only", 900, 105, true},
        {"panel and plate", 800, 75, true},
        {"table", 300, 300, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Make();
        Step();
        ClickAt(c.x, c.y);
        // GetManager is non-null only while the player dialog is open.
        EXPECT_EQ(ctl->profile->GetManager() != nullptr, c.opens);
    }
}

TEST_F(ControllerTest, MenuButtonsAreLaidOutByTheirFactors) {
    Make();
    Step();
    const struct {
        BUTTONACT* b;
        int x;
    } row[] = {{ctl->bSettings, 582}, {ctl->bScores, 473}, {ctl->bPlay, 512}, {ctl->bChange, 550},
               {ctl->bExit, 614},     {ctl->bTrophies, 409}, {ctl->bLeaders, 441}};
    for (const auto& r : row) {
        EXPECT_EQ(r.b->pos.x, static_cast<float>(r.x));
        EXPECT_EQ(r.b->pos.y, 718.0f);
    }
    EXPECT_FALSE(ctl->bScores->enabled);  // no finished puzzle yet
}

}  // namespace
}  // namespace controller_test
