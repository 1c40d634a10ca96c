/*
 * Holds the one shared set of screen objects and small helpers around it: a sound play that
 * ignores null, and Enter and Escape checks that read the widgets' input and report false when
 * there is none.
 */
#include "players/screens_shared.h"

#include "engine/input_state.h"
#include "engine/sound.h"
#include "widgets/sprite_engine.h"

namespace GAME {

SCREENS_SHARED screensShared;

void PlayScreenSound(VUZ::ST_A* sound) {
    if (sound) sound->Render(0);
}

namespace {
bool KeyPressed(int vk) {
    const VUZ::ST_INPUT* input = widgets::Input();
    return input && input->Key(vk) == 1;
}
}  // namespace

bool EnterPressed() { return KeyPressed(13); }
bool EscapePressed() { return KeyPressed(27); }

}  // namespace GAME
