#pragma once
// A game controller on the platform fakes: one pack ("pack.zip") stands for
// every pack and holds the menu, play-panel and set-up images at known sizes,
// a catalogue of one pack with two landscape pictures, and helpers to drive
// frames and to stand in for the board's report codes.
#include <deque>
#include <string>

#include "board/puzzle_pieces_system.h"
#include "flow_fixture.h"
#include "game/puzzle.h"

namespace controller_test {

// Sizes of the images in the pack.
inline constexpr int kToolW = 160, kToolH = 40;    // play-panel and menu buttons: four 40 x 40 frames
inline constexpr int kPanelW = 800, kPanelH = 100; // play panel plate
inline constexpr int kSliderW = 160, kSliderH = 20;
inline constexpr int kPictureW = 400, kPictureH = 300;

// A board whose Update reports the codes a test queues (0 when none is left)
// and counts how often the controller let it see a frame.
class SCRIPTED_BOARD : public GAME::PUZZLE_PIECES_SYSTEM {
public:
    int Update(int, float) override {
        ++frames;
        if (codes.empty()) return 0;
        const int c = codes.front();
        codes.pop_front();
        return c;
    }
    std::deque<int> codes;
    int frames = 0;
};

// The game keeps the controller and what its loader makes (fonts, shared
// sprites, cursor, sounds) for the whole run; a test frees them with this, which then
// clears the process-wide pointers.
void FreeLoadedObjects();

class ControllerTest : public flow_test::FlowTest {
protected:
    ControllerTest();
    ~ControllerTest() override;

    // Writes "pzls.xml": one pack with `puzzles` pictures (p1.png, t1.png, ...).
    void WriteCatalogue(int puzzles, bool rot = false);
    // Builds the controller (as the loader does) and makes it the process-wide one.
    GAME::PUZZLE* Make();
    // One update pass of the controller with the input as it stands, then the
    // input is aged.
    void Step();
    // A left click at (x, y): press in one pass, release in the next.
    void ClickAt(int x, int y);
    // A key pressed in one pass and released in the next.
    void Tap(int vk);
    // Ctrl and Q pressed together for one pass, then let go (not yet aged).
    void PressCtrlQ();
    // Starts the selected puzzle of pack page 1 and closes any help pop-up.
    void StartPlay();
    // Starts the selected puzzle, keeps it as a saved game, leaves it and
    // opens the saved-games page, which then lists that game.
    void SaveAPuzzleAndOpenTheSavedGames();
    // Replaces the controller's board with a scripted one (same grid values).
    SCRIPTED_BOARD* ScriptBoard();
    // The player's folder.
    std::string PlayerDir();
    // Number of "*.pzl" files in the player's folder.
    int SavedGames();
    // A new controller after its first pass with no saved game in the
    // player's folder, in the menu (0), on the set-up screen (1) or in play
    // (6, the board cut).
    void MakeWithoutSavedGames(int mode);

    GAME::PUZZLE* ctl = nullptr;
};

}  // namespace controller_test
