// The end of a solved puzzle: the trophy rules, the record of the finished
// puzzle, the level-complete dialog and the saved game it was resumed from.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <ctime>

#include "board/puzzle_pieces_system.h"
#include "config/resource_values.h"
#include "engine/file_system.h"

namespace GAME {

namespace {

// How many thresholds (rising) the value reaches.
int LevelSigned(int64_t value, std::initializer_list<int> thresholds) {
    // Counts the thresholds the value reaches without needing them in order; 250 with {100, 200,
    // 500} gives 2.
    int n = 0;
    for (int t : thresholds)
        if (value >= t) ++n;
    return n;
}

int LevelUnsigned(uint32_t value, std::initializer_list<int> thresholds) {
    int n = 0;
    for (int t : thresholds)
        if (value >= static_cast<uint32_t>(t)) ++n;
    return n;
}

// Totals never wrap: they stop at their largest value.
int32_t AddClamped(int32_t total, int64_t add) {
    // The sum is computed in 64 bits and then clamped; INT32_MAX - 5 plus 10 gives INT32_MAX.
    const int64_t v = static_cast<int64_t>(total) + add;
    return v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v));
}

uint32_t AddClamped(uint32_t total, int64_t add) {
    const int64_t v = static_cast<int64_t>(total) + add;
    // The same in unsigned form, where results below zero stop at 0.
    return v > static_cast<int64_t>(UINT32_MAX) ? UINT32_MAX : (v < 0 ? 0u : static_cast<uint32_t>(v));
}

// Sets the level even when it is lower, and writes it to the record only when it changes.
void SetLevel(PUZZLE_PLAYER_PROFILE& profile, REG& record, int slot, int level) {
    if (profile.trofei[slot] != level) {
        profile.trofei[slot] = static_cast<uint8_t>(level);
        record.WonLevels[slot] = level;
    }
}

// Only raises the level, so the best level of any single puzzle is kept.
void RaiseLevel(PUZZLE_PLAYER_PROFILE& profile, REG& record, int slot, int level) {
    if (level > profile.trofei[slot]) {
        profile.trofei[slot] = static_cast<uint8_t>(level);
        record.WonLevels[slot] = level;
    }
}

}  // namespace

// Trophies based on running totals are recomputed from the new total, while per-puzzle trophies
// (endurance, sage) are only raised.
void ApplyWinTrophies(PUZZLE_PLAYER_PROFILE& profile, const WIN_FACTS& facts, REG& record) {
    profile.TotalPieces = AddClamped(profile.TotalPieces, facts.frameCount);
    SetLevel(profile, record, TROPHY_COLLECTOR,
             LevelUnsigned(profile.TotalPieces, {COLLECTOR_1, COLLECTOR_2, COLLECTOR_3, COLLECTOR_4, COLLECTOR_5}));

    profile.TotalScore = AddClamped(profile.TotalScore, facts.score);
    SetLevel(profile, record, TROPHY_JIGSAW_MASTER,
             LevelUnsigned(profile.TotalScore, {JIGSAW_MASTER_1, JIGSAW_MASTER_2, JIGSAW_MASTER_3}));

    RaiseLevel(profile, record, TROPHY_ENDURANCE,
               LevelSigned(facts.pieces, {ENDURANCE_1, ENDURANCE_2, ENDURANCE_3, ENDURANCE_4}));

    const float t = facts.playTime;
    // Whole seconds of play: zero, negative and NaN give 0. 2147483520 is the largest float below
    // 2^31, so the cast cannot overflow.
    const int64_t seconds = !(t > 0.0f) ? 0 : (t >= 2147483520.0f ? INT32_MAX : static_cast<int64_t>(t));
    profile.TotalTime = AddClamped(profile.TotalTime, seconds);
    SetLevel(profile, record, TROPHY_MEDITATION,
             LevelSigned(profile.TotalTime, {MEDITATION_1, MEDITATION_2, MEDITATION_3, MEDITATION_4}));

    profile.TotalPuzzles = AddClamped(profile.TotalPuzzles, 1);
    SetLevel(profile, record, TROPHY_INCONSTANCY, LevelSigned(profile.TotalPuzzles, {BICH_1, BICH_2, BICH_3, BICH_4}));

    RaiseLevel(profile, record, TROPHY_SAGE,
               LevelSigned(facts.fastGlue, {SAGE_1, SAGE_2, SAGE_3, SAGE_4, SAGE_5, SAGE_6}));

    // Awarded once, for more than 199 pieces finished with no pocket, no hints and no sort.
    if (profile.trofei[TROPHY_LORD] == 0 && facts.pieces > 199 && !facts.pocketUsed && facts.hints == 0 &&
        !facts.sortUsed) {
        profile.trofei[TROPHY_LORD] = 1;
        record.WonLevels[TROPHY_LORD] = 1;
    }
}

void PUZZLE_PIECES_SYSTEM::LevelWin() {
    PocketClose();
    RecordWin();
    OpenWinDialog();
    // Update reads this flag to run the dialog on later frames instead of opening it again.
    winDialogOpened = true;
    std::printf("Level win OK\n");
}

void PUZZLE_PIECES_SYSTEM::RecordWin() {
    // The guard applies the trophies only once per board, even if LevelWin is reached again.
    if (winRecorded) return;
    winRecorded = true;
    REG rec;
    // Without trophies enabled or a profile, the record still gets the date and game statistics.
    if (TROFEI_ENABLE && settings) {
        WIN_FACTS facts;
        facts.pieces = cols * rows;
        facts.frameCount = regFinishP;
        facts.score = regSc;
        facts.playTime = regTa;
        facts.fastGlue = regFastGlue;
        facts.pocketUsed = regGVN;
        facts.hints = regH;
        facts.sortUsed = regGVN2;
        ApplyWinTrophies(*settings, facts, rec);
    }

    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // The date is set only when localtime_r succeeds; tm_mon counts from 0 and tm_year from 1900.
    if (localtime_r(&now, &local)) {
        rec.Day = local.tm_mday;
        rec.Month = local.tm_mon + 1;
        rec.Year = local.tm_year + 1900;
    }

    const float t = regTa;
    const int whole = !(t > 0.0f) ? 0 : (t >= 2147483520.0f ? INT32_MAX : static_cast<int>(t));
    // For regTa 3725.4: Hours is 1, whole is 3725, Minutes is (3725/60)%60 = 2 and Seconds is 5.
    rec.Hours = static_cast<int>(t / 3600.0f);
    // Zero, negative or NaN play time gives 0 hours.
    if (!(t > 0.0f)) rec.Hours = 0;
    rec.Minutes = (whole / 60) % 60;
    rec.Seconds = whole % 60;
    rec.Pieces = cols * rows;
    rec.Score = regSc;
    rec.SpeedSum = regPf;
    rec.Hints = regH;
    rec.Rotation = rt ? 1 : 0;
    winRecord = rec;
}

void PUZZLE_PIECES_SYSTEM::DeleteResumedSave() {
    // Nothing is deleted when no save file is named.
    if (!saveFile.empty()) VUZ::ifile.FileDel(saveFile.c_str());
}

}  // namespace GAME
