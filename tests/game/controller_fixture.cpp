#include "controller_fixture.h"

#include <filesystem>
#include <fstream>

#include "config/resource_values.h"
#include "engine/input_state.h"
#include "game/faq_screen.h"
#include "game/game_globals.h"
#include "players/profile.h"

namespace controller_test {

namespace fs = std::filesystem;

ControllerTest::ControllerTest() {
    GAME::ClearGameGlobalsForTests();
    GAME::PUZZLE::settingsOffRan = false;
    for (const char** name : {&C_NAME_PACK_LEVEL, &C_NAME_PACK_EFFECTS, &C_NAME_PACK_POCKET, &C_NAME_PACK_TROFEI,
                              &C_NAME_PACK_FONTS, &C_NAME_PACK_MUSIC}) {
        *name = "pack.zip";
    }
    for (const char* b : {chBUTTONDOOR, chBUTTONFRAME, chBUTTONHELP, chBUTTONFLY, chBUTTONSORT, chBUTTONMAG,
                          chBUTTONBORDER, chBUTTONSETTINGS, chMAIN_MENU_DWN_PANELKA_TOP, chBUTTONTROP,
                          chMAIN_MENU_DWN_PANELKA_SCORE, chMAIN_MENU_DWN_PANELKA_PLAY, chMAIN_MENU_DWN_PANELKA_CUT,
                          chMAIN_MENU_DWN_PANELKA_EXIT, chMAIN_MENU_DWN_PANELKA_OPTIONS, chBUTTONMINUS,
                          chBUTTONPLUS}) {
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
    WriteCatalogue(2);
}

ControllerTest::~ControllerTest() {
    // The controller lives for the whole run in the game; here it goes with
    // its test (what it owns stays allocated, as in the game).
    GAME::ClearGameGlobalsForTests();
}

void ControllerTest::WriteCatalogue(int puzzles, bool rot) {
    std::ofstream out("pzls.xml");
    out << "<?xml version=\"1.0\"?>\n<pzls>\n<pack>\n";
    for (int i = 1; i <= puzzles; ++i) {
        const std::string p = "p" + std::to_string(i) + ".png", t = "t" + std::to_string(i) + ".png";
        pack[p] = flow_test::PngBytes(kPictureW, kPictureH, 0xFF336699);
        pack[t] = flow_test::PngBytes(kPictureW / 4, kPictureH / 4, 0xFF336699);
        out << "<puzzle adrFm=\"" << p << "\" adrSm=\"" << t << "\" amount=\"12\" rot=\"" << (rot ? 1 : 0)
            << "\"/>\n";
    }
    out << "</pack>\n</pzls>\n";
    WritePack();
}

GAME::PUZZLE* ControllerTest::Make() {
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
    ctl->StartNow();
    if (ctl->faq) {
        delete ctl->faq;
        ctl->faq = nullptr;
    }
}

SCRIPTED_BOARD* ControllerTest::ScriptBoard() {
    SCRIPTED_BOARD* b = new SCRIPTED_BOARD();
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
    for (const auto& e : fs::directory_iterator(PlayerDir(), ec))
        if (e.path().extension() == ".pzl") ++n;
    return n;
}

}  // namespace controller_test
