#pragma once
// The puzzle board: the cut picture as pieces and groups, every frame of play
// (picking, dragging, turning, rubber-band selection, the connection test and
// scoring, the frame of border pieces, the win) and its drawing.
//
// The controller makes the board for the set-up screen and for play, sets a
// few fields, calls its operations and acts on the codes Update returns:
//   0 nothing, 1 solved (every frame until the level-complete dialog closes),
//   54 once when the dialog opens, -8 leave play, 1007 magnifier switched off by
//   a click, 1005 little frame closed, 1004 hint ended by play, 126 a piece
//   press while help pop-ups are pending.
//
// Pieces are addressed by their index in `drawOrder` (0 = topmost) unless grid
// order is said.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "board/puzzle_cut.h"
#include "board/puzzle_piece.h"
#include "engine/points.h"
#include "engine/screen_object.h"
#include "players/finished_puzzle_record.h"
#include "players/player_profile.h"

class JSPRITE;
class PUZZLE_POCKET;
class PUZZLE_MESSAGE_RESOLUTION;

namespace platform {
struct Image;
}

namespace VUZ {
class ST_INPUT;
}

namespace GAME {

class FLUING_FRAME;
class PUZZLE_SCORE;
class JDIALOGWIN;
class PUZZLE_EXPENSE;
class PARTICLE_BULLET;
class BONUS;

// The facts of one solved puzzle that the trophy rules read.
struct WIN_FACTS {
    int pieces = 0;        // cols * rows
    int frameCount = 0;    // regFinishP
    int score = 0;         // regSc
    float playTime = 0.0f; // regTa, seconds
    int fastGlue = 0;      // regFastGlue
    bool pocketUsed = false;
    int hints = 0;
    bool sortUsed = false;
};

// The trophy rules of a win: adds to the record's totals, sets or raises the
// seven levels and writes every level it writes into record.WonLevels. Only
// call it when trophies are enabled.
void ApplyWinTrophies(PUZZLE_PLAYER_PROFILE& profile, const WIN_FACTS& facts, REG& record);

class PUZZLE_PIECES_SYSTEM : public JST::ST {
public:
    // Result codes of Update.
    enum : int {
        kNothing = 0,
        kSolved = 1,
        kWinDialogOpened = 54,
        kLeave = -8,
        kMagnifierOff = 1007,
        kLitleFrameClosed = 1005,
        kHintEnded = 1004,
        kHelpPending = 126,
    };
    // What the notice link answers when no notice for another video mode is open.
    static constexpr int kNoNotice = 2;

    PUZZLE_PIECES_SYSTEM();
    virtual ~PUZZLE_PIECES_SYSTEM();
    PUZZLE_PIECES_SYSTEM(const PUZZLE_PIECES_SYSTEM&) = delete;
    PUZZLE_PIECES_SYSTEM& operator=(const PUZZLE_PIECES_SYSTEM&) = delete;

    // --- Life and set-up ----------------------------------------------------
    // Prepares the board for a picture: the one already decoded when
    // `decoded` is given (its pixels are taken), else loaded through the
    // selected pack.
    void Init(const char* picture, int min, int height, PUZZLE_PLAYER_PROFILE* record, bool rotation,
              float distortion, int typeBorder, platform::Image* decoded = nullptr);
    // Works out the grid and draws the cut lines into the texture (0: the grid
    // sprite's texture, cleared first).
    void DrawGrid(unsigned long colour, int thick, unsigned long texture);
    // Cuts the picture into pieces and fills drawOrder, grid and borderPieces.
    void Narezator();
    // Lays the board out for the current screen; height 0 = the screen height.
    void Reset(int height);
    void SetOptions(int min, float distortion, bool rotation, int typeBorder);
    void SetClip(int w, int h);
    void SetColored(int argb);
    void SetSmImg(const char* name);
    void SetFrame();
    void SetSize(float sx, float sy);
    void Exit() {}
    virtual int Message(int) { return 0; }

    // --- Per frame ------------------------------------------------------------
    int Update(int, float) override;
    int Render(int) override;
    void PostRender();

