#include "engine_setup.h"

#include "config/load_config.h"
#include "fuzz_setup.h"

namespace fuzz {

testsupport::FakeEngine& Engine() {
    static testsupport::FakeEngine* engine = [] {
        Folder();
        config::LoadDefaultValues();
        return new testsupport::FakeEngine();
    }();
    return *engine;
}

std::string GameFolder() { return Engine().game()->GetGameProfileDirg(); }

}  // namespace fuzz
