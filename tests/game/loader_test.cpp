// The loader and the game callbacks: what the loader makes, in which order,
// with which loading percentages, and what the callbacks do with it.
#include <gtest/gtest.h>

#include <vector>

#include "board/board_shared.h"
#include "config/resource_values.h"
#include "controller_fixture.h"
#include "engine/engine_globals.h"
#include "engine/game.h"
#include "game/flow_shared.h"
#include "game/game_callbacks.h"
#include "game/game_globals.h"
#include "game/loading_screen.h"
#include "players/screens_shared.h"
#include "platform/clock.h"
#include "platform/threading.h"
#include "support/wait_until.h"
#include "support/wav_maker.h"
#include "support/zip_pack_maker.h"
#include "engine/sound.h"
#include "widgets/cursor.h"

namespace controller_test {
namespace {

std::vector<int>* gPercents = nullptr;
// Whether the loading screen could draw its percentage when it first showed.
bool gLoadingFontSharedAt5 = false;

// Stands in for the main loop's loading pass: the splash images are over as
// soon as the loader waits for them.
void RecordPercent(int p) {
    gPercents->push_back(p);
    if (p == 5) gLoadingFontSharedAt5 = loadingFont && GAME::flowShared.loadingFont == loadingFont;
    if (p == 12 && loading) loading->splashTime = -1.0f;
}

class LoaderTest : public ControllerTest {
protected:
    LoaderTest() {
        gPercents = &percents;
        gLoadingFontSharedAt5 = false;
        GAME::loaderPercentProbe = &RecordPercent;
        C_NAME_PACK_MUSIC = "no-music.zip";
    }
    ~LoaderTest() override {
        GAME::loaderPercentProbe = nullptr;
        gPercents = nullptr;
    }
    // Runs the loader as the engine would, on this thread; its traces.
    std::string Load() {
        Game->loadingState = 2;
        testing::internal::CaptureStdout();
        Initgoizflhgz(nullptr);
        return testing::internal::GetCapturedStdout();
    }
    std::vector<int> percents;
};

TEST_F(LoaderTest, MakesEverythingInOrderWithItsPercentagesAndEndsLoading) {
    const std::string out = Load();
    EXPECT_EQ(percents, (std::vector<int>{5, 12, 21, 38, 42, 54, 66, 79, 93, 99, 100}));
    // The loading screen has its font from the moment it is shown.
    EXPECT_TRUE(gLoadingFontSharedAt5);

    const char* steps[] = {"Initialising game",
                           "loading = new GAME::LOADING_SCREEN;",
                           "JGAMENAME->SetLoadingScreen(loading);",
                           "shadowSplain=new JSPRITE(chQShadow);",
                           "whiteSplain=new JSPRITE(chWhitePlain);",
                           "JINTEX lTex = JINNAME->TextureCreate(8,8);",
                           "new JSPRITE(chROT_YES);",
                           "new JSPRITE(chROT_NO);",
                           "new JSPRITE(lTex);",
                           "Sound ini...",
                           "DATA/music/game_01.ogg not load",
                           "DATA/music/tools_off.ogg not load",
                           "PUZZLE()",
                           "===============Puzzle init ok!===========",
                           "Init Complete"};
    size_t at = 0;
    for (const char* s : steps) {
        const size_t found = out.find(std::string(s) + "\n", at);
        ASSERT_NE(found, std::string::npos) << s;
        at = found;
    }

    // Loading is over: no loading screen, loading state 0.
    EXPECT_EQ(Game->loadingState.load(), 0);
    EXPECT_EQ(Game->loadingScreen, nullptr);
    EXPECT_EQ(loading, nullptr);
    ASSERT_NE(puzzle, nullptr);
    ASSERT_NE(Mouse, nullptr);
    for (JSPRITE* s : {shadowSplain, whiteSplain, sprRotPzl, sprNotRotPzl, sprInfoBack, blackTranslucent})
        EXPECT_NE(s, nullptr);
    for (VUZ::JFONT* f : {loadingFont, comix, big, expenseFont}) EXPECT_NE(f, nullptr);
    EXPECT_FLOAT_EQ(whiteSplain->scale.x, 1.1f);

    // The shared tables borrow what the loader made.
    EXPECT_EQ(GAME::screensShared.comix, comix);
    EXPECT_EQ(GAME::screensShared.blackTranslucent, blackTranslucent);
    EXPECT_EQ(GAME::flowShared.sprInfoBack, sprInfoBack);
    EXPECT_EQ(GAME::flowShared.loadingFont, loadingFont);
    EXPECT_EQ(GAME::boardShared.expenseFont, expenseFont);
    EXPECT_EQ(GAME::boardShared.blackTranslucent, blackTranslucent);
}

// Every entry of the three shared tables is filled from what the loader made.
TEST_F(LoaderTest, TheSharedTablesAreFilledEntirely) {
    // Stand-ins that are never used: only their addresses are handed on.
    static char stand[64];
    int next = 0;
    auto fake = [&]() { return static_cast<void*>(&stand[next++]); };
    for (VUZ::JFONT** f : {&loadingFont, &comix, &big, &expenseFont}) *f = static_cast<VUZ::JFONT*>(fake());
    for (JSPRITE** sp : {&shadowSplain, &whiteSplain, &sprRotPzl, &sprNotRotPzl, &sprInfoBack, &blackTranslucent})
        *sp = static_cast<JSPRITE*>(fake());
    for (const GAME::SOUND_SLOT& s : GAME::kSoundTable) *s.slot = static_cast<VUZ::ST_A*>(fake());
    GAME::ShareLoadedObjects();

    auto allSet = [](const void* table, size_t bytes) {
        const void* const* entry = static_cast<const void* const*>(table);
        for (size_t i = 0; i < bytes / sizeof(void*); ++i)
            if (!entry[i]) return false;
        return true;
    };
    static_assert(sizeof(GAME::FLOW_SHARED) % sizeof(void*) == 0);
    static_assert(sizeof(GAME::SCREENS_SHARED) % sizeof(void*) == 0);
    static_assert(sizeof(GAME::BOARD_SHARED) % sizeof(void*) == 0);
    EXPECT_TRUE(allSet(&GAME::flowShared, sizeof GAME::flowShared));
    EXPECT_TRUE(allSet(&GAME::screensShared, sizeof GAME::screensShared));
    EXPECT_TRUE(allSet(&GAME::boardShared, sizeof GAME::boardShared));
    GAME::ClearGameGlobalsForTests();
}

TEST_F(LoaderTest, WithoutAMusicPackEverySoundIsMissingAndTheGameRunsSilent) {
    const std::string out = Load();
    int lines = 0;
    for (const GAME::SOUND_SLOT& s : GAME::kSoundTable) {
        EXPECT_EQ(*s.slot, nullptr) << s.message;
        if (out.find(std::string(s.message) + "\n") != std::string::npos) ++lines;
    }
    EXPECT_EQ(lines, 27);
    // The game's frame runs with them missing.
    EXPECT_EQ(Updatenjlkxfdg(), 0);
    KillFocus();
    FocusG();
    EXPECT_EQ(puzzle->settingsSlot, nullptr);
}

TEST_F(LoaderTest, TheLoaderWaitsForTheSplashImagesWhileTheMainLoopDrawsThem) {
    // Without the stand-in the loader runs on its own thread and only the
    // loading pass runs the splash time down.
    GAME::loaderPercentProbe = [](int p) { gPercents->push_back(p); };
    Game->SetIni(&Initgoizflhgz);
    Game->loadingState = 2;
    const int finished = GAME::LoadersFinished();
    ASSERT_TRUE(platform::StartThread(&Initgoizflhgz, nullptr));
    for (int pass = 0; pass < 200000 && Game->loadingState > 0; ++pass) {
        Game->Loading(1);
        platform::SleepMs(1);
    }
    ASSERT_EQ(Game->loadingState.load(), 0);
    // The loader ends soon after leaving the loading state.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return GAME::LoadersFinished() != finished; }))
        << "the loader thread did not end";
    EXPECT_EQ(percents, (std::vector<int>{5, 12, 21, 38, 42, 54, 66, 79, 93, 99, 100}));
    ASSERT_NE(puzzle, nullptr);
}

// The main loop as the game runs it while loading, with the focus taken away
// and given back on every pass: the focus handlers reach the music loops
// while the loader makes them, and once the loading state drops the game
// passes use what the loader made without taking the lock. Built with
// ThreadSanitizer, this reports any of it that is not ordered; here the loops
// come out whole.
TEST_F(LoaderTest, FocusChangesWhileLoadingReachOnlyFinishedMusicLoops) {
    const std::string wav = testsupport::MakeWav(4096, 7);
    ASSERT_TRUE(testpacks::MakePack("music.zip", {{chSND_BACK_1, wav}, {chSND_BACK_2, wav}}));
    C_NAME_PACK_MUSIC = "music.zip";
    GAME::loaderPercentProbe = [](int p) { gPercents->push_back(p); };
    Game->SetIni(&Initgoizflhgz);
    Game->SetUpd(&Updatenjlkxfdg);
    Game->SetKillFocusFunc(&KillFocus);
    Game->SetSetFocusFunc(&FocusG);
    Game->loadingState = 2;
    const int finished = GAME::LoadersFinished();
    ASSERT_TRUE(platform::StartThread(&Initgoizflhgz, nullptr));
    int gamePasses = 0;
    for (int pass = 0; pass < 200000 && gamePasses < 5; ++pass) {
        Game->SetState(VUZ::JENUM::STATE_FOCUS_LOST);
        Game->SetState(VUZ::JENUM::STATE_FOCUS_REGAINED);
        if (Game->loadingState.load(std::memory_order_acquire) > 0) {
            Game->Loading(1);
        } else {
            Game->Update();
            Game->Render();
            ++gamePasses;
        }
        platform::SleepMs(1);
    }
    ASSERT_EQ(gamePasses, 5);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return GAME::LoadersFinished() != finished; }))
        << "the loader thread did not end";
    ASSERT_NE(eBack1, nullptr);
    ASSERT_NE(eBack2, nullptr);
    EXPECT_TRUE(eBack1->Loaded());
    EXPECT_EQ(eBack1->Loops(), -1);
    EXPECT_EQ(eBack2->Loops(), -1);
    EXPECT_GE(eBack1->Channel(), 0);  // the menu music was started
    EXPECT_EQ(percents, (std::vector<int>{5, 12, 21, 38, 42, 54, 66, 79, 93, 99, 100}));
}

TEST_F(LoaderTest, TheOverlayDrawsTheCursorLast) {
    Load();
    Game->SetRnd(&Renderjbxoig);
    Game->SetPostRnd(&PostRndr);
    Updatenjlkxfdg();
    engine.ClearDraws();
    engine.StepFrame();
    ASSERT_FALSE(engine.draws().empty());
    EXPECT_EQ(engine.draws().back().texture, Mouse->GetTexture());
}

}  // namespace
}  // namespace controller_test
