/*
 * Sets up and tears down a game controller for the tests. The constructor fills the in-memory pack
 * with images at the header's sizes and writes a two-picture catalogue. Make builds the controller
 * and makes it the process-wide one, and the destructor frees it along with everything the loader
 * made. Step, ClickAt, Tap and PressCtrlQ drive the controller one update pass at a time, and each
 * pass ends with EndFrame. The controller is reachable through both the global puzzle pointer and
 * ctl, so Make and the destructor compare the two before freeing, so that no object is deleted
 * twice.
 */
#include "controller_fixture.h"

#include <filesystem>
#include <fstream>

#include "config/resource_values.h"
#include "engine/input_state.h"
#include "engine/sound.h"
#include "game/faq_screen.h"
#include "game/frame_choise_group.h"
#include "game/game_globals.h"
#include "game/play_panel.h"
#include "game/puzzle_book.h"
#include "game/puzzle_quests.h"
#include "game/puzzle_savepanel.h"
#include "game/puzzle_setup_screen.h"
#include "players/lider_board.h"
#include "players/profile.h"
#include "players/puzzle_options_game.h"
#include "players/score_board.h"
#include "players/trophy_panel.h"
#include "widgets/button.h"
#include "widgets/button_act.h"
#include "widgets/cursor.h"
#include "widgets/font.h"
#include "widgets/particles.h"
#include "widgets/sprite.h"

