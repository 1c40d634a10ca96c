#pragma once
// The tool dock at the bottom of the play area: a plate with eight tool
// buttons that swell, rise and push their neighbours aside as the mouse comes
// near. The controller polls it every frame and turns its code into a tool
// action on the board; pressing or releasing a button shows a tool as on or off.
#include "widgets/sprite.h"

class BUTTONACT;

namespace VUZ {
class ST_INPUT;
}

class PLAY_PANEL : public JSPRITE {
public:
    // Tool codes, as Update reports them.
    enum TOOL : int {
        TOOL_GHOST = 1,
        TOOL_EXIT = 2,
        TOOL_BORDER = 3,
        TOOL_HINT = 4,
        TOOL_FLY = 5,
        TOOL_SORT = 6,
        TOOL_MAGNIFIER = 7,
        TOOL_SETTINGS = 8,
    };
    static constexpr int kHeld = -3;

    // The plate from the image (the caller selects the level pack); the
    // buttons are loaded from the level pack, selected here.
    explicit PLAY_PANEL(const char* imageName);
    ~PLAY_PANEL() override;

    // 0 nothing (always while inactive), 1..8 a tool button clicked, 2 also
    // for Esc, -3 while a tool button is held down.
    int Update(int, float) override;
    // Plate and buttons. 1.
    int Render(int) override;
    // The eight tooltips. 1.
    int PostRender();

    void SetPos(int x, int y);
    // Puts every button back into its row place.
    void Repos();
    // Tool n (1..7) shown as switched on (button disabled); other n nothing.
    void PushButton(int n);
    // Tool n (1..7) shown as switched off (button enabled); other n nothing.
    void DropButton(int n);
    // Enables all eight buttons.
    void DropButtons();
    void Activate() { active = true; }
    void Deactivate() { active = false; }
    bool IsActive() const { return active; }

    // The button of a tool code (1..8), or null.
    BUTTONACT* Button(int code) const;

    // Fields, in order: exit, border only, ghost image, hint, little frame,
    // sort, magnifier, settings.
    BUTTONACT* exit = nullptr;
    BUTTONACT* border = nullptr;
    BUTTONACT* ghost = nullptr;
    BUTTONACT* hint = nullptr;
    BUTTONACT* fly = nullptr;
    BUTTONACT* sort = nullptr;
    BUTTONACT* magnifier = nullptr;
    BUTTONACT* settings = nullptr;
    VUZ::ST_INPUT* input = nullptr;  // not owned
    bool active = true;
};
