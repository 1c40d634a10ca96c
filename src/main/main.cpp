// The jigsaw game: the real window and GPU, then the game.
#include <memory>

#include "engine/game.h"
#include "game/game_callbacks.h"
#include "platform/gpu_backend.h"
#include "platform/window.h"

int main() {
    VUZ::SetPlatform(platform::MakeSdlWindow(), platform::MakeOpenGlBackend());
    return GAME::RunGame() == 0 ? 0 : 1;
}
