#pragma once
// The game's six callbacks into the engine, the loader that runs on its own
// thread while the main loop draws the loading screen, and the program entry.

namespace VUZ {
class ST_GAME;
}

// The loader: makes the fonts, the loading screen, the shared sprites, the
// mouse cursor, the 27 sounds and finally the game controller. The argument
// is not used.
void Initgoizflhgz(void*);
// Each pass: the board's particle systems, the controller, the cursor. 0.
int Updatenjlkxfdg();
// Scene pass: the play layer.
void Renderjbxoig();
// Overlay pass: the controller's overlay, then the cursor.
void PostRndr();
// Focus lost / regained: pause / resume the two music loops.
void KillFocus();
void FocusG();
// Writes "YES".
void Action();

namespace GAME {

// Called with every percentage the loader sets, right after it was set
// (inside the lock). For tests; null by default.
extern void (*loaderPercentProbe)(int percent);
// How many loader runs have finished (after their last trace).
int LoadersFinished();

// The program: builds the game object on the platform installed before (the
// real window and GPU unless something else was installed), reads the
// edition and the configuration, registers the callbacks and runs the main
// loop. 0 after the loop, -1 when the desktop is too small.
int RunGame();
// What the program does once the main loop has ended: keeps a win not yet
// recorded, then opens the edition's link and program, which see it written.
void AfterTheLoop(VUZ::ST_GAME* game);

}  // namespace GAME
