// The controller's frame: it serves the open screens and dialogs, then the
// mode at hand (play, set-up screen or main menu), and acts on their codes.
#include <cstdio>

#include "board/puzzle_pieces_system.h"
#include "config/resource_values.h"
#include "engine/engine_globals.h"
#include "engine/file_system.h"
#include "engine/input_state.h"
#include "game/faq_screen.h"
#include "game/frame_choise_group.h"
#include "game/game_globals.h"
#include "game/play_panel.h"
#include "game/puzzle.h"
#include "game/puzzle_catalogue.h"
#include "game/puzzle_quests.h"
#include "game/puzzle_savepanel.h"
#include "game/puzzle_setup_screen.h"
#include "players/lider_board.h"
#include "players/profile.h"
#include "players/puzzle_options_game.h"
#include "players/puzzle_settings.h"
#include "players/score_board.h"
#include "players/trophy_panel.h"
#include "widgets/button.h"
#include "widgets/button_act.h"
#include "widgets/cursor.h"
#include "widgets/particles.h"

namespace GAME {

namespace {

// Key codes tested against the input state: Ctrl, Q, Enter and Escape.
constexpr int kCtrl = 17, kQ = 81, kEnter = 13, kEsc = 27;

// The running game's input, or nullptr when Game is unset; every caller checks the result before
// using it.
VUZ::ST_INPUT* In() { return Game ? Game->GetInput() : nullptr; }

void DropMouse() {
    if (VUZ::ST_INPUT* in = In()) in->DropMouse();
}

}  // namespace

// The win is recorded before DropBoard runs, while the board still exists. Any pending save
// question is freed, and the mouse state is dropped so the press that ended play does not carry
// into the menu.
void PUZZLE::LeavePlay(const char* trace) {
    const bool won = RecordWinBeforeLeaving();
    DropBoard();
    delete saveQuest;
    saveQuest = nullptr;
    Trace(trace);
    DropMouse();
    if (won) {
        // As after the level-complete dialog: the saved game it was resumed
        // from is gone once the win is written, and the scores have an entry.
        ReloadSaves();
        CheckScoreBoard();
    }
}

// With own set, the system cursor is hidden and Mouse is drawn with 0xFFFFFFFF (cast to int);
// otherwise the system cursor shows and Mouse's colour is 0.
void PUZZLE::ApplyCursor(bool own) {
    if (Game) Game->ShowCursor(!own);
    if (Mouse) Mouse->SetColor(own ? static_cast<int>(0xFFFFFFFFu) : 0);
}

// The board is told that help was closed before the pop-up is freed; faq is then null, so Update's
// help step is skipped from the next frame on.
void PUZZLE::CloseHelp() {
    if (board) board->faqClosed = true;
    delete faq;
    faq = nullptr;
}

// Each open dialog is served in a fixed order, and one that handles the frame returns, so only the
// topmost gets the input; the mode's own update runs only when none did. Both parameters are
// ignored, and every path returns 0.
int PUZZLE::Update(int, float) {
    VUZ::ST_INPUT* in = In();
    int mx = 0, my = 0;
    if (in) in->GetMousePos(&mx, &my);

    // 1. Ctrl+Q writes the game in play and, once it is kept, ends the loop
    // after this pass.
    if (in && in->Key(kCtrl) != 0 && in->Key(kQ) != 0) GoodCloseGame();
    else quitSaveFailed = false;

    // 2, 3. A click while the magnifier is on only switches it off.
    if (in && in->Lkm() == 1) {
        // The burst fires at the click point on every left press, before the magnifier test, so it
        // shows even when the click only ends the magnifier.
        if (burst) burst->ShootAt(30, mx, my);
        // With the magnifier on, SetMagnifer switches it off and the panel button is released to
        // match; returning keeps the click from reaching anything else this frame.
        if (board && board->magnifier) {
            board->SetMagnifer();
            if (playPanel) playPanel->DropButton(PLAY_PANEL::TOOL_MAGNIFIER);
            return 0;
        }
    }
    // A right press does the same, without the burst.
    if (in && in->Rkm() == 1 && board && board->magnifier) {
        board->SetMagnifer();
        if (playPanel) playPanel->DropButton(PLAY_PANEL::TOOL_MAGNIFIER);
        return 0;
    }

    // 4. Cursor particles.
    if (sparkle) UpdateCursorTrail(*sparkle, in);
    // The burst is updated before any dialog can end the frame, so its particles keep moving under
    // dialogs.
    if (burst) burst->Update(0, 0.0f);

    // A question or dialog over the play board takes the mouse from it: the
    // board's press ends as a release would, so no piece stays held and no
    // rubber band stays open under it.
    if (mode == MODE_PLAY && board && DialogOverBoard()) OnBoardCode(board->EndPress());

    // 5. The settings slot.
    if (settingsSlot) {
        // While the settings slot is open it takes the whole frame: 0 is returned whatever code it
        // gave.
        const int code = settingsSlot->Update(0, 0.0f);
        // When the slot holds another type the cast gives null; the codes that read values are
        // then ignored, while OK and Cancel still close it.
        PUZZLE_SETTINGS* screen = dynamic_cast<PUZZLE_SETTINGS*>(settingsSlot);
        switch (code) {
        case PUZZLE_SETTINGS::RES_CURSOR:
            if (screen) ApplyCursor(screen->GetCursorState());
            break;
        case PUZZLE_SETTINGS::RES_OK:
        case PUZZLE_SETTINGS::RES_CANCEL:
            SetPrefences();
            SettingsOff();
            break;
        case PUZZLE_SETTINGS::RES_MUSIC:
            if (screen) SetVolumeMelody(screen->GetMusicVolume());
            break;
        case PUZZLE_SETTINGS::RES_SOUND:
            if (screen) SetVolume(screen->GetSoundVolume());
            break;
        case PUZZLE_SETTINGS::RES_APPLY_MODE:
            SetPrefences();
            // After the mode is applied, the slot is re-laid out by passing kRelayout as the
            // Update argument; the code this returns is discarded.
            if (settingsSlot) settingsSlot->Update(PUZZLE_SETTINGS::kRelayout, 0.0f);
            break;
        default:
            break;
        }
        return 0;
    }

    // 6. The player dialog.
    if (profile) {
        const int code = profile->Update();
        // A -6 from the player dialog ends the frame; a -5 reloads saved games and preferences and
        // the frame goes on, as it does for any other code.
        if (code == -6) return 0;
        if (code == -5) {
            ReloadSaves();
            SetPrefences();
        }
    }

    // 7. A help pop-up. One still waiting for its delay stands back while a
    // quit or save question is open: the question takes the keys, and the
    // pop-up's delay does not run out under it.
    const bool questionOpen = quitQuest != nullptr || saveQuest != nullptr;
    // For example, a pop-up not yet shown while quitQuest is open is skipped entirely, so its
    // Update and delay do not run; once shown, it runs even under a question.
    if (faq && (faq->shown || !questionOpen)) {
        const int code = faq->Update(0, 0.0f);
        if (code != 0) {
            CloseHelp();
            return 0;
        }
        // A shown pop-up holds the frame; an unshown one lets the rest of the frame run.
        if (faq->shown) return 0;
    }

    // 8. The quit question.
    if (quitQuest) {
        const int code = quitQuest->Update(0, 0.0f);
        // 0 means the question is still open; -1 closes only the question.
        if (code == 0) return 0;
        if (code == -1) {
            delete quitQuest;
            quitQuest = nullptr;
            return 0;
        }
        // On 1, in play with regSc non-zero, the quit question is replaced by a save question;
        // with regSc 0, play ends at once. In the menu the game is switched off. In set-up mode
        // only the question closes, and the frame goes on.
        if (code == 1) {
            if (profile) profile->SaveSettings();
            delete quitQuest;
            quitQuest = nullptr;
            if (mode == MODE_PLAY && board) {
                if (board->regSc != 0) {
                    // The save question is built with the GUI pack and password selected, and the
                    // selection is cleared right after.
                    VUZ::ifile.ZipSetCurrentPack(C_NAME_PACK_GUI);
                    VUZ::ifile.ZipSetCurrentPass(C_PAS_GUI);
                    delete saveQuest;
                    saveQuest = new PUZZLE_SAVE_QUEST();
                    VUZ::ifile.ZipClearSelection();
                    return 0;
                }
                LeavePlay("Puzzle quit -1");
                return 0;
            }
            if (mode == MODE_MENU && Game) Game->Off();
        }
    }

    // 9. The boards of the main menu.
    if (leaders) {
        // Each board holds the frame while it is open; -1 closes it through its toggle.
        if (leaders->Update(0, 0.0f) == -1) OnOffLiders();
        return 0;
    }
    if (scores) {
        if (scores->Update(0, 0.0f) == -1) OnOffScores();
        return 0;
    }
    if (trophies) {
        if (trophies->Update(0, 0.0f) == -1) OnOffTrofeis();
        return 0;
    }

    if (mode == MODE_PLAY) return UpdatePlay();
    // Set-up mode without a setup screen falls through to the menu.
    if (mode == MODE_SETUP && setup) return UpdateSetup();
    return UpdateMenu();
}

int PUZZLE::UpdatePlay() {
    // Without a board, play cannot go on, so the mode returns to the menu; everything below may
    // use board without a check.
    if (!board) {
        mode = MODE_MENU;
        return 0;
    }
    // The save question holds the frame while it reports 0; any code other than 1 or -1 falls
    // through to the options, panel and board for this frame.
    if (saveQuest) {
        const int code = saveQuest->Update(0, 0.0f);
        if (code == 0) return 0;
        if (code == 1) {
            // A solved board has nothing to save (as for Ctrl+Q): OK leaves
            // play, and leaving records its win.
            if (board->regCg != 0 && !board->NothingToSave() &&
                !board->SavePuzzleState(PlayerDirToWrite(), screenCode)) {
                // Nothing was written: the game goes on with its board.
                ReportNotSaved();
                // When the save fails, only the question is closed and the board stays in play.
                delete saveQuest;
                saveQuest = nullptr;
                DropMouse();
                return 0;
            }
            LeavePlay("Puzzle quit +1");
            // The saves are reloaded so the game just written shows on the saved-games page.
            ReloadSaves();
            return 0;
        }
        if (code == -1) {
            // Cancel leaves play without saving, storing the player's settings first.
            if (profile) profile->SaveSettings();
            LeavePlay("Puzzle quit -1");
            return 0;
        }
    }
    // The options dialog holds the frame. RES_COLOR previews a colour on the board, while OK and
    // Cancel set the board to the colour in the profile's settings after SetPrefences, whatever
    // was previewed.
    if (options) {
        const int code = options->Update(0, 0.0f);
        switch (code) {
        case PUZZLE_OPTIONS_GAME::RES_COLOR:
            board->SetColored(options->GetColor());
            break;
        case PUZZLE_OPTIONS_GAME::RES_CURSOR:
            ApplyCursor(options->GetCursorState());
            break;
        case PUZZLE_OPTIONS_GAME::RES_OK:
        case PUZZLE_OPTIONS_GAME::RES_CANCEL:
            SetPrefences();
            if (board && profile && profile->GetSettings()) board->SetColored(profile->GetSettings()->Color);
            LevelOptOnOff();
            break;
        case PUZZLE_OPTIONS_GAME::RES_MUSIC:
            SetVolumeMelody(options->GetMusicVolume());
            break;
        case PUZZLE_OPTIONS_GAME::RES_SOUND:
            SetVolume(options->GetSoundVolume());
            break;
        default:
            break;
        }
        return 0;
    }
    // A non-zero result names the panel tool pressed. Hints are turned off first, then the new
    // state each board toggle returns pushes or releases that tool's button.
    const int n = playPanel ? playPanel->Update(0, 0.0f) : 0;
    if (n != 0) {
        board->HelpOff();
        auto show = [this](int tool, bool on) {
            if (!playPanel) return;
            if (on)
                playPanel->PushButton(tool);
            else
                playPanel->DropButton(tool);
        };
        switch (n) {
        case PLAY_PANEL::TOOL_GHOST: show(n, board->bShowFrame()); break;
        case PLAY_PANEL::TOOL_BORDER: show(n, board->SetBorder()); break;
        case PLAY_PANEL::TOOL_HINT: show(n, board->Help()); break;
        case PLAY_PANEL::TOOL_MAGNIFIER: show(n, board->SetMagnifer()); break;
        case PLAY_PANEL::TOOL_FLY:
            // When the small frame opens, its button is pushed and the board's selecting flag is
            // cleared.
            if (board->bShowLitleFrame()) {
                show(n, true);
                board->selecting = false;
            } else {
                show(n, false);
            }
            break;
        case PLAY_PANEL::TOOL_SORT: board->Sort(); break;
        case PLAY_PANEL::TOOL_EXIT: OnPuzzleExit(); break;
        case PLAY_PANEL::TOOL_SETTINGS: LevelOptOnOff(); break;
        default: break;
        }
        return 0;
    }
    // Only when no panel tool was pressed does the board get the frame, and its result code is
    // acted on.
    OnBoardCode(board->Update(0, 0.0f));
    return 0;
}

// True when any dialog or board is open that should keep the mouse from the play board; Update
// then ends the board's press.
bool PUZZLE::DialogOverBoard() const {
    return settingsSlot || (profile && profile->GetManager()) || (faq && faq->shown) || quitQuest || leaders ||
           scores || trophies || saveQuest || options;
}

// Maps the board's result codes to controller actions; unknown codes, and 0, do nothing.
void PUZZLE::OnBoardCode(int c) {
    switch (c) {
    case PUZZLE_PIECES_SYSTEM::kSolved:
        if (playPanel) playPanel->Deactivate();
        break;
    case PUZZLE_PIECES_SYSTEM::kWinDialogOpened:
        SaveComplitePuzzle();
        break;
    // On leave, the board is dropped and the saves and score board are reloaded, as LeavePlay does
    // after a win.
    case PUZZLE_PIECES_SYSTEM::kLeave:
        DropBoard();
        ReloadSaves();
        CheckScoreBoard();
        break;
    case PUZZLE_PIECES_SYSTEM::kMagnifierOff:
        if (playPanel) playPanel->DropButton(PLAY_PANEL::TOOL_MAGNIFIER);
        break;
    case PUZZLE_PIECES_SYSTEM::kLitleFrameClosed:
        if (playPanel) playPanel->DropButton(PLAY_PANEL::TOOL_FLY);
        break;
    case PUZZLE_PIECES_SYSTEM::kHintEnded:
        if (playPanel) playPanel->DropButton(PLAY_PANEL::TOOL_HINT);
        break;
    case PUZZLE_PIECES_SYSTEM::kHelpPending:
        OnOffFAQ(2);
        break;
    default:
        break;
    }
}

// The set-up screen's code is acted on once per frame, and the frame always returns 0.
int PUZZLE::UpdateSetup() {
    const int s = setup->Update();
    switch (s) {
    case PUZZLE_IMG_HCANGE_SCREEN::RES_CHANGED:
        if (board) {
            // The distortion comes as a percentage, so 25 becomes 0.25; the grid is then redrawn
            // in white.
            board->SetOptions(setup->GetCount(), static_cast<float>(setup->GetDistort() / 100.0),
                              setup->GetRotAccept(), 0);
            board->DrawGrid(0xFFFFFFFFu, 1, 0);
        }
        break;
    case PUZZLE_IMG_HCANGE_SCREEN::RES_OK:
        // OK needs a board; it switches to play and sets up the play panel and the help pop-up,
        // while the setup screen itself is kept.
        if (!board) break;
        mode = MODE_PLAY;
        board->state = 3;
        InitPlayPanel();
        OnOffFAQ(1);
        break;
    case PUZZLE_IMG_HCANGE_SCREEN::RES_CANCEL:
        // Cancel frees both the board and the setup screen before going back to the menu.
        DropBoard();
        delete setup;
        setup = nullptr;
        mode = MODE_MENU;
        break;
    default:
        break;
    }
    return 0;
}

int PUZZLE::UpdateMenu() {
    VUZ::ST_INPUT* in = In();
    // The top panel and the "choose player" plate under it both open the
    // player dialog; a press on both opens it once.
    const bool panelPressed = topPanel && topPanel->Update(0, 0.0f) != 0;
    const bool platePressed = changePlayer && changePlayer->Update(0, 0.0f) != 0;
    if (panelPressed || platePressed) {
        Play(eButton);
        if (profile) {
            profile->SaveSettings();
            profile->AddProfile();
        }
    }
    // The results of bPlay and bExit are not read here.
    bPlay->Update(0, 0.0f);
    // bScores is updated even while disabled, with a press then ignored; bChange, by contrast, is
    // not updated at all while disabled.
    if (bScores->Update(0, 0.0f) != 0 && bScores->enabled) {
        Play(eButton);
        OnOffScores();
    }
    if (bChange->enabled) bChange->Update(0, 0.0f);
    if (bLeaders->Update(0, 0.0f) != 0) {
        Play(eButton);
        OnOffLiders();
    }
    if (TROFEI_ENABLE && bTrophies->Update(0, 0.0f) != 0) {
        Play(eButton);
        OnOffTrofeis();
    }
    // The settings button acts only on code 1; the other buttons act on any non-zero code.
    if (bSettings->Update(0, 0.0f) == 1) {
        Play(eButton);
        SetMainOptions();
    }
    bExit->Update(0, 0.0f);
    // Esc and Enter act only on a key state of 1, while Ctrl+Q above accepts any non-zero state.
    if (in && in->Key(kEsc) == 1) OnPuzzleExit();
    if (in && in->Key(kEnter) == 1) StartNow();
    if (book) book->Update();
    // The save panel runs only on the saved-games page and only when saves exist; -1 from it
    // reloads them.
    if (savesExist && page == kSavedGamesPage && savePanel) {
        if (savePanel->Update() == -1) ReloadSaves();
    }
    // A pack group is updated only for a page that lies within both the pack count and the group
    // list.
    if (!groups.empty() && page >= 1 && page <= PUZZLE_PACK_COUNT && page <= static_cast<int>(groups.size()))
        groups[static_cast<size_t>(page - 1)]->Update();
    return 0;
}

}  // namespace GAME
