/*
 * Builds the play dock: eight tool buttons with no action of their own, loaded from the level pack
 * and placed by their offsets from the plate in kRow. Each Update first puts every button back at
 * its row place. It then takes each button in kPollOrder, swells it, lifts it and pushes its
 * neighbours according to pointer distance, polls it, and returns the first click or press found.
 * Render draws the plate and buttons, and PostRender draws the tooltips in a separate pass.
 * PushButton, DropButton and DropButtons enable and disable buttons to show tool state.
 */
#include "game/play_panel.h"

#include <cstdio>

#include "config/resource_values.h"
#include "engine/file_system.h"
#include "engine/input_state.h"
#include "engine/renderer.h"
#include "game/game_globals.h"
#include "widgets/button_act.h"
#include "widgets/sprite_engine.h"

namespace {

// One button's place in the dock and the neighbours it shoves while hovered. A neighbour code of 0
// finds no button, so that side stays still.
struct TOOL_ROW {
    int code;
    float offset;       // from the panel position
    int neighbourA;     // tool pushed when this one is hovered (0 none)
    int directionA;     // -1 left, +1 right
    int neighbourB;
    int directionB;
};

// The row, left to right.
constexpr TOOL_ROW kRow[] = {
    {PLAY_PANEL::TOOL_FLY, -340.0f, PLAY_PANEL::TOOL_GHOST, +1, 0, 0},
    {PLAY_PANEL::TOOL_GHOST, -255.0f, PLAY_PANEL::TOOL_FLY, -1, PLAY_PANEL::TOOL_MAGNIFIER, +1},
    {PLAY_PANEL::TOOL_MAGNIFIER, -170.0f, PLAY_PANEL::TOOL_GHOST, -1, PLAY_PANEL::TOOL_BORDER, +1},
    {PLAY_PANEL::TOOL_BORDER, -85.0f, PLAY_PANEL::TOOL_MAGNIFIER, -1, PLAY_PANEL::TOOL_HINT, +1},
    {PLAY_PANEL::TOOL_HINT, 0.0f, PLAY_PANEL::TOOL_BORDER, -1, PLAY_PANEL::TOOL_SORT, +1},
    {PLAY_PANEL::TOOL_SORT, 85.0f, PLAY_PANEL::TOOL_HINT, -1, 0, 0},
    {PLAY_PANEL::TOOL_SETTINGS, 212.5f, PLAY_PANEL::TOOL_EXIT, +1, 0, 0},
    {PLAY_PANEL::TOOL_EXIT, 306.0f, PLAY_PANEL::TOOL_SETTINGS, -1, 0, 0},
};

// Linear search of kRow; every code in kPollOrder has a row, so Update never gets null here.
const TOOL_ROW* RowOf(int code) {
    for (const TOOL_ROW& r : kRow)
        if (r.code == code) return &r;
    return nullptr;
}

// A button swells while the pointer is closer than this, in button heights.
constexpr float kSwellReach = 0.7f;

// The order in which the buttons are polled.
constexpr int kPollOrder[] = {PLAY_PANEL::TOOL_SETTINGS, PLAY_PANEL::TOOL_MAGNIFIER, PLAY_PANEL::TOOL_SORT,
                              PLAY_PANEL::TOOL_FLY,      PLAY_PANEL::TOOL_HINT,      PLAY_PANEL::TOOL_BORDER,
                              PLAY_PANEL::TOOL_EXIT,     PLAY_PANEL::TOOL_GHOST};

// The button gets no callback; a click shows only in Update's return value, which the controller
// turns into a tool action.
BUTTONACT* MakeTool(const char* image, const char* tip) {
    BUTTONACT* b = new BUTTONACT(image, static_cast<void (*)()>(nullptr));
    b->tip = tip ? tip : "";
    b->tipFont = comix;
    return b;
}

}  // namespace

PLAY_PANEL::PLAY_PANEL(const char* imageName) : JSPRITE(imageName) {
    input = widgets::Input();
    // Shows the plate texture from 5% down to the bottom, leaving its top strip out.
    SetTexelCoord(0.0f, 0.05f, 1.0f, 1.0f);
    active = true;
    VUZ::ifile.ZipSetCurrentPack(C_NAME_PACK_LEVEL);
    VUZ::ifile.ZipSetCurrentPass(C_PAS_LEVEL);
    exit = MakeTool(chBUTTONDOOR, chTEXT_PLAY_PANEL_EXIT);
    border = MakeTool(chBUTTONBORDER, chTEXT_PLAY_PANEL_BORDER);
    ghost = MakeTool(chBUTTONFRAME, chTEXT_PLAY_PANEL_ISO);
    hint = MakeTool(chBUTTONHELP, chTEXT_PLAY_PANEL_HELP);
    fly = MakeTool(chBUTTONFLY, chTEXT_PLAY_PANEL_FLY);
    sort = MakeTool(chBUTTONSORT, chTEXT_PLAY_PANEL_SORT);
    magnifier = MakeTool(chBUTTONMAG, chTEXT_PLAY_PANEL_MAG);
    settings = MakeTool(chBUTTONSETTINGS, chTEXT_PLAY_PANEL_SETTINGS);
    // All eight buttons share the tooltip colours; the text colour is the fixed value here, not
    // one from the resource values.
    for (BUTTONACT* b : {exit, border, ghost, hint, fly, sort, magnifier, settings}) {
        b->tipFill = static_cast<unsigned int>(PLAY_PANEL_BUTTON_HINT_COLOR_BACK);
        b->tipTextColor = 0x88000000u;
        b->tipBorder = static_cast<unsigned int>(PLAY_PANEL_BUTTON_HINT_COLOR_BORDR);
    }
    GAME::Trace("=========================================");
    std::printf("COLOR: %d\n", PLAY_PANEL_BUTTON_HINT_COLOR_BORDR);
    VUZ::ifile.ZipClearSelection();
    // Places the buttons now, so they are in place before the first Update or SetPos.
    Repos();
    GAME::Trace("init player panel");
}

