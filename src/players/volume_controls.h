#pragma once
// Pieces the settings and options screens share: the volume sliders and the
// volume copies they edit.
namespace VUZ {
class JSLIDER_E;
}

namespace GAME {

// A volume slider of the configured images showing volume (0..1) as its whole
// percentage (float error allowed for); length is the track length.
VUZ::JSLIDER_E* MakeVolumeSlider(float volume, float length);
// The slider's value as a volume 0..1.
float SliderVolume(const VUZ::JSLIDER_E& slider);

}  // namespace GAME
