#pragma once
// Objects the player screens borrow from the rest of the game: the sounds,
// fonts and shared sprites that the loader makes once for the whole run. The
// loader fills `playersShared` after it has made them; every entry may stay
// null (a missing sound is silent, a missing font or sprite is not drawn).
namespace VUZ {
class ST_A;
class JFONT;
}  // namespace VUZ
class JSPRITE;

namespace GAME {

struct PLAYERS_SHARED {
    // Sounds.
    VUZ::ST_A* eButton = nullptr;    // a dialog button was pressed
    VUZ::ST_A* eGuiClick = nullptr;  // a small control was clicked
    // Fonts.
    VUZ::JFONT* big = nullptr;
    VUZ::JFONT* comix = nullptr;
    // Shared sprites.
    JSPRITE* blackTranslucent = nullptr;  // darkens the screen under a dialog
};

extern PLAYERS_SHARED playersShared;

// Plays a sound when it exists.
void PlayPlayersSound(VUZ::ST_A* sound);

}  // namespace GAME
