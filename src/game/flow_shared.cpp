/*
 * Holds the single flowShared instance and two small helpers: a sound player that ignores null,
 * and a just-pressed key test.
 */
#include "game/flow_shared.h"

#include "engine/input_state.h"
#include "engine/sound.h"
#include "widgets/sprite_engine.h"

namespace GAME {

FLOW_SHARED flowShared;

void PlayFlowSound(VUZ::ST_A* sound) {
    if (sound) sound->Render(0);
}

bool KeyPressedNow(int vk) {
    const VUZ::ST_INPUT* input = widgets::Input();
    return input && input->Key(vk) == 1;
}

}  // namespace GAME
