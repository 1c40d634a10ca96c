/*
 * Defines the process-wide fonts, sprites, cursor, controller and sound pointers, all starting
 * null, and the table that drives sound loading. The loader fills the sound slots through
 * kSoundTable and the other globals directly. ShareLoadedObjects then copies the current pointer
 * values into the screens', flow's and board's shared tables, so it has to run after loading and
 * does not see later changes. ClearGameGlobalsForTests sets every pointer here and in those tables
 * back to null without freeing anything.
 */
#include "game/game_globals.h"

#include <cstdio>

#include "board/board_shared.h"
#include "config/resource_values.h"
#include "engine/sound.h"
#include "game/flow_shared.h"
#include "players/screens_shared.h"

VUZ::JFONT* loadingFont = nullptr;
VUZ::JFONT* comix = nullptr;
VUZ::JFONT* big = nullptr;
VUZ::JFONT* expenseFont = nullptr;

GAME::LOADING_SCREEN* loading = nullptr;

JSPRITE* shadowSplain = nullptr;
JSPRITE* whiteSplain = nullptr;
JSPRITE* sprRotPzl = nullptr;
JSPRITE* sprNotRotPzl = nullptr;
JSPRITE* sprInfoBack = nullptr;
JSPRITE* blackTranslucent = nullptr;

JMOUSEB* Mouse = nullptr;

GAME::PUZZLE* puzzle = nullptr;

VUZ::ST_A* eBack1 = nullptr;
VUZ::ST_A* eButtonDisabled = nullptr;
VUZ::ST_A* eButtonOver = nullptr;
VUZ::ST_A* eButtonPlay = nullptr;
VUZ::ST_A* eButton = nullptr;
VUZ::ST_A* eClosePocket = nullptr;
VUZ::ST_A* eElArrive = nullptr;
VUZ::ST_A* eConHi = nullptr;
VUZ::ST_A* eConMi = nullptr;
VUZ::ST_A* eConLo = nullptr;
VUZ::ST_A* eElPickUp = nullptr;
VUZ::ST_A* eElPut = nullptr;
VUZ::ST_A* eElRotation = nullptr;
VUZ::ST_A* eElRotationWrong = nullptr;
VUZ::ST_A* eBack2 = nullptr;
VUZ::ST_A* eGroupsArrive = nullptr;
VUZ::ST_A* eGuiClick = nullptr;
VUZ::ST_A* eLevelWin = nullptr;
VUZ::ST_A* ePuzzleOver = nullptr;
VUZ::ST_A* ePuzzleSelection = nullptr;
VUZ::ST_A* eToolHint = nullptr;
VUZ::ST_A* eToolSort = nullptr;
VUZ::ST_A* eUsePocket = nullptr;
VUZ::ST_A* eWindowClose = nullptr;
VUZ::ST_A* eWindowOpen = nullptr;
VUZ::ST_A* eToolOn = nullptr;
VUZ::ST_A* eToolOff = nullptr;

