#include "players/volume_controls.h"

#include <algorithm>
#include <cmath>

#include "config/resource_values.h"
#include "widgets/slider.h"

namespace GAME {

VUZ::JSLIDER_E* MakeVolumeSlider(float volume, float length) {
    auto* slider = new VUZ::JSLIDER_E(chPTNS_GM_SLIDER, chBUTTONMINUS, chBUTTONPLUS);
    slider->SetTotalSize(length);
    const float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    // The whole percent below the volume, allowing for float error: 0.53
    // times 100 is 52.99998 in floats, and the slider would show one below
    // the volume the player set.
    slider->SetValue(static_cast<int>(v * 100.0f + 0.001f));
    return slider;
}

float SliderVolume(const VUZ::JSLIDER_E& slider) { return slider.GetValue() / 100.0f; }

}  // namespace GAME
