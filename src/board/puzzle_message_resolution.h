#pragma once
// The notice shown when a saved game made in another video mode is resumed:
// a small window with a text and OK and Cancel buttons. Only the mouse
// answers it.
#include "widgets/sprite.h"

class BUTTONACT;

class PUZZLE_MESSAGE_RESOLUTION : public JSPRITE {
public:
    // Loads its images through the pack selected by the caller.
    PUZZLE_MESSAGE_RESOLUTION();
    ~PUZZLE_MESSAGE_RESOLUTION() override;

    using JSPRITE::Render;
    using JSPRITE::Update;
    // 1 OK clicked (play goes on), -1 Cancel clicked (leave play), else 0.
    int Update();
    void Render();
    // Centres the notice and places its buttons.
    void Reset();

    BUTTONACT* ok = nullptr;      // owned
    BUTTONACT* cancel = nullptr;  // owned
};