    // --- Tools (each returns the tool's new state) ------------------------------
    bool bShowFrame();
    bool SetMagnifer();
    bool bShowLitleFrame();
    bool SetBorder();
    // Ends a hint: hintOn false and every piece's hint flag cleared.
    void HelpOff();
    // Shows a hint: two neighbouring pieces blink. False when none could be shown.
    bool Help();
    // Spreads the loose pieces over the four quarters of the play area.
    void Sort();
    // Lays every piece out upright in its grid arrangement from (200, 200).
    void AutoAssembly();

    // --- Saved game ----------------------------------------------------------------
    // Writes the game into the player folder: back into the file it was
    // resumed from, else into the first free "<n>.pzl" (the last number when
    // none is free, which standard error names once it is replaced). False
    // (traced) when nothing was written: a board with nothing to save, or a
    // failed write; saveFailure then says why.
    bool SavePuzzleState(const char* folder, int screenMode);
    // A solved board, or one with no picture set up: no saved game is
    // written for it, and none is needed.
    bool NothingToSave() const;
    // Rebuilds the board from a saved game and enters play: 0. A file that
    // cannot be used is refused (traced, and told on standard error once per
    // file) with -1; the board is then not in play and the caller deletes it;
    // the file stays on disk.
    int LoadPuzzleState(const char* path, PUZZLE_PLAYER_PROFILE* record, int screenMode);
    // Lays the groups behind the loose pieces after loading.
    void PlacementPuzzle();
    // After loading: a group whose pieces differ in turn goes loose, and the
    // groups are numbered 1 .. their count.
    void NormaliseGroups();
    // The side ratio (shorter over longer side, 0..1) of the catalogue
    // thumbnail with this name, or 0 when unknown. Set by the controller; a
    // saved game that holds no pieces (a saved set-up preview) needs it.
    std::function<float(const std::string& thumbnail)> thumbnailSideRatio;

    // --- Drawing steps ------------------------------------------------------------
    int DrawPieceShadowNstr(int index);
    void RenderPieces();
    void Reruvevezido();
    void RenderGrid();
    void RenderFrame();
    void RenderLitleFrame();
    void Routin();
    void ShowElements();

    // --- Mouse play, groups and selection ------------------------------------------
    int WhoIn(int x, int y);
    void SwapStrDown(int group, int index, bool lift);
    void SwapStrUp(int group, bool drop);
    int SwapDown(int index);
    void SwapVstr();
    int VidelStr(int index);
    void SetNewStrTo(int group, int newGroup);
    void MoveStr(int group, int dx, int dy);
    void MoveStr(int group, float dx, float dy);
    void MoveVstr(float dx, float dy);
    void PieceMove(int index, float dx, float dy);
    void PieceMoveRot(int gridIndex, float dx, float dy);
    void RotStr(int group, int x, int y);
    void ChangeShadow(int dir, int group, bool set);
    void ChangeShadowVstr(int dir);
    void GlowNstr(int group);
    void VK(bool on);
    void VKoffNSTR(int group);
    void SelectionStart();
    void CheckTheSelection();
    void ResetAllocation();
    void CheckCountAllocation();
    int PlayerActivity();
    // Something else takes the mouse from the board (a question or dialog
    // opens): a press in progress ends as its release would, putting a held
    // piece or group down or closing the rubber band. Returns the release's
    // code (kHintEnded or kNothing).
    int EndPress();

    // --- Connection, scoring and the win ----------------------------------------------
    bool Banzai(int a);
    void GlueNstr(int a);
    bool RadiusTest(int a, int b);
    int TestTwo(int a, int b);
    bool GlueTest(int a, int b);
    void GlueTwo(int a, int b, int unused);
    void Campai(int a, int b);
    int CalculateRegistr(int a, int b);
    void CheckRegistr(int groupA, int groupB, bool loneBorder);
    void ResetRegistr();
    void Debug();
    void GlueTwoRot(int a, int b);
    void BorderToCenter();
    bool TestFastCollector(int a);
    void DisablePieces(int a);
    void LevelWin();
    // The win's lasting part, once per board: the trophy rules on the
    // player's record and the record the level-complete dialog shows.
    // LevelWin runs it; leaving play on a solved board before the dialog runs
    // it too. The saved game the puzzle was resumed from stays until the win
    // is written (DeleteResumedSave).
    void RecordWin();
    // Deletes the saved game this board was resumed from, if any: the win
    // that ends it is written.
    void DeleteResumedSave();
    // One unit left: the puzzle is solved (the win wave may still run).
    bool Solved() const { return !grid.empty() && regF <= 1; }
    void TestZero();
    void GlueVstr();
    int WhoeTo(int group);
    void IglooETo(int a, int b);

