#pragma once
// The one game controller of the run. It owns every screen and dialog,
// switches between the main menu, the puzzle set-up screen and play, makes and
// deletes the puzzle board, and turns the codes that screens and the board
// report into actions. The loader builds it; from then on the engine's
// callbacks call Update, Render and PostRender every pass.
#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/screen_object.h"
#include "game/puzzle_book.h"
#include "widgets/sprite.h"

class JSPRITE;
class JBUTTON;
class BUTTONACT;
class FRAME_CHOISE_GROUP;
class PUZZLE_SAVEPANEL;
class PUZZLE_IMG_HCANGE_SCREEN;
class PLAY_PANEL;
class FAQ_SCREEN;
class PUZZLE_SAVE_QUEST;
class PUZZLE_QUIT_QUEST;

namespace VUZ {
class PARTIC;
class TROFEI_PANEL;
}  // namespace VUZ

namespace GAME {

class PROFILE;
class PUZZLE_PIECES_SYSTEM;
class PUZZLE_OPTIONS_GAME;
class LIDER_BOARD;
class SCORE_BOARD;

// The settings slot's placeholder: returns 1 at once, so the first pass
// applies the player's settings the way a closed settings screen is applied.
class PUZZLE_FAKE : public JSPRITE {
public:
    PUZZLE_FAKE();
    int Update(int, float) override { return 1; }
    int Render(int) override { return 0; }
};

class PUZZLE final : public JST::ST, public BOOK_PAGE_TARGET {
public:
    enum MODE : int { MODE_MENU = 0, MODE_SETUP = 1, MODE_PLAY = 6 };

    // Builds the controller (on the loader thread): profile, main menu,
    // catalogue, book, saved games, cursor particles.
    PUZZLE();

    // One frame of game flow. 0.
    int Update(int, float) override;
    // The play layer (only in play). 0.
    int Render(int) override;
    // The overlay: menu, set-up screen, dialogs, cursor particles.
    void PostRender();

    void Reset(VUZ::JENUM::SCREEN_RES code);
    void SetPrefences();
    void SettingsOff();
    void SetMainOptions();
    void LevelOptOnOff();
    void OnOffLiders();
    void OnOffTrofeis();
    void OnOffScores();
    void OnOffFAQ(int kind);
    void OnPuzzleExit();
    void ActivateButton(int page) override;
    void LoadSaves();
    void ReloadSaves();
    void InitPlayPanel();
    void RenderMenuBorder();
    void GetDataDirectory();
    void SetVolume(float v);
    void SetVolumeMelody(float v);
    void GoodCloseGame();
    void StartNow();
    void SetPzlOpt();
    void SaveComplitePuzzle();
    bool CheckScoreBoard();

    // Members nothing calls.
    void OnInit();
    void ShowMenu();
    void ActivateSaveList(bool exist);
    void OnOffTop(void*) {}

    // The current player's finished-puzzle file.
    std::string ProgressPath();
    // The current player's folder for a saved game, made again first when it
    // is gone (deleted while the game runs).
    const char* PlayerDirToWrite();
    // Leaves play (or the set-up screen): deletes the board and any help
    // pop-up, main menu.
    void DropBoard();
    // Deletes the help pop-up, if any, without reporting it closed.
    void DropHelp();
    // Leaves play after the save question: a win not yet recorded is
    // recorded, the board and the question go, the trace is written and the
    // mouse buttons are dropped.
    void LeavePlay(const char* trace);
    // A board solved in play whose level-complete dialog has not recorded
    // the win yet (the win's wave still runs, or the last piece joined under
    // a question): records it as the dialog would, once. True when it
    // recorded the win now.
    bool RecordWinBeforeLeaving();
    // The main loop has ended, whichever way (Ctrl+Q, the quit question, the
    // window's close button, a signal): a win not yet recorded is recorded.
    // A game in play is not saved here.
    void OnLoopEnd();
    // A save asked for wrote nothing: traced, and the reason on standard
    // error; the game goes on.
    void ReportNotSaved();
    // A board that reports to this controller (its border-only button).
    PUZZLE_PIECES_SYSTEM* MakeBoard();
    // The side ratio of the catalogue thumbnail of that name (0: none): the
    // grid of a saved set-up preview follows from it.
    float CatalogueSideRatio(const std::string& thumbnail) const;

    // ---- Fields, in order -------------------------------------------------------
    int mode = MODE_MENU;
    int H = 0;
    int W = 0;
    int page = 1;
    bool savesExist = false;
    std::vector<FRAME_CHOISE_GROUP*> groups;  // owned
    std::string pictureName;
    std::string dataFolder;
    VUZ::JENUM::SCREEN_RES screenCode = 480000;
    PUZZLE_PIECES_SYSTEM* board = nullptr;    // owned, may be null
    JSPRITE* bottomPanel = nullptr;
    JSPRITE* table = nullptr;
    JSPRITE* border = nullptr;
    JBUTTON* changePlayer = nullptr;  // the plate: a press on it opens the player dialog
    JSPRITE* leftCorner = nullptr;
    JSPRITE* rightCorner = nullptr;
    JBUTTON* topPanel = nullptr;
    BUTTONACT* bSettings = nullptr;
    BUTTONACT* bScores = nullptr;
    BUTTONACT* bPlay = nullptr;
    BUTTONACT* bChange = nullptr;
    BUTTONACT* bExit = nullptr;
    BUTTONACT* bTrophies = nullptr;
    BUTTONACT* bLeaders = nullptr;
    VUZ::PARTIC* sparkle = nullptr;
    VUZ::PARTIC* burst = nullptr;
    PROFILE* profile = nullptr;
    PLAY_PANEL* playPanel = nullptr;
    FAQ_SCREEN* faq = nullptr;
    FRAME_CHOISE_GROUP* currentGroup = nullptr;  // not owned
    PUZZLE_SAVEPANEL* savePanel = nullptr;
    PUZZLE_IMG_HCANGE_SCREEN* setup = nullptr;
    JSPRITE* settingsSlot = nullptr;
    PUZZLE_BOOK* book = nullptr;
    PUZZLE_OPTIONS_GAME* options = nullptr;
    LIDER_BOARD* leaders = nullptr;
    SCORE_BOARD* scores = nullptr;
    VUZ::TROFEI_PANEL* trophies = nullptr;
    PUZZLE_SAVE_QUEST* saveQuest = nullptr;
    PUZZLE_QUIT_QUEST* quitQuest = nullptr;

    // SettingsOff has run once in this process (it then applies the record
    // once more). Tests reset it.
    static bool settingsOffRan;

private:
    // Ctrl+Q could not save the game: nothing more happens until the keys
    // are let go and pressed again.
    bool quitSaveFailed = false;

    void ApplyCursor(bool own);
    int UpdatePlay();
    int UpdateSetup();
    int UpdateMenu();
    void CloseHelp();
    // A question, dialog or board that the frame serves before the play
    // board is open, so the board does not get the mouse.
    bool DialogOverBoard() const;
    // Acts on a code of the play board.
    void OnBoardCode(int code);
};

// The play button's, change button's and exit button's callbacks.
void StartPuz();
void SetPuzzleOptions();
void Quit();
// The board calls it when the frame of border pieces is first completed: the
// play panel releases its border-only button.
void OffButtonRenderBorder();
void SetP();

}  // namespace GAME

// The engine's screen-reset function: lays the controller out again for the
// current video mode.
void PuzzleReset();
