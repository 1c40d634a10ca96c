#include "game/game_callbacks.h"

#include <atomic>
#include <cstdio>

#include "board/board_shared.h"
#include "config/edition.h"
#include "config/load_config.h"
#include "config/resource_values.h"
#include "engine/engine_globals.h"
#include "engine/file_system.h"
#include "engine/game.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "engine/sound.h"
#include "game/frame_info.h"
#include "game/game_globals.h"
#include "game/loading_screen.h"
#include "game/puzzle.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "widgets/cursor.h"
#include "widgets/font.h"
#include "widgets/particles.h"
#include "widgets/raster_tools.h"
#include "widgets/sprite.h"

namespace GAME {
void (*loaderPercentProbe)(int percent) = nullptr;

namespace {
std::atomic<int> loadersFinished{0};
}  // namespace

int LoadersFinished() { return loadersFinished.load(); }
}  // namespace GAME

namespace {

void Lock() { cs.Enter(); }
void Unlock() { cs.Leave(); }

void Select(const char* pack, const char* pass) {
    VUZ::ifile.ZipSetCurrentPack(pack);
    VUZ::ifile.ZipSetCurrentPass(pass);
}

void ClearPack() { VUZ::ifile.ZipClearSelection(); }

// Sets the loading percentage; the caller holds the lock.
void Percent(int p) {
    if (loading) loading->percent = p;
    if (GAME::loaderPercentProbe) GAME::loaderPercentProbe(p);
}

void LockedPercent(int p) {
    Lock();
    Percent(p);
    Unlock();
}

void Sleep100() { platform::SleepMs(100); }

}  // namespace

void Initgoizflhgz(void*) {
    using GAME::Trace;
    VUZ::ST_GAME* game = Game;
    VUZ::JINGFX* gfx = game ? game->GetGfx() : nullptr;

    // 1. The loading font.
    Trace("Initialising game");
    Select(C_NAME_PACK_FONTS, C_PAS_FONTS);
    Lock();
    loadingFont = new VUZ::JFONT(chFONT_LOADING, 0);
    Unlock();
    loadingFont->spacing = FONT_SPACE_LOADING;
    loadingFont->SetColor(static_cast<int>(0xFFFFFFFFu));
    ClearPack();

    // 2. The loading screen.
    Trace("loading = new GAME::LOADING_SCREEN;");
    Lock();
    loading = new GAME::LOADING_SCREEN();
    // The loading screen draws its percentage with the loading font.
    GAME::ShareLoadedObjects();
    Trace("JGAMENAME->SetLoadingScreen(loading);");
    if (game) game->SetLoadingScreen(loading);
    Percent(5);
    Unlock();

    // 3..6. Shared sprites and the cursor from the menu pack.
    Trace("shadowSplain=new JSPRITE(chQShadow);");
    Select(C_NAME_PACK_MENU, C_PAS_MENY);
    Lock();
    shadowSplain = new JSPRITE(chQShadow, 0);
    Trace("whiteSplain=new JSPRITE(chWhitePlain);");
    whiteSplain = new JSPRITE(chWhitePlain, 0);
    Trace("JINTEX lTex = JINNAME->TextureCreate(8,8);");
    const unsigned long infoTex = gfx ? gfx->TextureCreate(8, 8) : 0;
    Unlock();
    if (infoTex) GAMETOOLS::PillAll(0xBBFFFFFFul, infoTex);
    whiteSplain->SetSize(1.1f, 1.1f);

    Lock();
    Mouse = new JMOUSEB(chCURNAME);
    Unlock();
    Mouse->CalculateHotSpot(VUZ::JENUM::HS_LEFT_TOP);

    Lock();
    Percent(12);
    Trace("new JSPRITE(chROT_YES);");
    sprRotPzl = new JSPRITE(chROT_YES, 0);
    Trace("new JSPRITE(chROT_NO);");
    sprNotRotPzl = new JSPRITE(chROT_NO, 0);
    Trace("new JSPRITE(lTex);");
    sprInfoBack = new JSPRITE(infoTex);
    sprInfoBack->SetColor(static_cast<int>(FRAME_INFO::kPlateColor));
    Unlock();
    ClearPack();

    // 7. Wait until the splash images are over.
    for (;;) {
        Lock();
        const bool over = !loading || loading->SplashOver();
        Unlock();
        if (over) break;
        Sleep100();
    }
    LockedPercent(21);

    // 8. The sounds, outside the lock.
    Trace("Sound ini...");
    Select(C_NAME_PACK_MUSIC, C_PAS_MUSIC);
    for (int i = 0; i < GAME::kSoundCount; ++i) {
        const GAME::SOUND_SLOT& s = GAME::kSoundTable[i];
        VUZ::ST_A* sound = game ? game->GetSound(*s.name) : nullptr;
        if (!sound) Trace(s.message);
        if (s.slot == &eBack1 && sound) {
            sound->setRepeat(true);
            sound->setMultistriam(false);
            sound->setVolume(0.0f);
            sound->Render(0);
        } else if (s.slot == &eBack2 && sound) {
            sound->setRepeat(true);
            sound->setMultistriam(false);
            sound->setVolume(0.0f);
        } else if (s.slot == &ePuzzleSelection && sound) {
            sound->setMultistriam(true);
        }
        // Published whole, under the lock: the focus handlers pause and resume
        // the music loops from the main thread while loading goes on.
        Lock();
        *s.slot = sound;
        Unlock();
        switch (i + 1) {
        case 1: LockedPercent(38); break;
        case 6: LockedPercent(42); break;
        case 11: LockedPercent(54); break;
        case 15: LockedPercent(66); break;
        case 20: LockedPercent(79); break;
        case 27: LockedPercent(93); break;
        default: break;
        }
    }
    ClearPack();

    // 9. The text fonts.
    Select(C_NAME_PACK_FONTS, C_PAS_FONTS);
    Lock();
    comix = new VUZ::JFONT(chFONT_COMIX, 0);
    big = new VUZ::JFONT(chFONT_BIG, 0);
    expenseFont = new VUZ::JFONT(chFONT_EXPENSE, 0);
    Unlock();
    comix->spacing = FONT_SPACE_SMALL;
    comix->SetColor(C_FONT_MAIN_COLOR);
    big->spacing = FONT_SPACE_BIG;
    big->SetColor(C_FONT_MAIN_COLOR);
    expenseFont->spacing = FONT_SPACE_EXPENSE;
    expenseFont->SetColor(static_cast<int>(0xFFFFFFFFu));
    ClearPack();

    // 10, 11. The controller.
    Lock();
    GAME::ShareLoadedObjects();
    Percent(99);
    puzzle = new GAME::PUZZLE();
    Unlock();
    Sleep100();
    LockedPercent(100);

    // 12. No board yet.
    partHelp = nullptr;
    partGlue = nullptr;
    ePartBullet = nullptr;

    // 13. The dimming sprite; loading is over.
    Lock();
    const unsigned long blackTex = gfx ? gfx->TextureCreate(1, 1) : 0;
    if (blackTex) GAMETOOLS::PillAll(static_cast<unsigned int>(BLACK_TRANSLUVENT), blackTex);
    blackTranslucent = new JSPRITE(blackTex);
    GAME::ShareLoadedObjects();
    if (game) {
        game->loadingScreen = nullptr;
        // Last: everything above is in place before the game passes start.
        game->loadingState.store(0, std::memory_order_release);
    }
    // The loading screen is deleted as its own, most derived type.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdelete-non-virtual-dtor"
    delete loading;
#pragma GCC diagnostic pop
    loading = nullptr;
    Unlock();

    // 14.
    Trace("Init Complete");
    std::fflush(stdout);
    GAME::loadersFinished.fetch_add(1);
}