    // --- Effect list ------------------------------------------------------------------
    // Takes ownership of a short-lived effect; it is deleted as its own type.
    template <class T>
    void eAdd(T* effect) {
        if (effect) effects.push_back(EFFECT_SLOT{effect, [](JST::STE* e) { delete static_cast<T*>(e); }});
    }
    void UpdateEffects();
    void RenderEffects();
    // A floating text with the points of a connection (1 s, font expenseFont).
    PUZZLE_EXPENSE* eCreateExpense(const char* text, int x, int y);
    // A sparkle from (x, y) to the score panel's line.
    PARTICLE_BULLET* eCreateBulletPartic(int x, int y);
    // A rising, fading bonus sprite (2 s).
    BONUS* eCreateBonus(int x, int y);

    // --- Helpers ----------------------------------------------------------------------
    // The frame of border pieces is complete (regBr <= 1).
    bool FrameComplete() const { return regBr <= 1; }
    // The group number of the frame (grid[0]'s), 0 when loose or no pieces.
    int FrameGroup() const;
    // A non-zero group that is the completed frame group.
    bool IsCompletedFrame(int group) const { return group != 0 && FrameComplete() && group == FrameGroup(); }
    // The piece at a drawOrder index, null when out of range.
    PUZZLE_PIECES* At(int index) const;
    // The picture's own pixel size (not the scaled sprite's).
    JST::iPOINT PictureSize() const;
    // The picture's top-left corner on the screen when centred on the design area.
    JST::iPOINT PictureOrigin() const;
    // Design size and centre.
    static int ScreenW();
    static int ScreenH();
    static JST::iPOINT ScreenCentre();
    // The mouse position (design coordinates).
    JST::iPOINT Mouse() const;
    // A piece is one of the two pieces of the current or last hint.
    bool IsHintPiece(const PUZZLE_PIECES* p) const;

    // ==== Calls into the tools, effects, dialog, saved game and play panel ====
    // Each later part fills in its own link; until then they answer as if the
    // part were absent (no pocket, no frame, no counter, no dialog, no notice).
    // Pocket.
    virtual int PocketUpdate();                 // 1 clicked, -2 held, else 0
    virtual bool MouseInPocket();
    virtual bool PocketOpen() const;
    virtual bool PocketSliding() const;
    virtual JST::iPOINT PocketSize() const;     // width, height
    virtual JST::fPOINT PocketShift() const;    // (x - inner width, y - inner height)
    virtual void PocketRender();
    virtual void PocketRenderButton();
    virtual void PocketClose();
    // Little frame.
    virtual void CreateLitleFrame(int w, int h);
    virtual int LitleFrameUpdate();             // 1..3 zoom, 4 drag, 5 close, -3 over it
    virtual void LitleFrameSetSize(int zoom);
    virtual void LitleFrameMove(int dx, int dy);
    // Lays the frame out and gives its position and zoom; false when none.
    virtual bool LitleFramePlace(float* x, float* y, float* zoom);
    virtual void LitleFrameRenderButtons();
    // Score counter.
    virtual void ScoreCounterSet(int score);
    virtual void ScoreCounterUpdate();
    virtual void ScoreCounterRender(int x, int y);
    // Effects: the burst, floating text and sparkle of one connection.
    virtual void eCreateGlue(int x, int y, const char* text);
    // Level-complete dialog: opened once after the win wave; its update gives
    // -1 when it was closed.
    virtual void OpenWinDialog();
    virtual int WinDialogUpdate();
    virtual void WinDialogRender();
    // Notice for a game saved in another video mode: its update code, or
    // kNoNotice when none is open; closing deletes it.
    virtual int NoticeUpdate();
    virtual void NoticeClose();
    virtual void NoticeRender();
    // Play panel: release its border-only button.
    virtual void ReleaseBorderButton();
    // Makes and frees the score counter and the pocket (constructor, destructor).
    void CreateTools();
    void DeleteTools();

