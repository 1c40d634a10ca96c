// The player's settings record ("set.bin") as the profile reads it: decoded
// into the record, volumes brought into range, the name slot read.
#include <cstring>
#include <string>

#include "engine/record_file.h"
#include "players/player_profile.h"
#include "players/settings_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string disk(reinterpret_cast<const char*>(data), size);
    GAME::PUZZLE_PLAYER_PROFILE record;
    std::memset(&record, 0, sizeof record);
    VUZ::DecodeRecordText(disk, &record, sizeof record);
    GAME::NormaliseVolumes(record);
    const std::string name = GAME::NameSlotText(record);
    return name.size() > 20 ? 1 : 0;
}
