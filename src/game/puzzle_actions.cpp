// The controller's actions: applying the player's settings, opening and
// closing screens, the saved games, and starting a puzzle.
#include <cerrno>
#include <cstdio>
#include <string>

#include "board/picture_check.h"
#include "board/puzzle_pieces_system.h"
#include "config/resource_values.h"
#include "engine/engine_globals.h"
#include "engine/file_system.h"
#include "engine/input_state.h"
#include "engine/sound.h"
#include "engine/unkept_file_report.h"
#include "game/faq_screen.h"
#include "game/finished_puzzle_file.h"
#include "game/frame_choise_group.h"
#include "game/game_globals.h"
#include "game/play_panel.h"
#include "game/puzzle.h"
#include "game/puzzle_catalogue.h"
#include "game/puzzle_quests.h"
#include "game/puzzle_savepanel.h"
#include "game/puzzle_setup_screen.h"
#include "game/puzzle_start.h"
#include "platform/image.h"
#include "players/lider_board.h"
#include "players/lider_board_fill.h"
#include "players/profile.h"
#include "players/puzzle_options_game.h"
#include "players/puzzle_settings.h"
#include "players/score_board.h"
#include "players/trophy_panel.h"
#include "widgets/button_act.h"
#include "widgets/cursor.h"

namespace GAME {

namespace {

struct GUI_PACK {
    GUI_PACK() {
        VUZ::ifile.ZipSetCurrentPack(C_NAME_PACK_GUI);
        VUZ::ifile.ZipSetCurrentPass(C_PAS_GUI);
    }
    ~GUI_PACK() { VUZ::ifile.ZipClearSelection(); }
};

struct PICTURE_PACK {
    PICTURE_PACK() {
        VUZ::ifile.ZipSetCurrentPack(C_NAME_PACK_IMAGE_SMAL);
        VUZ::ifile.ZipSetCurrentPass(C_PAS_IMAGE);
    }
    ~PICTURE_PACK() { VUZ::ifile.ZipClearSelection(); }
};

// A puzzle whose picture cannot be read would start as a board of blank
// pieces (and save a game that cannot be resumed): it is refused, traced
// and named on standard error, and the game stays in the menu. A picture
// that can is decoded into `decoded`, which the board is cut from.
bool PictureCanStart(const std::string& picture, platform::Image& decoded) {
    PICTURE_PACK pack;
    std::string why;
    if (PictureReadable(picture, "the puzzle is refused and the game stays in the menu", &why, &decoded))
        return true;
    std::printf("Puzzle refused (%s): %s\n", why.c_str(), picture.c_str());
    return false;
}

}  // namespace

void PUZZLE::SetPrefences() {
    Trace("PUZZLE::SetPrefences()");
    PUZZLE_PLAYER_PROFILE* r = profile ? profile->GetSettings() : nullptr;
    if (!r) return;
    if (mode != MODE_PLAY && Game) {
        const bool full = r->Full != 0;
        switch (r->screen) {
        case 0: Game->ChangeResolution(Game->desktop.x, Game->desktop.y, full); break;
        case 786432: Game->ChangeResolution(1024, 768, full); break;
        case 1296000: Game->ChangeResolution(1440, 900, full); break;
        case 2073600: Game->ChangeResolution(1920, 1080, full); break;
        default: Game->ChangeResolution(Game->resX, Game->resY, Game->FullScreen); break;
        }
    }
    ApplyCursor(r->Cursor != 0);
    SetVolume(r->fSoundVolume);
    SetVolumeMelody(r->fMusicVolume);
    Trace("Reset...");
    Reset(r->screen);
    Trace("Reset ok");
    profile->SaveSettings();
    CheckScoreBoard();
    ActivateButton(1);
    Trace("Prefences ok");
}

void PUZZLE::SettingsOff() {
    if (!settingsOffRan) {
        settingsOffRan = true;
        SetPrefences();
    }
    Trace("Settings off");
    Play(eButton);
    if (!settingsSlot) return;
    delete settingsSlot;
    settingsSlot = nullptr;
    Trace("Settings off ok");
}

void PUZZLE::SetMainOptions() {
    PUZZLE_PLAYER_PROFILE* r = profile ? profile->GetSettings() : nullptr;
    if (!r) return;
    delete settingsSlot;
    settingsSlot = nullptr;
    GUI_PACK pack;
    settingsSlot = new PUZZLE_SETTINGS("DATA/PP.png", "DATA/Button.png", chPTNS_GM_SLIDER, chPTNS_GM_CHBOX,
                                       "DATA/PP.png", "DATA/PP.png", comix, r);
}

void PUZZLE::LevelOptOnOff() {
    if (options) {
        delete options;
        options = nullptr;
        return;
    }
    GUI_PACK pack;
    options = new PUZZLE_OPTIONS_GAME(profile->GetSettings());
}

void PUZZLE::OnOffTrofeis() {
    if (trophies) {
        delete trophies;
        trophies = nullptr;
        return;
    }
    GUI_PACK pack;
    trophies = new VUZ::TROFEI_PANEL(comix, profile->GetSettings());
}

void PUZZLE::OnOffLiders() {
    if (leaders) {
        delete leaders;
        leaders = nullptr;
        return;
    }
    {
        GUI_PACK pack;
        leaders = new LIDER_BOARD(comix);
    }
    FillLiderBoard(*leaders, *profile);
}

void PUZZLE::OnOffScores() {
    if (scores) {
        delete scores;
        scores = nullptr;
        return;
    }
    scores = OpenScoreBoard(comix, ProgressPath());
}

bool PUZZLE::CheckScoreBoard() { return GAME::CheckScoreBoard(bScores, ProgressPath()); }

void PUZZLE::SaveComplitePuzzle() {
    if (!board || board->winSaved) return;
    FINISHED_PUZZLE entry;
    entry.face = board->smallPicName;
    entry.score = board->regSc;
    entry.count = board->cols * board->rows;
    entry.rotata = board->rt;
    entry.time = static_cast<double>(board->regTa);
    if (profile) profile->MakePlayerDirAgain();
    const std::string path = ProgressPath();
    const bool written = SaveComplitePuzzleOnce(board->winSaved, path, entry);
    const int err = errno;
    // The saved game the puzzle was resumed from goes only once its win is
    // written, and at once, before the player's record: a game stopped while
    // the win is written leaves the win counted beside a game that can be won
    // again only between the finished-puzzle file's rename and this deletion.
    // A win that cannot be written is told, and that game is kept.
    if (written) board->DeleteResumedSave();
    if (playPanel) playPanel->Deactivate();
    if (profile) profile->SaveSettings();
    if (written) return;
    Trace(board->saveFile.empty() ? "Win not recorded"
                                  : "Win not recorded: the saved game it was resumed from is kept");
    VUZ::ReportUnkeptFile(path, "the win of this puzzle", err);
}

bool PUZZLE::RecordWinBeforeLeaving() {
    if (mode != MODE_PLAY || !board || !board->Solved() || board->winSaved) return false;
    board->RecordWin();
    SaveComplitePuzzle();
    return true;
}

void PUZZLE::OnOffFAQ(int kind) {
    PUZZLE_PLAYER_PROFILE* r = profile ? profile->GetSettings() : nullptr;
    if (!r || !r->ShowHelp) return;
    GUI_PACK pack;
    delete faq;
    if (kind == 1) {
        faq = new FAQ_SCREEN(board && board->rt ? 0 : 1);
    } else {
        faq = new FAQ_SCREEN(2);
        r->ShowHelp = 0;
    }
}

void PUZZLE::OnPuzzleExit() {
    GUI_PACK pack;
    delete quitQuest;
    quitQuest = new PUZZLE_QUIT_QUEST();
}

void PUZZLE::ActivateButton(int p) {
    Play(eButton);
    if (p == kSavedGamesPage && !savesExist) return;  // no saved games: the page stays
    if (book) book->DropButton(p);
    if (bChange) bChange->Activate(true);
    page = p;
    if (page == kSavedGamesPage && bChange) bChange->Activate(false);
}

void PUZZLE::LoadSaves() {
    Trace("Load Saves");
    Play(eButtonPlay);
    delete savePanel;
    savePanel = new PUZZLE_SAVEPANEL();
    const int n = savePanel->Fill(profile->GetPlayerDir(), [this](const std::string& t) { return CatalogueSideRatio(t); });
    savesExist = n > 0;
    if (book) book->Saves(savesExist);
    if (!savesExist) Trace("Saves loaded");
}

void PUZZLE::ReloadSaves() {
    Trace("Reloading");
    if (!savePanel) savePanel = new PUZZLE_SAVEPANEL();
    savePanel->Clear();
    Trace("Clear ok");
    const int n = savePanel->Fill(profile->GetPlayerDir(), [this](const std::string& t) { return CatalogueSideRatio(t); });
    if (n > 0) {
        savesExist = true;
        if (book) book->Saves(true);
        savePanel->KeepSelectionInList();
        savePanel->SetPos(W, H);
    } else {
        if (book) book->Saves(false);
        savesExist = false;
        if (book) book->DropButton(1);
        page = 1;
        if (bChange) bChange->Activate(true);
    }
    Trace("Reloading ok");
}

void PUZZLE::InitPlayPanel() {
    VUZ::ifile.ZipSetCurrentPack(C_NAME_PACK_LEVEL);
    VUZ::ifile.ZipSetCurrentPass(C_PAS_LEVEL);
    delete playPanel;
    playPanel = new PLAY_PANEL(chGAME_PLAY_PANEL);
    playPanel->SetPos(W / 2, static_cast<int>(0.97f * static_cast<float>(H)));
}

void PUZZLE::ReportNotSaved() {
    Trace("Puzzle not saved: the game goes on");
    std::fprintf(stderr, "Error: the puzzle was not saved (%s); the game goes on.\n",
                 board ? board->saveFailure.c_str() : "");
}

void PUZZLE::GoodCloseGame() {
    // Ctrl+Q quits only once the game is kept. A failed save keeps the game
    // running, and the keys held on do not try again every pass.
    if (quitSaveFailed) return;
    if (board && profile && !board->NothingToSave() &&
        !board->SavePuzzleState(PlayerDirToWrite(), screenCode)) {
        quitSaveFailed = true;
        ReportNotSaved();
        return;
    }
    // A solved board has nothing to save, but its win may not be recorded yet.
    RecordWinBeforeLeaving();
    if (Game) Game->Off();
}

void PUZZLE::OnLoopEnd() { RecordWinBeforeLeaving(); }

void PUZZLE::StartNow() {
    Trace("PUZZLE::StartNow()");
    std::printf("Adr generating automaticaly for %d folder is %s\n", screenCode, dataFolder.c_str());
    Play(eButtonPlay);
    if (groups.empty()) return;
    PUZZLE_PLAYER_PROFILE* r = profile->GetSettings();
    const PUZZLE_START start = ChoosePuzzleStart(groups, page, savePanel);
    if (page > PUZZLE_PACK_COUNT) {
        Trace("Loading save");
        if (start.kind != PUZZLE_START::SAVED_GAME) return;
        if (!board) board = MakeBoard();
        if (board->LoadPuzzleState(start.savePath.c_str(), r, screenCode) != 0) {
            std::printf("Saved game refused: %s\n", start.savePath.c_str());
            DropBoard();
            // It changed since the page was filled: the page shows it no
            // longer when resuming it would still be refused.
            ReloadSaves();
            return;
        }
        delete setup;
        setup = nullptr;
        board->state = 4;
        board->Reset(0);
        board->SetColored(r->Color);
        mode = MODE_PLAY;
        InitPlayPanel();
        return;
    }
    Trace("Starting");
    if (start.kind != PUZZLE_START::NEW_GAME) return;
    platform::Image decoded;
    if (!PictureCanStart(start.picture, decoded)) return;
    currentGroup = groups[static_cast<size_t>(page - 1)];
    pictureName = start.picture;
    if (board) {
        delete board;
        board = nullptr;
        Trace("Piece Sys Destroyed ");
    }
    DropHelp();  // a help pop-up belongs to the game it was opened for
    delete setup;  // a set-up strip of an earlier puzzle no longer applies
    setup = nullptr;
    board = MakeBoard();
    {
        PICTURE_PACK pack;
        board->cols = start.cols;
        board->rows = start.rows;
        board->sideRatio = start.aspect;
        board->Init(pictureName.c_str(), start.min, static_cast<int>(0.7f * static_cast<float>(W)), r, start.rot,
                    1.0f, 0, &decoded);
    }
    board->SetSmImg(start.thumbnail.c_str());
    board->state = 3;
    board->SetColored(r->Color);
    mode = MODE_PLAY;
    InitPlayPanel();
    OnOffFAQ(1);
}

void PUZZLE::SetPzlOpt() {
    std::printf("Adr generating automaticaly for %d folder is %s\n", screenCode, dataFolder.c_str());
    Play(eButton);
    const PUZZLE_START start = ChoosePuzzleSetUp(groups, page);
    if (start.kind != PUZZLE_START::NEW_GAME) return;
    platform::Image decoded;
    if (!PictureCanStart(start.picture, decoded)) return;
    PUZZLE_PLAYER_PROFILE* r = profile->GetSettings();
    mode = MODE_SETUP;
    delete setup;
    setup = new PUZZLE_IMG_HCANGE_SCREEN();
    currentGroup = groups[static_cast<size_t>(page - 1)];
    pictureName = start.picture;
    std::printf("Starting %s\n", pictureName.c_str());
    delete board;
    DropHelp();
    board = MakeBoard();
    {
        PICTURE_PACK pack;
        board->sideRatio = start.aspect;
        const int cy = Game ? Game->centre.y : H / 2;
        board->Init(pictureName.c_str(), PUZZLE_IMG_HCANGE_SCREEN::kMinCount, 2 * cy - setup->GetWidth(), r,
                    setup->GetRotAccept(), 0.0f, 0, &decoded);
    }
    board->SetSmImg(start.thumbnail.c_str());
    board->state = 2;
    board->DrawGrid(0xFFFFFFFFu, 1, 0);
    board->SetColored(r->Color);
}

void PUZZLE::OnInit() {
    if (eBack1) eBack1->Render(0);
}

void PUZZLE::ShowMenu() {
    Play(eButton);
    mode = MODE_MENU;
}

void PUZZLE::ActivateSaveList(bool exist) {
    if (book) book->Saves(exist);
}

}  // namespace GAME
