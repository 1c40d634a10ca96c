#pragma once
// For harnesses whose reader needs the game object: the default configured
// values and a game object on the platform fakes (tests/support), made once
// in the harness's folder.
#include "support/fake_engine.h"

namespace fuzz {

testsupport::FakeEngine& Engine();
// The per-user game folder (ends with '/').
std::string GameFolder();

}  // namespace fuzz