int Updatenjlkxfdg() {
    if (partHelp) partHelp->Update(0, 0.0f);
    if (partGlue) partGlue->Update(0, 0.0f);
    if (ePartBullet) ePartBullet->Update(0, 0.0f);
    if (puzzle) puzzle->Update(0, 0.0f);
    if (Mouse) Mouse->Update(0, 0.0f);
    return 0;
}

void Renderjbxoig() {
    if (puzzle) puzzle->Render(0);
}

void PostRndr() {
    if (puzzle) puzzle->PostRender();
    if (Mouse) Mouse->Render(0);
}

// The loops are published under the lock while the loader runs: only a loop
// that is there, set up whole, is touched.
void KillFocus() {
    Lock();
    if (eBack1) eBack1->Pause();
    if (eBack2) eBack2->Pause();
    Unlock();
}

void FocusG() {
    Lock();
    if (eBack1) eBack1->Resume();
    if (eBack2) eBack2->Resume();
    Unlock();
}

void Action() { std::printf("YES\n"); }

namespace GAME {

int RunGame() {
    VUZ::ST_GAME* game = VUZ::GetGame();
    LoadEdition();
    LoadConfig();
    Trace("Programm starting ");
    game->SetGameName(chTEXT_PRODUCT_NAME);
    game->SetIni(&Initgoizflhgz);
    game->SetRnd(&Renderjbxoig);
    game->SetUpd(&Updatenjlkxfdg);
    game->SetKillFocusFunc(&KillFocus);
    game->SetPostRnd(&PostRndr);
    game->SetSetFocusFunc(&FocusG);
    game->SetScreenResetFunc(&PuzzleReset);
    game->SetClearColor(static_cast<int>(0xFF000000u));
    game->SetExitActions(gEdition.url_file, gEdition.exe_file);
    game->GetRandom()->Seed(static_cast<float>(game->GetCurTime()));
    Trace("Programm starting init...");
    if (game->Init(chTEXT_COMPANY_NAME, chTEXT_PRODUCT_NAME) == -2) {
        if (platform::Window* w = game->GetWindow()) w->MessageBox(chTEXT_ERROR_MESSAGE_RESOLUTION, "Error");
        else std::fprintf(stderr, "Error: %s\n", chTEXT_ERROR_MESSAGE_RESOLUTION);
        return -1;
    }
    game->Run();
    AfterTheLoop(game);
    return 0;
}

void AfterTheLoop(VUZ::ST_GAME* game) {
    // The window's close button, Alt+F4 and a signal end the loop too: a win
    // whose level-complete dialog has not come yet is kept all the same. The
    // edition's link and program open after it is written.
    if (puzzle) puzzle->OnLoopEnd();
    game->StartExitActions();
}

}  // namespace GAME