namespace GAME {

// Each entry holds the address of its global, so the loader can write the made sound straight into
// it. It also holds the address of its configured name, so the name is read when the entry is
// used, not when this table is built. The order here is the load order; ClearGameGlobalsForTests
// and PUZZLE::SetVolume walk it too, the latter picking out the two music slots eBack1 (first) and
// eBack2 (fifteenth) by address.
const SOUND_SLOT kSoundTable[kSoundCount] = {
    {&eBack1, &chSND_BACK_1, "DATA/music/game_01.ogg not load"},
    {&eButtonDisabled, &chSND_BUTTON_DISABLED, "DATA/music/button_disabled.ogg not load"},
    {&eButtonOver, &chSND_BUTTON_OVER, "DATA/music/button_over.ogg not load"},
    {&eButtonPlay, &chSND_BUTTON_PLAY, "DATA/music/button_play_press.ogg not load"},
    {&eButton, &chSND_BUTTON, "DATA/music/button_press.ogg not load"},
    {&eClosePocket, &chSND_CLOSE_POCKET, "DATA/music/close_pocket.ogg not load"},
    {&eElArrive, &chSND_EL_ARRIVE, "DATA/music/element_arrive.ogg not load"},
    {&eConHi, &chSND_CON_HI, "DATA/music/element_connection_high.ogg not load"},
    {&eConMi, &chSND_CON_MID, "DATA/music/element_connection_med.ogg not load"},
    {&eConLo, &chSND_CON_LOW, "DATA/music/element_connection_low.ogg not load"},
    {&eElPickUp, &chSND_EL_PICK_UP, "DATA/music/element_pickup.ogg not load"},
    {&eElPut, &chSND_EL_PUT, "DATA/music/element_put.ogg not load"},
    {&eElRotation, &chSND_EL_ROTATION, "DATA/music/element_rotation.ogg not load"},
    {&eElRotationWrong, &chSND_EL_ROTAION_WRONG, "DATA/music/element_rotation_wrong.ogg not load"},
    {&eBack2, &chSND_BACK_2, "DATA/music/game_02.ogg not load"},
    {&eGroupsArrive, &chSND_GROUP_ARRIVE, "DATA/music/groups_arrive.ogg not load"},
    {&eGuiClick, &chSND_GUI_CLICK, "DATA/music/gui_click.ogg not load"},
    {&eLevelWin, &chSND_LEVEL_WIN, "DATA/music/level_win.ogg not load"},
    {&ePuzzleOver, &chSND_PUZZLE_OVER, "DATA/music/puzzle_over.ogg not load"},
    {&ePuzzleSelection, &chSND_PUZZLE_SELECTION, "DATA/music/puzzle_selection.ogg not load"},
    {&eToolHint, &chSND_TOOL_HINT, "DATA/music/tools_hint.ogg not load"},
    {&eToolSort, &chSND_TOOL_SORT, "DATA/music/tools_sort.ogg not load"},
    {&eUsePocket, &chSND_USE_POCKET, "DATA/music/use_pocket.ogg not load"},
    {&eWindowClose, &chSND_WINDOW_CLOSE, "DATA/music/window_close.ogg not load"},
    {&eWindowOpen, &chSND_WINDOW_OPEN, "DATA/music/window_open.ogg not load"},
    {&eToolOn, &chSND_TOOL_ON, "DATA/music/tools_on.ogg not load"},
    {&eToolOff, &chSND_TOOL_OFF, "DATA/music/tools_off.ogg not load"},
};

// A null sound, such as a slot the loader could not fill, is skipped silently, so callers need no
// check of their own.
void Play(VUZ::ST_A* sound) {
    if (sound) sound->Render(0);
}

// The text is passed through %s, so a percent sign in it is written as it stands rather than read
// as a format.
void Trace(const char* text) { std::printf("%s\n", text); }

// Copies pointer values, not the addresses of the globals: each table holds what the global held
// at this call. It therefore runs once the loader has made every object, and a later change to a
// global does not reach the tables. Each table gets only the subset its users draw or play.
void ShareLoadedObjects() {
    SCREENS_SHARED& s = screensShared;
    s.eButton = eButton;
    s.eButtonDisabled = eButtonDisabled;
    s.ePuzzleSelection = ePuzzleSelection;
    s.big = big;
    s.comix = comix;
    s.blackTranslucent = blackTranslucent;
    s.whiteSplain = whiteSplain;

    FLOW_SHARED& f = flowShared;
    f.eButton = eButton;
    f.eButtonOver = eButtonOver;
    f.ePuzzleSelection = ePuzzleSelection;
    f.big = big;
    f.comix = comix;
    f.loadingFont = loadingFont;
    f.blackTranslucent = blackTranslucent;
    f.whiteSplain = whiteSplain;
    f.shadowSplain = shadowSplain;
    f.sprInfoBack = sprInfoBack;
    f.sprRotPzl = sprRotPzl;
    f.sprNotRotPzl = sprNotRotPzl;

    BOARD_SHARED& b = boardShared;
    b.eToolOn = eToolOn;
    b.eToolOff = eToolOff;
    b.eToolHint = eToolHint;
    b.eToolSort = eToolSort;
    b.eElRotation = eElRotation;
    b.eElRotationWrong = eElRotationWrong;
    b.eElPickUp = eElPickUp;
    b.eElPut = eElPut;
    b.eConHi = eConHi;
    b.eConMi = eConMi;
    b.eConLo = eConLo;
    b.eLevelWin = eLevelWin;
    b.eUsePocket = eUsePocket;
    b.eClosePocket = eClosePocket;
    b.eButton = eButton;
    b.eBack1 = eBack1;
    b.eBack2 = eBack2;
    b.big = big;
    b.comix = comix;
    b.expenseFont = expenseFont;
    b.whiteSplain = whiteSplain;
    b.shadowSplain = shadowSplain;
    b.blackTranslucent = blackTranslucent;
    b.sprRotPzl = sprRotPzl;
    b.sprNotRotPzl = sprNotRotPzl;
}

// Nulls the fonts, sprites, cursor and controller, and all 27 sound slots through kSoundTable. It
// then value-initialises the three shared tables and clears the board's particle pointers, so the
// next test starts as before loading. Objects still alive stay allocated.
void ClearGameGlobalsForTests() {
    loadingFont = comix = big = expenseFont = nullptr;
    loading = nullptr;
    shadowSplain = whiteSplain = sprRotPzl = sprNotRotPzl = sprInfoBack = blackTranslucent = nullptr;
    Mouse = nullptr;
    puzzle = nullptr;
    for (const SOUND_SLOT& s : kSoundTable) *s.slot = nullptr;
    screensShared = SCREENS_SHARED{};
    flowShared = FLOW_SHARED{};
    boardShared = BOARD_SHARED{};
    partHelp = nullptr;
    partGlue = nullptr;
    ePartBullet = nullptr;
}

}  // namespace GAME