namespace controller_test {

namespace fs = std::filesystem;

namespace {

// Everything the controller owns, screens and board first, then the menu.
void FreeController(GAME::PUZZLE* c) {
    delete c->board;
    delete c->saveQuest;
    delete c->quitQuest;
    delete c->faq;
    delete c->setup;
    delete c->savePanel;
    delete c->playPanel;
    delete c->options;
    delete c->leaders;
    delete c->scores;
    delete c->trophies;
    delete c->settingsSlot;
    delete c->book;
    for (FRAME_CHOISE_GROUP* g : c->groups) delete g;
    for (JSPRITE* s : {c->bottomPanel, c->table, c->border, c->leftCorner, c->rightCorner}) delete s;
    delete c->changePlayer;
    delete c->topPanel;
    for (BUTTONACT* b : {c->bSettings, c->bScores, c->bPlay, c->bChange, c->bExit, c->bTrophies, c->bLeaders})
        delete b;
    delete c->sparkle;
    delete c->burst;
    delete c->profile;
    // The controller's own storage goes last, after every member above has been read through it.
    delete c;
}

}  // namespace

void FreeLoadedObjects() {
    // The controller is freed only when one is set. The global is then cleared, so a later Make or
    // destructor finds nothing to free.
    if (puzzle) FreeController(puzzle);
    puzzle = nullptr;
    for (JSPRITE* s : {shadowSplain, whiteSplain, sprRotPzl, sprNotRotPzl, sprInfoBack, blackTranslucent}) delete s;
    delete Mouse;
    for (VUZ::JFONT* f : {loadingFont, comix, big, expenseFont}) delete f;
    // Each table entry points at a slot holding a sound; the sound in the slot is deleted, not the
    // entry.
    for (const GAME::SOUND_SLOT& s : GAME::kSoundTable) delete *s.slot;
    // The globals are reset only after their objects are freed; resetting them first would lose
    // the pointers this function deletes.
    GAME::ClearGameGlobalsForTests();
}

ControllerTest::ControllerTest() {
    // Each test starts from reset globals and a false settingsOffRan, so state left by an earlier
    // test in the same process does not carry over.
    GAME::ClearGameGlobalsForTests();
    GAME::PUZZLE::settingsOffRan = false;
    // Every pack name points at the same file, so the one written pack serves each loader that
    // opens a named pack.
    for (const char** name : {&C_NAME_PACK_LEVEL, &C_NAME_PACK_EFFECTS, &C_NAME_PACK_POCKET, &C_NAME_PACK_TROFEI,
                              &C_NAME_PACK_FONTS, &C_NAME_PACK_MUSIC}) {
        *name = "pack.zip";
    }
    for (const char* b : {chBUTTONDOOR, chBUTTONFRAME, chBUTTONHELP, chBUTTONFLY, chBUTTONSORT, chBUTTONMAG,
                          chBUTTONBORDER, chBUTTONSETTINGS, chMAIN_MENU_DWN_PANELKA_TOP, chBUTTONTROP,
                          chMAIN_MENU_DWN_PANELKA_SCORE, chMAIN_MENU_DWN_PANELKA_PLAY, chMAIN_MENU_DWN_PANELKA_CUT,
                          chMAIN_MENU_DWN_PANELKA_EXIT, chMAIN_MENU_DWN_PANELKA_OPTIONS, chBUTTONMINUS,
                          chBUTTONPLUS}) {
        // Every tool and menu-button image gets the same kToolW x kToolH size, so one set of
        // numbers covers their frame layout.
        pack[b] = flow_test::PngBytes(kToolW, kToolH);
    }
    pack[chGAME_PLAY_PANEL] = flow_test::PngBytes(kPanelW, kPanelH);
    pack[chPTNS_GM_SLIDER] = flow_test::PngBytes(kSliderW, kSliderH);
    pack[chPTNS_GM_CHBOX_ROT] = flow_test::PngBytes(40, 20);
    pack[chROTATION_TEXT] = flow_test::PngBytes(60, 20);
    pack[chMAIN_MENU_UP_PANELKA] = flow_test::PngBytes(600, 80);
    pack[chMAIN_MENU_DWN_PANELKA] = flow_test::PngBytes(800, 100);
    pack[chMAIN_MENU_BORDER] = flow_test::PngBytes(16, 64);
    pack[chCHANGE_PLAYER] = flow_test::PngBytes(200, 50);
    pack[chMAIN_MENU_LEFT_CORNER] = flow_test::PngBytes(200, 300);
    pack[chMAIN_MENU_RIGHT_CORNER] = flow_test::PngBytes(200, 300);
    // Two unrotated pictures by default; a test that needs rotation or another count calls
    // WriteCatalogue again, which rewrites both the catalogue and the pack.
    WriteCatalogue(2);
}

ControllerTest::~ControllerTest() {
    // The controller lives for the whole run in the game; here it goes with
    // its test, and with it everything it owns.
    if (ctl && ctl != puzzle) FreeController(ctl);
    FreeLoadedObjects();
}

void ControllerTest::WriteCatalogue(int puzzles, bool rot) {
    // Written to the working directory, replacing any earlier catalogue.
    std::ofstream out("pzls.xml");
    out << "<?xml version=\"1.0\"?>\n<pzls>\n<pack>\n";
    for (int i = 1; i <= puzzles; ++i) {
        // Picture i gets a full image pI.png and a thumbnail tI.png at a quarter of the width and
        // height: 100 x 75 for 400 x 300.
        const std::string p = "p" + std::to_string(i) + ".png", t = "t" + std::to_string(i) + ".png";
        pack[p] = flow_test::PngBytes(kPictureW, kPictureH, 0xFF336699);
        pack[t] = flow_test::PngBytes(kPictureW / 4, kPictureH / 4, 0xFF336699);
        // Every entry gets amount 12; rot is written as 1 or 0 from the argument.
        out << "<puzzle adrFm=\"" << p << "\" adrSm=\"" << t << "\" amount=\"12\" rot=\"" << (rot ? 1 : 0)
            << "\"/>\n";
    }
    out << "</pack>\n</pzls>\n";
    // The pack is written after the new images are added, so it holds them along with the fixed
    // images from the constructor.
    WritePack();
}

GAME::PUZZLE* ControllerTest::Make() {
    // Built again within a test: the earlier controller goes first.
    if (ctl) {
        // Clearing puzzle first keeps FreeLoadedObjects from freeing this same controller again
        // later.
        if (puzzle == ctl) puzzle = nullptr;
        FreeController(ctl);
    }
    ctl = new GAME::PUZZLE();
    puzzle = ctl;
    // The player plays 1024 x 768 in a window (the fake desktop is larger).
    ctl->profile->GetSettings()->screen = 786432;
    ctl->profile->GetSettings()->Full = 0;
    return ctl;
}

void ControllerTest::Step() {
    ctl->Update(0, 0.0f);
    EndFrame();
}

void ControllerTest::ClickAt(int x, int y) {
    MoveTo(x, y);
    LeftDown();
    Step();
    LeftUp();
    Step();
}

void ControllerTest::Tap(int vk) {
    KeyDown(vk);
    Step();
    KeyUp(vk);
    Step();
}

void ControllerTest::StartPlay() {
    // The help pop-up is deleted and nulled as soon as StartNow returns, so the test's next passes
    // reach the board with no pop-up in the way.
    ctl->StartNow();
    if (ctl->faq) {
        delete ctl->faq;
        ctl->faq = nullptr;
    }
}

void ControllerTest::SaveAPuzzleAndOpenTheSavedGames() {
    StartPlay();
    Step();
    // The board gets one connection before it is saved; the questions tests show that with regCg 0
    // the save question writes no game.
    ctl->board->regCg = 1;
    ASSERT_TRUE(ctl->board->SavePuzzleState(PlayerDir().c_str(), ctl->screenCode));
    // The board is dropped and the saves are reloaded before the page opens, so the page lists the
    // file just written.
    ctl->DropBoard();
    ctl->ReloadSaves();
    ctl->ActivateButton(GAME::kSavedGamesPage);
    ASSERT_EQ(ctl->page, GAME::kSavedGamesPage);
}

SCRIPTED_BOARD* ControllerTest::ScriptBoard() {
    SCRIPTED_BOARD* b = new SCRIPTED_BOARD();
    // With a board present, its grid size and picture name carry over before it is deleted;
    // without one, the scripted board keeps its defaults. Either way the controller then owns b
    // and frees it with the rest.
    if (ctl->board) {
        b->cols = ctl->board->cols;
        b->rows = ctl->board->rows;
        b->smallPicName = ctl->board->smallPicName;
        delete ctl->board;
    }
    ctl->board = b;
    return b;
}

std::string ControllerTest::PlayerDir() { return ctl->profile->GetPlayerDir(); }

int ControllerTest::SavedGames() {
    int n = 0;
    std::error_code ec;
    // With the error_code overload, a missing folder yields a count of 0 instead of an exception.
    for (const auto& e : fs::directory_iterator(PlayerDir(), ec))
        if (e.path().extension() == ".pzl") ++n;
    return n;
}

void ControllerTest::PressCtrlQ() {
    constexpr int kCtrl = 17, kQ = 81;  // virtual-key codes
    KeyDown(kCtrl);
    KeyDown(kQ);
    Step();
    KeyUp(kQ);
    // No Step follows the key releases, so the controller sees them only on the caller's next
    // pass.
    KeyUp(kCtrl);
}

void ControllerTest::MakeWithoutSavedGames(int mode) {
    Make();
    Step();
    // This overload throws if the player's folder cannot be opened, which SavedGames avoids.
    for (const auto& e : fs::directory_iterator(PlayerDir()))
        if (e.path().extension() == ".pzl") fs::remove(e.path());
    // Mode 0 needs nothing further, since the new controller is left in the menu.
    if (mode == GAME::PUZZLE::MODE_SETUP) ctl->SetPzlOpt();
    if (mode == GAME::PUZZLE::MODE_PLAY) {
        StartPlay();
        Step();
    }
}

}  // namespace controller_test
