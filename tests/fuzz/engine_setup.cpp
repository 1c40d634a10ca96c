#include "engine_setup.h"

#include <cstdlib>

#include "config/load_config.h"
#include "fuzz_setup.h"

namespace fuzz {

testsupport::FakeEngine& Engine() {
    static testsupport::FakeEngine* engine = [] {
        Folder();
        // The game object starts SDL's audio: a real driver would reach for
        // the sound server and leave its folder in the temporary folder.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        config::LoadDefaultValues();
        return new testsupport::FakeEngine();
    }();
    return *engine;
}

std::string GameFolder() { return Engine().game()->GetGameProfileDirg(); }

}  // namespace fuzz
