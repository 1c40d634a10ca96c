// The per-user video settings file ("game.xml"), read as at start-up.
#include "engine_setup.h"
#include "fuzz_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::InFolder inFolder;
    VUZ::ST_GAME* game = fuzz::Engine().game();
    fuzz::WriteInput(fuzz::GameFolder() + "game.xml", data, size);
    game->LoadGameConfig();
    return 0;
}
