/*
 * Builds, repairs, prints and reads the player's settings record. FillDefaultSettings resets the
 * whole record before setting its defaults. NormaliseVolumes runs both volumes through one clamp
 * helper and reports whether either changed. NameSlotText reads the fixed name slot without
 * relying on a closing zero byte.
 */
#include "players/settings_record.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace GAME {

namespace {
constexpr float kDefaultVolume = 0.3f;

// For example, 1.7 becomes 1.0, -0.2 becomes 0.0 and NaN becomes 0.3, each returning true; 0.5 is
// left as it is and returns false.
bool NormaliseVolume(float& v) {
    float fixed = v;
    if (!std::isfinite(fixed))
        fixed = kDefaultVolume;
    else if (fixed < 0.0f)
        fixed = 0.0f;
    else if (fixed > 1.0f)
        fixed = 1.0f;
    // Compare the bytes: -0.0 and NaN payloads count as a change too.
    const bool changed = std::memcmp(&fixed, &v, sizeof v) != 0;
    v = fixed;
    return changed;
}
}  // namespace

void FillDefaultSettings(PUZZLE_PLAYER_PROFILE& record, int screenCode, bool full) {
    // Starting from a value-initialised record means no field keeps an old value unless it is set
    // below.
    record = PUZZLE_PLAYER_PROFILE();
    record.screen = screenCode;
    record.Full = full ? 1 : 0;
    record.FastCollector = 0;
    record.Cursor = 1;
    record.ShowHelp = 1;
    record.fMusicVolume = kDefaultVolume;
    record.fSoundVolume = kDefaultVolume;
    record.Color = -1;
}

bool NormaliseVolumes(PUZZLE_PLAYER_PROFILE& record) {
    const bool music = NormaliseVolume(record.fMusicVolume);
    // Both results are stored before they are combined, so the sound volume is still repaired when
    // the music volume already changed; a plain `||` would skip the second call.
    const bool sound = NormaliseVolume(record.fSoundVolume);
    return music || sound;
}

void DebugSettings(const PUZZLE_PLAYER_PROFILE& r) {
    std::printf("float%g", 1.054);
    std::printf("screen %d", static_cast<int>(r.screen));
    std::printf("\nFull? %d", static_cast<int>(r.Full));
    std::printf("\nFastCollector%d", static_cast<int>(r.FastCollector));
    std::printf("\nMusicVolum %g", static_cast<double>(r.fMusicVolume));
    std::printf("\nSound %g", static_cast<double>(r.fSoundVolume));
    std::printf("\nCursor %d", static_cast<int>(r.Cursor));
    std::printf("\nColor %d", static_cast<int>(r.Color));
    std::printf("\ntrofei:");
    // Only the first trophy level is printed without a leading newline.
    for (int i = 0; i < TROPHY_COUNT; ++i)
        std::printf(i ? "\n%d" : "%d", static_cast<int>(r.trofei[i]));
    std::printf("\n");
}

std::string NameSlotText(const PUZZLE_PLAYER_PROFILE& record) {
    // strnlen stops at the slot size, so a name that fills all its bytes with no zero byte still
    // gives at most 20 characters.
    const size_t n = strnlen(record.Name, sizeof record.Name);
    return std::string(record.Name, n);
}

}  // namespace GAME