PLAY_PANEL::~PLAY_PANEL() {
    GAME::Trace("Destroying play panel...");
    for (BUTTONACT* b : {exit, border, ghost, hint, fly, sort, magnifier, settings}) delete b;
    GAME::Trace("Play panel destroyed ");
}

BUTTONACT* PLAY_PANEL::Button(int code) const {
    switch (code) {
    case TOOL_GHOST: return ghost;
    case TOOL_EXIT: return exit;
    case TOOL_BORDER: return border;
    case TOOL_HINT: return hint;
    case TOOL_FLY: return fly;
    case TOOL_SORT: return sort;
    case TOOL_MAGNIFIER: return magnifier;
    case TOOL_SETTINGS: return settings;
    default: return nullptr;
    }
}

void PLAY_PANEL::SetPos(int x, int y) {
    JSPRITE::SetPos(x, y);
    Repos();
}

// Sets absolute places from pos, so calling it again undoes every Move made since. Update relies
// on this to keep swell offsets from piling up from frame to frame.
void PLAY_PANEL::Repos() {
    for (const TOOL_ROW& r : kRow) {
        if (BUTTONACT* b = Button(r.code))
            b->SetPos(static_cast<int>(pos.x + r.offset), static_cast<int>(pos.y));
    }
}

int PLAY_PANEL::Update(int, float) {
    if (!active) return 0;
    int mx = 0, my = 0;
    if (input) input->GetMousePos(&mx, &my);
    Repos();
    // Esc reports the exit tool before any button is polled, whatever the pointer is doing.
    if (input && input->Key(27) == 1) return TOOL_EXIT;
    // The last position of a pointer that has left the window is near
    // nothing: no button swells for it.
    const bool pointerOut = input && !input->IsMouseInWindow();
    for (int code : kPollOrder) {
        BUTTONACT* b = Button(code);
        const TOOL_ROW* row = RowOf(code);
        // A pointer outside the window is given exactly the reach, so every button falls into the
        // resting branch.
        const float d = pointerOut ? kSwellReach : b->HowFarPsnt(mx, my);
        // Worked case: d = 0.2 gives size 1.2, a lift of 0.5 × −45 = −22 pixels after truncation,
        // and a push of 10 pixels on each neighbour in its direction. At d ≥ 0.7 the button rests
        // at size 0.7.
        if (d < kSwellReach) {
            b->SetSize(1.4f - d);
            b->Move(0, static_cast<int>((kSwellReach - d) * -45.0f));
            const int push = static_cast<int>((kSwellReach - d) * 20.0f);
            if (BUTTONACT* n = Button(row->neighbourA)) n->Move(row->directionA * push, 0);
            if (BUTTONACT* n = Button(row->neighbourB)) n->Move(row->directionB * push, 0);
        } else {
            b->SetSize(0.7f);
        }
        // The first button in kPollOrder that reports a click or a held press ends the pass, so
        // later buttons are neither resized nor polled this frame.
        if (b->Update(0, 0.0f) != 0) return code;
        if (b->GetState() == JBUTTONMAP4::STATE_PRESSED) return kHeld;
    }
    return 0;
}

int PLAY_PANEL::Render(int) {
    VUZ::JINGFX* g = widgets::Renderer();
    // Anisotropic filtering is on only around the plate and buttons and is switched off again, so
    // other drawing is unaffected.
    if (g) g->SetAnisotropic(true);
    JSPRITE::Render(0);
    for (BUTTONACT* b : {exit, border, ghost, hint, fly, sort, magnifier, settings}) b->Render(0);
    if (g) g->SetAnisotropic(false);
    return 1;
}

int PLAY_PANEL::PostRender() {
    // Tooltips are drawn in the overlay pass, so they lie over everything drawn in the scene pass.
    for (BUTTONACT* b : {exit, border, ghost, hint, fly, sort, magnifier, settings}) b->RenderTip();
    return 1;
}

void PLAY_PANEL::PushButton(int n) {
    // Codes 1..7 all have buttons, so the unchecked Button(n) call cannot get null; settings (8)
    // is outside this range.
    if (n < 1 || n > 7) return;
    Button(n)->Activate(false);
}

void PLAY_PANEL::DropButton(int n) {
    if (n < 1 || n > 7) return;
    BUTTONACT* b = Button(n);
    b->Activate(true);
    // The ghost and border buttons also have their state set back to 0.
    if (n == TOOL_GHOST || n == TOOL_BORDER) b->SetState(0);
}

void PLAY_PANEL::DropButtons() {
    GAME::Trace("Drop Buttons");
    for (BUTTONACT* b : {exit, border, ghost, hint, fly, sort, magnifier, settings}) b->Activate(true);
}
