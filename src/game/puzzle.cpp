// The controller's construction, layout and drawing.
#include "game/puzzle.h"

#include <cmath>
#include <cstdio>

#include "board/puzzle_pieces_system.h"
#include "config/resource_values.h"
#include "engine/engine_globals.h"
#include "engine/file_system.h"
#include "engine/renderer.h"
#include "engine/sound.h"
#include "game/finished_puzzle_file.h"
#include "game/faq_screen.h"
#include "game/frame.h"
#include "game/frame_choise_group.h"
#include "game/game_globals.h"
#include "game/play_panel.h"
#include "game/puzzle_catalogue.h"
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
#include "widgets/font.h"
#include "widgets/particles.h"
#include "widgets/sprite.h"

namespace GAME {

bool PUZZLE::settingsOffRan = false;

PUZZLE_FAKE::PUZZLE_FAKE() : JSPRITE() {}

namespace {

// Images loaded after this come from the named pack. Each group of loads below is closed with
// ClearPack, so the selection does not carry over to later loads.
void SelectPack(const char* pack, const char* pass) {
    VUZ::ifile.ZipSetCurrentPack(pack);
    VUZ::ifile.ZipSetCurrentPass(pass);
}

void ClearPack() { VUZ::ifile.ZipClearSelection(); }

// Menu buttons share one tooltip look; fn runs on click and is null for buttons with no action of
// their own.
BUTTONACT* MenuButton(const char* image, const char* tip, void (*fn)()) {
    BUTTONACT* b = new BUTTONACT(image, fn);
    b->tip = tip ? tip : "";
    b->tipFont = comix;
    b->tipTextColor = static_cast<unsigned int>(C_FONT_MAIN_COLOR);
    b->tipFill = static_cast<unsigned int>(PLAY_PANEL_BUTTON_HINT_COLOR_BACK);
    b->tipBorder = static_cast<unsigned int>(PLAY_PANEL_BUTTON_HINT_COLOR_BORDR);
    return b;
}

// The board of the running game: it reports the completed border frame to
// the controller's play panel.
class CONTROLLER_BOARD : public PUZZLE_PIECES_SYSTEM {
public:
    // owner is not owned, so the board must not outlive the controller that made it.
    explicit CONTROLLER_BOARD(PUZZLE* owner) : owner(owner) {}
    // Called when the border frame is complete: shows the border tool as off again. Does nothing
    // while there is no owner or play panel.
    void ReleaseBorderButton() override {
        if (owner && owner->playPanel) owner->playPanel->DropButton(PLAY_PANEL::TOOL_BORDER);
    }

private:
    PUZZLE* owner;
};

}  // namespace

PUZZLE::PUZZLE() {
    Trace("PUZZLE()");
    // The profile is made first because its settings supply the sound and music volumes, which are
    // applied at once to the sounds already loaded.
    profile = new PROFILE(big);
    if (PUZZLE_PLAYER_PROFILE* r = profile->GetSettings()) {
        SetVolume(r->fSoundVolume);
        SetVolumeMelody(r->fMusicVolume);
    }
    page = 1;
    savesExist = false;
    // Without a Game object the size stays 0 until Reset reads it.
    W = Game ? Game->GetScreenWidth() : 0;
    H = Game ? Game->GetScreenHeight() : 0;
    SetBookPageTarget(this);

    SelectPack(C_NAME_PACK_MENU, C_PAS_MENY);
    changePlayer = new JBUTTON(chCHANGE_PLAYER);
    topPanel = new JBUTTON(chMAIN_MENU_UP_PANELKA);
    bottomPanel = new JSPRITE(chMAIN_MENU_DWN_PANELKA);
    bottomPanel->CompressTexture();
    bSettings = MenuButton(chMAIN_MENU_DWN_PANELKA_OPTIONS, chTEXT_DWNPANELKA_OPTIONS, nullptr);
    bScores = MenuButton(chMAIN_MENU_DWN_PANELKA_SCORE, chTEXT_DWNPANELKA_SCORS, nullptr);
    bPlay = MenuButton(chMAIN_MENU_DWN_PANELKA_PLAY, chTEXT_DWNPANELKA_PLAY, &StartPuz);
    bChange = MenuButton(chMAIN_MENU_DWN_PANELKA_CUT, chTEXT_DWNPANELKA_CHANGE, &SetPuzzleOptions);
    bExit = MenuButton(chMAIN_MENU_DWN_PANELKA_EXIT, chTEXT_DWNPANELKA_EXIT, &Quit);
    bTrophies = MenuButton(chBUTTONTROP, chTEXT_DWNPANELKA_TROFEI, nullptr);
    bLeaders = MenuButton(chMAIN_MENU_DWN_PANELKA_TOP, chTEXT_DWNPANELKA_TOP, nullptr);
    ClearPack();

    // The frame lists are laid out around the x of the screen centre.
    const JST::iPOINT c = Game ? Game->centre : JST::iPOINT(0, 0);
    LoadFramesList(groups, c.x);
    book = new PUZZLE_BOOK();

    SelectPack(C_NAME_PACK_MENU, C_PAS_MENY);
    table = new JSPRITE(chMAIN_MENU_LENOLIUM);
    table->SetSizePix(2 * c.x, 2 * c.y);
    table->CalculateHotSpot(VUZ::JENUM::HS_CENTER);
    table->StreckenTexelz();
    table->SetPos(c.x, c.y);
    border = new JSPRITE(chMAIN_MENU_BORDER);
    border->SetHotSpot(0, 0);
    border->SetSize(0.5f, 2.1f);
    border->SetTexelCoord(0.0f, 0.0f, 0.5f, 1.0f);
    ClearPack();

    ActivateButton(1);
    board = nullptr;
    setup = nullptr;
    mode = MODE_MENU;
    LoadSaves();
    settingsSlot = nullptr;

    SelectPack(C_NAME_PACK_EFFECTS, C_PAS_EFFECTS);
    // The trail keeps 40 particles; Feuer starts it at the end of construction.
    sparkle = new VUZ::PARTIC(chPARTIC_SNOW_CURSOR, VUZ::JENUM::IMG_PNG, 40);
    sparkle->SetType(VUZ::JP_TRAIL);
    // Fed only by the shots of the clicks: it never emits on its own.
    burst = new VUZ::PARTIC(chPARTIC_BLOW_CURSOR, VUZ::JENUM::IMG_PNG, 0);
    burst->SetType(VUZ::JP_BURST);
    burst->particle.life = 1.0f;
    ClearPack();

    SelectPack(C_NAME_PACK_MENU, C_PAS_MENY);
    leftCorner = new JSPRITE(chMAIN_MENU_LEFT_CORNER);
    leftCorner->CalculateHotSpot(VUZ::JENUM::HS_LEFT_BOTTOM);
    rightCorner = new JSPRITE(chMAIN_MENU_RIGHT_CORNER);
    rightCorner->CalculateHotSpot(VUZ::JENUM::HS_RIGHT_BOTTOM);
    ClearPack();

    dataFolder = "DATA/puzzles/";
    screenCode = 480000;
    // settingsSlot stays null through LoadSaves above and gets its placeholder only here.
    settingsSlot = new PUZZLE_FAKE();
    sparkle->Feuer();
    Trace("===============Puzzle init ok!===========");
}

// The lambda captures this, so the board must be dropped before the controller is destroyed.
PUZZLE_PIECES_SYSTEM* PUZZLE::MakeBoard() {
    CONTROLLER_BOARD* b = new CONTROLLER_BOARD(this);
    // A saved set-up preview holds no pieces: its picture's side ratio comes
    // from the catalogue thumbnail of that name.
    b->thumbnailSideRatio = [this](const std::string& thumbnail) { return CatalogueSideRatio(thumbnail); };
    return b;
}

// Searches group by group, skipping null groups and frames, and returns the aspect of the first
// frame whose thumbnail name matches; 0 when none matches.
float PUZZLE::CatalogueSideRatio(const std::string& thumbnail) const {
    for (const FRAME_CHOISE_GROUP* g : groups) {
        if (!g) continue;
        for (const FRAME* f : g->frames)
            if (f && f->thumbnail == thumbnail) return f->aspect;
    }
    return 0.0f;
}

void PUZZLE::DropBoard() {
    if (board) {
        // The board's Exit is called while the board is still whole. Then it is freed and the
        // pointer cleared, so later frames see no board.
        board->Exit();
        delete board;
        board = nullptr;
    }
    DropHelp();
    mode = MODE_MENU;
}

void PUZZLE::DropHelp() {
    delete faq;
    faq = nullptr;
}

std::string PUZZLE::ProgressPath() {
    // Without a profile the progress file path is built from an empty player directory.
    return FinishedPuzzleFilePath(profile ? profile->GetPlayerDir() : "");
}

const char* PUZZLE::PlayerDirToWrite() {
    // Creates the player directory again on every call before returning its path; profile must be
    // non-null here.
    profile->MakePlayerDirAgain();
    return profile->GetPlayerDir();
}

void PUZZLE::Reset(VUZ::JENUM::SCREEN_RES code) {
    // Without Game the previous size is kept.
    W = Game ? Game->GetScreenWidth() : W;
    H = Game ? Game->GetScreenHeight() : H;
    if (blackTranslucent) {
        blackTranslucent->SetSizePix(W, H);
        blackTranslucent->CalculateHotSpot(VUZ::JENUM::HS_CENTER);
        blackTranslucent->SetPos(W / 2, H / 2);
    }
    Trace("Reset puzzle");
    screenCode = code;
    Trace("Reset panels");
    // The border strip keeps its texture width and is stretched to the screen width as its length.
    border->SetSizePix(border->GetMyTexWidth(), W);

    const int th = topPanel->GetMyTexHeight();
    topPanel->SetPos(W / 2, th / 2);
    changePlayer->SetPos(static_cast<int>(topPanel->pos.x + 360.0f), static_cast<int>(topPanel->pos.y + 50.0f));
    Trace("Reset buttons");

    const int bh = bottomPanel->GetMyTexHeight();
    bottomPanel->SetPos(W / 2, H - bh / 2);
    // Menu buttons sit at multiples of s from the centre, along the bottom panel's middle line.
    // With a 100-pixel frame s = 80, so bPlay is at W/2, bChange at W/2 + 96, bExit at W/2 + 256
    // and bTrophies at W/2 − 256.
    const int s = static_cast<int>(0.8f * static_cast<float>(bPlay->frameSize.x));
    const struct {
        BUTTONACT* button;
        float k;
    } row[] = {{bSettings, 2.2f}, {bScores, -1.2f}, {bPlay, 0.0f},    {bChange, 1.2f},
               {bExit, 3.2f},     {bTrophies, -3.2f}, {bLeaders, -2.2f}};
    for (const auto& r : row)
        r.button->SetPos(static_cast<int>(static_cast<float>(W / 2) + r.k * static_cast<float>(s)), H - bh / 2);

    Trace("Reset backs");
    Trace("dificult...");
    if (setup) setup->Reset();
    Trace("piece system...");
    if (board) {
        board->SetClip(W, H);
        // The board gets the height left after the setup screen's width, or the full height when
        // there is no setup screen.
        board->Reset(setup ? H - setup->GetWidth() : H);
    }
    Trace("Reset player panel");
    if (playPanel) playPanel->SetPos(W / 2, static_cast<int>(0.97f * static_cast<float>(H)));
    // Every group is centred on the screen; currentGroup is left at the last group.
    for (FRAME_CHOISE_GROUP* g : groups) {
        currentGroup = g;
        if (g) g->SetPos(W / 2, H / 2);
    }
    if (savePanel) savePanel->SetPos(W, H);
    GetDataDirectory();

    table->SetSizePix(W, H);
    table->CalculateHotSpot(VUZ::JENUM::HS_CENTER);
    table->StreckenTexelz();
    table->SetPos(W / 2, H / 2);

    for (JSPRITE* corner : {leftCorner, rightCorner}) {
        const int ih = corner->GetMyTexHeight();
        float scale = 1.0f;
        // Corners taller than half the screen shrink to fit, in whole hundredths. For example, H =
        // 600 and a 400-pixel image give 300 × 100 / 400 = 75, so the scale is 0.75; otherwise the
        // scale stays 1.
        if (ih > 0 && H / 2 < ih) scale = static_cast<float>((H / 2) * 100 / ih) / 100.0f;
        corner->SetSize(scale, scale);
    }
    // Hot spots are recomputed after resizing, so the corners stay pinned to the bottom left and
    // bottom right.
    leftCorner->CalculateHotSpot(VUZ::JENUM::HS_LEFT_BOTTOM);
    leftCorner->SetPos(0, H);
    rightCorner->CalculateHotSpot(VUZ::JENUM::HS_RIGHT_BOTTOM);
    rightCorner->SetPos(W, H);

    if (book) book->Reset(W, H);
    if (profile) profile->Reset(W, H);
    Trace("Reset puzzle ok");
}

void PUZZLE::GetDataDirectory() {
    // The folder is the same for every screen code; the code appears only in the trace line.
    dataFolder = std::string("DATA/puzzles/") + "low/";
    std::printf("Adr generating automaticaly for %d folder is %s\n", screenCode, dataFolder.c_str());
}

void PUZZLE::RenderMenuBorder() {
    // quarter is a turn of −π/2 radians. The same strip is drawn twice unturned and twice turned,
    // with the hot spot moved to the right-top corner for the last two copies.
    const float quarter = -static_cast<float>(M_PI) / 2.0f;
    border->CalculateHotSpot(VUZ::JENUM::HS_LEFT_TOP);
    border->Render(0.0f, 0.0f, 0.0f);
    border->Render(0.0f, static_cast<float>(H), quarter);
    border->CalculateHotSpot(VUZ::JENUM::HS_RIGHT_TOP);
    border->Render(static_cast<float>(W), 0.0f, 0.0f);
    border->Render(0.0f, 0.0f, quarter);
}

void PUZZLE::SetVolume(float v) {
    for (const SOUND_SLOT& s : kSoundTable) {
        // The two music loops are skipped by slot address, so this sets only the effect volume;
        // SetVolumeMelody sets the music. Unloaded slots are skipped.
        if (s.slot == &eBack1 || s.slot == &eBack2) continue;
        if (*s.slot) (*s.slot)->setVolume(v);
    }
}

void PUZZLE::SetVolumeMelody(float v) {
    if (eBack1) eBack1->setVolume(v);
    if (eBack2) eBack2->setVolume(v);
}

int PUZZLE::Render(int) {
    // The scene pass draws only the play mode; the menu and set-up screens are drawn entirely in
    // PostRender.
    if (mode != MODE_PLAY) return 0;
    table->Render(0);
    RenderMenuBorder();
    if (board) board->Render(0);
    if (playPanel) playPanel->Render(0);
    return 0;
}

void PUZZLE::PostRender() {
    if (mode == MODE_PLAY) {
        // In play the dialogs, tooltips, the board's overlay and the help are drawn in this order,
        // so the help lies over all of them.
        if (options) options->Render(0);
        if (saveQuest) saveQuest->Render(0);
        if (quitQuest) quitQuest->Render(0);
        if (playPanel) playPanel->PostRender();
        if (board) board->PostRender();
        if (faq) faq->Render(0);
    } else if (mode == MODE_SETUP && setup) {
        table->Render(0);
        int distort = 0, pieces = 0;
        if (board) {
            // The set-up screen gets the distortion as a whole percentage (0.35 → 35) and the
            // piece count (10 columns × 8 rows → 80); both are 0 without a board.
            distort = static_cast<int>(board->distort * 100.0f);
            pieces = board->cols * board->rows;
        }
        setup->Render(distort, pieces);
        if (board) board->Render(0);
        RenderMenuBorder();
    } else {
        table->Render(0);
        VUZ::JINGFX* g = Game ? Game->GetGfx() : nullptr;
        if (g) g->SetAnisotropic(true);
        leftCorner->Render(0);
        rightCorner->Render(0);
        if (g) g->SetAnisotropic(false);
        RenderMenuBorder();
        bottomPanel->Render(0);
        topPanel->Render(0);
        changePlayer->Render(0);
        if (comix) {
            comix->align = 7;
            comix->Render(static_cast<int>(changePlayer->pos.x - 43.0f), static_cast<int>(changePlayer->pos.y + 16.0f),
                          chTEXT_CHANGE_PLAYER);
        }
        if (profile)
            profile->RenderName(W / 2, static_cast<int>(0.4f * static_cast<float>(topPanel->GetMyTexHeight()) + 5.0f));
        if (book) book->Render();
        // page counts from 1, so page n draws groups[n − 1] when both the pack count and the group
        // list reach it.
        if (!groups.empty() && page <= PUZZLE_PACK_COUNT && page >= 1 && page <= static_cast<int>(groups.size()))
            groups[static_cast<size_t>(page - 1)]->Render();
        if (page == kSavedGamesPage && savePanel) savePanel->Render();
        if (book) book->RenderActiveButtons();
        // Trophies are drawn only when TROFEI_ENABLE is set. All buttons are drawn before any tip,
        // so no button covers a tooltip.
        BUTTONACT* drawn[] = {bSettings, bScores, bChange, bExit, bPlay, TROFEI_ENABLE ? bTrophies : nullptr,
                              bLeaders};
        for (BUTTONACT* b : drawn)
            if (b) b->Render(0);
        for (BUTTONACT* b : drawn)
            if (b) b->RenderTip();
        if (profile) profile->Render();
        if (settingsSlot) settingsSlot->Render(0);
        if (leaders) leaders->Render(0);
        if (scores) scores->Render(0);
        if (trophies) trophies->Render(0);
        if (quitQuest) quitQuest->Render(0);
    }
    // The cursor particles are drawn last in every mode, above everything else.
    if (sparkle) sparkle->Render(0);
    if (burst) burst->Render(0);
}

// ---- Free functions -------------------------------------------------------------

void StartPuz() {
    // Menu callbacks are plain functions, so they reach the controller through the global and do
    // nothing before it exists.
    if (puzzle) puzzle->StartNow();
}

void SetPuzzleOptions() {
    if (puzzle) puzzle->SetPzlOpt();
}

void Quit() {
    // The click sound plays even when there is no controller.
    Play(eButton);
    if (puzzle) puzzle->OnPuzzleExit();
}

void OffButtonRenderBorder() {
    // Has the same effect as the board's ReleaseBorderButton, reached through the global
    // controller.
    if (puzzle && puzzle->playPanel) puzzle->playPanel->DropButton(PLAY_PANEL::TOOL_BORDER);
}

void SetP() {}

}  // namespace GAME

void PuzzleReset() {
    // Lays the controller out again for the game's current screen resolution; does nothing until
    // both exist.
    if (puzzle && Game) puzzle->Reset(Game->screenRes);
}