    // ==== Fields ===============================================================
    // Cut options.
    int Min = 3;
    float sideRatio = 0.75f;
    float distort = 0.0f;
    bool rt = false;
    int typeborder = 0;

    FLUING_FRAME* litleFrame = nullptr;
    PUZZLE_SCORE* scoreCounter = nullptr;
    PUZZLE_POCKET* pocket = nullptr;
    PUZZLE_PLAYER_PROFILE* settings = nullptr;  // not owned
    JDIALOGWIN* winDialog = nullptr;

    std::deque<PUZZLE_PIECES*> drawOrder;  // index 0 topmost
    std::vector<PUZZLE_PIECES*> grid;      // row by row
    std::vector<PUZZLE_PIECES*> borderPieces;
    struct EFFECT_SLOT {
        JST::STE* effect;
        void (*destroy)(JST::STE*);
    };
    std::vector<EFFECT_SLOT> effects;

    JSPRITE* pictureSprite = nullptr;
    JSPRITE* backSprite = nullptr;
    JSPRITE* gridSprite = nullptr;
    JSPRITE* selectionSprite = nullptr;
    JSPRITE* magnifierSprite = nullptr;
    JSPRITE* bonusSprite = nullptr;
    JSPRITE* sparkSprite = nullptr;
    JSPRITE* scorePanel = nullptr;

    struct AREA {
        int left = 0, top = 0, right = 0, bottom = 0;
    } playArea;

    JST::iPOINT hintA{0, 0}, hintB{0, 0};
    JST::iPOINT bandStart{0, 0}, bandEnd{0, 0};
    PUZZLE_MESSAGE_RESOLUTION* resNotice = nullptr;

    int cols = 0, rows = 0;
    int dropGroup = -1;
    int glowGroup = -1;
    int borderWave = -1;
    int winWave = -1;

    bool selecting = false;
    bool hintOn = false;
    bool pocketPress = false;

    float hintTimer = 0.0f;
    float glowPhase = 0.0f;
    float borderTimer = 0.0f;
    float borderStep = 0.0f;
    int winGlows = 0;
    float winTimer = 0.0f;
    float heldTime = 0.0f;

    VUZ::ST_INPUT* input = nullptr;

    std::string picName;
    std::string smallPicName;
    std::string saveFile;
    std::string picPack;
    std::string saveFailure;  // why the last SavePuzzleState wrote nothing

    int state = 0;  // 0 built, 2 preview, 3 cut on the next update, 4 play
    int held = 0;   // 1 + drawOrder index of the held piece, 0 none
    JST::iPOINT lastMouse{0, 0};
    int cstr = 0;

    bool magnifier = false;
    bool borderOnly = false;
    bool frame = false;
    bool fly = false;
    bool winSaved = false;
    bool faqClosed = false;

    float regT = 0.0f;
    float regTa = 0.0f;

    int glueSize = 0, glueSizeA = 0, glueSizeB = 0;
    int looseCount = 0;
    int regBr = 0;
    int regF = 0;
    int regH = 0;
    int regCg = 0;
    int regSc = 0;
    int regPf = 0;
    bool regGVN = false;
    bool regGVN2 = false;
    int regFinishP = 0;
    bool newToFile = false;
    int regFastGlue = 0;

    // The cut: grid, outlines and the pieces it makes.
    PUZZLE_CUT cut;
    // The record of the win, filled by LevelWin for the dialog.
    REG winRecord;
    // LevelWin has run (the dialog was opened once).
    bool winDialogOpened = false;
    // RecordWin has run.
    bool winRecorded = false;

private:
    void MovePieceToFront(int index);
    void BandFollow(JST::iPOINT mouse);
    void ResetBand();
    void DeletePieces();
    int LeftRelease(JST::iPOINT mouse);
    int LeftPress(JST::iPOINT mouse);
    int RightPress(JST::iPOINT mouse);
    void Hover(JST::iPOINT mouse);
};

}  // namespace GAME
