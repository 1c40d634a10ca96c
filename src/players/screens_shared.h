#pragma once
// Objects the score boards and settings screens borrow from the rest of the
// game: sounds, fonts and shared sprites that the loader makes once for the
// whole run. The loader (or a test) fills `screensShared`; every entry may
// stay null: a missing sound is silent, a missing font or sprite draws nothing.
namespace VUZ {
class ST_A;
class JFONT;
}  // namespace VUZ
class JSPRITE;

namespace GAME {

struct SCREENS_SHARED {
    // Sounds.
    VUZ::ST_A* eButton = nullptr;           // OK / Cancel and board buttons
    VUZ::ST_A* eButtonDisabled = nullptr;   // opening a sub-screen
    VUZ::ST_A* ePuzzleSelection = nullptr;  // the sound slider moved
    // Fonts.
    VUZ::JFONT* big = nullptr;    // headers
    VUZ::JFONT* comix = nullptr;  // labels and rows
    // Shared sprites.
    JSPRITE* blackTranslucent = nullptr;  // darkens the whole screen
    JSPRITE* whiteSplain = nullptr;       // white plate under a thumbnail
};

extern SCREENS_SHARED screensShared;

// Plays a sound when it exists.
void PlayScreenSound(VUZ::ST_A* sound);

// Enter (13) / Escape (27) went down in this frame.
bool EnterPressed();
bool EscapePressed();

}  // namespace GAME
