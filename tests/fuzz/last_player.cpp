// The file naming the last player ("LC.pzl"), read as the profile starts.
#include "engine_setup.h"
#include "fuzz_setup.h"
#include "players/profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::InFolder inFolder;
    fuzz::Engine();
    fuzz::WriteInput(fuzz::GameFolder() + "LC.pzl", data, size);
    GAME::PROFILE profile(nullptr);
    return 0;
}
