#pragma once
// The process-wide objects that the loader makes once for the whole run and
// the game's callbacks use: fonts, shared sprites, the mouse cursor, the 27
// sounds and the game controller. All raw pointers, null until the loader has
// made them; nothing frees them.
namespace VUZ {
class ST_A;
class JFONT;
}  // namespace VUZ
class JSPRITE;
class JMOUSEB;

namespace GAME {
class PUZZLE;
class LOADING_SCREEN;
}  // namespace GAME

// Fonts.
extern VUZ::JFONT* loadingFont;
extern VUZ::JFONT* comix;
extern VUZ::JFONT* big;
extern VUZ::JFONT* expenseFont;

// The loading screen while it exists.
extern GAME::LOADING_SCREEN* loading;

// Shared sprites.
extern JSPRITE* shadowSplain;
extern JSPRITE* whiteSplain;
extern JSPRITE* sprRotPzl;
extern JSPRITE* sprNotRotPzl;
extern JSPRITE* sprInfoBack;
extern JSPRITE* blackTranslucent;

// The mouse cursor.
extern JMOUSEB* Mouse;

// The game controller, null until the loader has built it.
extern GAME::PUZZLE* puzzle;

// The sounds, in load order.
extern VUZ::ST_A* eBack1;
extern VUZ::ST_A* eButtonDisabled;
extern VUZ::ST_A* eButtonOver;
extern VUZ::ST_A* eButtonPlay;
extern VUZ::ST_A* eButton;
extern VUZ::ST_A* eClosePocket;
extern VUZ::ST_A* eElArrive;
extern VUZ::ST_A* eConHi;
extern VUZ::ST_A* eConMi;
extern VUZ::ST_A* eConLo;
extern VUZ::ST_A* eElPickUp;
extern VUZ::ST_A* eElPut;
extern VUZ::ST_A* eElRotation;
extern VUZ::ST_A* eElRotationWrong;
extern VUZ::ST_A* eBack2;
extern VUZ::ST_A* eGroupsArrive;
extern VUZ::ST_A* eGuiClick;
extern VUZ::ST_A* eLevelWin;
extern VUZ::ST_A* ePuzzleOver;
extern VUZ::ST_A* ePuzzleSelection;
extern VUZ::ST_A* eToolHint;
extern VUZ::ST_A* eToolSort;
extern VUZ::ST_A* eUsePocket;
extern VUZ::ST_A* eWindowClose;
extern VUZ::ST_A* eWindowOpen;
extern VUZ::ST_A* eToolOn;
extern VUZ::ST_A* eToolOff;

namespace GAME {

// One sound of the load table: where it is kept, its configured name and the
// line written when it cannot be made.
struct SOUND_SLOT {
    VUZ::ST_A** slot;
    const char* const* name;
    const char* message;
};
inline constexpr int kSoundCount = 27;
// The 27 sounds in load order.
extern const SOUND_SLOT kSoundTable[kSoundCount];

// Plays a sound when it exists.
void Play(VUZ::ST_A* sound);

// Writes one trace line (the text and a line feed) to the standard output.
void Trace(const char* text);

// Hands the loaded fonts, sprites and sounds to the screens', the flow's and
// the board's shared tables.
void ShareLoadedObjects();

// Tests only: clears every pointer of this file (the objects are not freed).
void ClearGameGlobalsForTests();

}  // namespace GAME
