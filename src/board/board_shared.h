#pragma once
// Objects the board shares with the rest of the game: the sounds, fonts and
// shared sprites that the loader makes once for the whole run, and the three
// board particle systems that exist exactly while a board exists.
//
// The loader fills `boardShared` after it has made the sounds, fonts and
// shared sprites; every entry may stay null (a missing sound is silent, a
// missing sprite is not drawn).
namespace VUZ {
class ST_A;
class JFONT;
class PARTIC;
class PARTIC_CIRCLE;
}  // namespace VUZ
class JSPRITE;

namespace GAME {

struct BOARD_SHARED {
    // Sounds.
    VUZ::ST_A* eToolOn = nullptr;
    VUZ::ST_A* eToolOff = nullptr;
    VUZ::ST_A* eToolHint = nullptr;
    VUZ::ST_A* eToolSort = nullptr;
    VUZ::ST_A* eElRotation = nullptr;
    VUZ::ST_A* eElRotationWrong = nullptr;
    VUZ::ST_A* eElPickUp = nullptr;
    VUZ::ST_A* eElPut = nullptr;
    VUZ::ST_A* eConHi = nullptr;
    VUZ::ST_A* eConMi = nullptr;
    VUZ::ST_A* eConLo = nullptr;
    VUZ::ST_A* eLevelWin = nullptr;
    VUZ::ST_A* eUsePocket = nullptr;
    VUZ::ST_A* eClosePocket = nullptr;
    VUZ::ST_A* eButton = nullptr;
    VUZ::ST_A* eBack1 = nullptr;  // menu music
    VUZ::ST_A* eBack2 = nullptr;  // play music
    // Fonts.
    VUZ::JFONT* big = nullptr;
    VUZ::JFONT* comix = nullptr;
    VUZ::JFONT* expenseFont = nullptr;
    // Shared sprites.
    JSPRITE* whiteSplain = nullptr;   // white plate under the picture
    JSPRITE* shadowSplain = nullptr;  // pocket shadow
    JSPRITE* blackTranslucent = nullptr;  // darkens the screen under the level-complete dialog
    JSPRITE* sprRotPzl = nullptr;         // pieces may be turned
    JSPRITE* sprNotRotPzl = nullptr;      // pieces may not be turned
};

extern BOARD_SHARED boardShared;

// Plays a sound when it exists.
void PlaySound(VUZ::ST_A* sound);
void StopSound(VUZ::ST_A* sound);

}  // namespace GAME

// The board's particle systems: the hint sparkles, the connection burst and
// the trail of the sparkle that flies to the score panel. Null while no board
// exists; the engine's update callback updates each one that is set.
extern VUZ::PARTIC_CIRCLE* partHelp;
extern VUZ::PARTIC_CIRCLE* partGlue;
extern VUZ::PARTIC* ePartBullet;
