#pragma once
// The player's finished-puzzle file: one element per won puzzle, appended
// after every win, read back for the score board.
#include <string>
#include <vector>

#include "players/finished_puzzle_record.h"

class JBUTTONMAP4;
namespace VUZ {
class JFONT;
}

namespace GAME {

// One won puzzle as the file keeps it.
struct FINISHED_PUZZLE {
    std::string face;   // the puzzle's thumbnail name
    int score = 0;
    int count = 0;      // pieces: columns x rows
    bool rotata = false;
    double time = 0.0;  // play seconds
};

// The file in a player folder (which ends with a separator): the configured
// name when it is a plain file name, else "Progress.xml".
std::string FinishedPuzzleFilePath(const std::string& playerDir);

// Appends one element; creates the file with its root when missing. A file
// that cannot be read, does not parse or has no root is renamed aside
// (".bad", numbered when taken), told once on standard error, and a new one
// is started. Written whole to a temporary file and renamed over. False
// (traced) when nothing could be written; errno then tells why (EISDIR: a
// folder stands at the path; 0: no reason known).
bool AppendFinishedPuzzle(const std::string& path, const FINISHED_PUZZLE& entry);

// Appends once per board: nothing when `winSaved` is already set, else sets
// it and appends. The result of the append (errno as it leaves it), or false
// when skipped.
bool SaveComplitePuzzleOnce(bool& winSaved, const std::string& path, const FINISHED_PUZZLE& entry);

// 1 when the file holds an element with that face, else -1.
int IsThisPuzzleWasCollected(const std::string& path, const char* face);

// The file's elements in file order (empty for a missing or unreadable file;
// an unreadable one is told once on standard error).
std::vector<FINISHED_PUZZLE> ReadFinishedPuzzles(const std::string& path);

class SCORE_BOARD;

// Hands the score board one record per element of the file, in file order:
// Score, Pieces, Minutes and Seconds of the whole seconds of play (Minutes
// not reduced modulo 60), the rest 0; the board owns them. The number of
// rows added (0 for a missing or unreadable file).
int FillScoreBoard(SCORE_BOARD* board, const std::string& path);

// A new score board in `font` (images from the GUI pack) filled from the
// file: what the scores button opens. The caller owns it.
SCORE_BOARD* OpenScoreBoard(VUZ::JFONT* font, const std::string& path);

// Enables the scores button (frame 0) when the file exists, else disables
// it (frame 3). True.
bool CheckScoreBoard(JBUTTONMAP4* scoresButton, const std::string& path);

}  // namespace GAME
