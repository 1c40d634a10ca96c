#pragma once
// The player's settings and statistics record, kept as "set.bin" in the
// player's folder (written and read whole through the record-file helpers of
// engine/record_file.h). 76 bytes, little-endian, every byte accounted for:
// padding and reserved bytes are real fields so that they come back unchanged.
#include <cstddef>
#include <cstdint>

namespace GAME {

// Trophy slots of `trofei`, in record order.
enum TROPHY : int {
    TROPHY_COLLECTOR = 0,      // 0..5
    TROPHY_JIGSAW_MASTER = 1,  // 0..3
    TROPHY_ENDURANCE = 2,      // 0..4
    TROPHY_MEDITATION = 3,     // 0..4
    TROPHY_INCONSTANCY = 4,    // 0..4
    TROPHY_SAGE = 5,           // 0..6
    TROPHY_LORD = 6,           // 0..1
    TROPHY_COUNT = 7
};

struct PUZZLE_PLAYER_PROFILE {
    int32_t screen = 0;            // screen-mode code (w * h, 0 = the desktop's size)
    uint8_t Full = 0;              // full screen
    uint8_t FastCollector = 0;     // fix an upright piece dropped near its place
    uint8_t pad6[2] = {0, 0};
    int32_t Color = 0;             // ARGB background of the play area
    uint8_t trofei[TROPHY_COUNT] = {0, 0, 0, 0, 0, 0, 0};
    uint8_t pad19 = 0;
    float fMusicVolume = 0.0f;     // 0..1
    float fSoundVolume = 0.0f;     // 0..1
    char Name[20] = {};            // nothing writes it
    uint8_t Cursor = 0;            // 1: the game's own cursor
    uint8_t ShowHelp = 0;          // help pop-ups still to be shown
    uint8_t pad50[2] = {0, 0};
    int32_t TotalTime = 0;         // whole seconds of play of all solved puzzles
    int32_t TotalPuzzles = 0;      // solved puzzles
    uint32_t TotalScore = 0;       // sum of the scores
    uint32_t TotalPieces = 0;      // sum of the frame-group counts at each win
    int32_t Reserved = 0;
    uint8_t ReservedFlag = 0;
    uint8_t pad73[3] = {0, 0, 0};
};

static_assert(sizeof(PUZZLE_PLAYER_PROFILE) == 76, "set.bin record is 76 bytes");
static_assert(offsetof(PUZZLE_PLAYER_PROFILE, screen) == 0);
static_assert(offsetof(PUZZLE_PLAYER_PROFILE, Full) == 4);
static_assert(offsetof(PUZZLE_PLAYER_PROFILE, FastCollector) == 5);
static_assert(offsetof(PUZZLE_PLAYER_PROFILE, Color) == 8);
static_assert(offsetof(PUZZLE_PLAYER_PROFILE, trofei) == 12);
static_assert(offsetof(PUZZLE_PLAYER_PROFILE, fMusicVolume) == 20);
static_assert(offsetof(PUZZLE_PLAYER_PROFILE, fSoundVolume) == 24);
static_assert(offsetof(PUZZLE_PLAYER_PROFILE, Name) == 28);
static_assert(offsetof(PUZZLE_PLAYER_PROFILE, Cursor) == 48);
static_assert(offsetof(PUZZLE_PLAYER_PROFILE, ShowHelp) == 49);
static_assert(offsetof(PUZZLE_PLAYER_PROFILE, TotalTime) == 52);
static_assert(offsetof(PUZZLE_PLAYER_PROFILE, TotalPuzzles) == 56);
static_assert(offsetof(PUZZLE_PLAYER_PROFILE, TotalScore) == 60);
static_assert(offsetof(PUZZLE_PLAYER_PROFILE, TotalPieces) == 64);
static_assert(offsetof(PUZZLE_PLAYER_PROFILE, Reserved) == 68);
static_assert(offsetof(PUZZLE_PLAYER_PROFILE, ReservedFlag) == 72);

}  // namespace GAME
