#pragma once
// A help pop-up shown to a player whose help pop-ups are pending. Kind 0:
// the mouse with turning (two pictures and texts), kind 1: the mouse without
// turning, kind 2: the pocket. Kinds 0 and 1 become visible 3 s after they
// open; kind 2 at once. Update: 1 OK (button or Enter), else 0.
#include "widgets/sprite.h"

class JBUTTONMAP4;

class FAQ_SCREEN : public JSPRITE {
public:
    explicit FAQ_SCREEN(int kind);
    ~FAQ_SCREEN() override;

    int Update(int, float) override;
    int Render(int) override;

    bool shown = false;   // the pop-up has become visible; its owner reads it
    float timer = 0.0f;   // seconds since it opened (5 from the start for kind 2)
    int kind = 0;
    JSPRITE* first = nullptr;   // owned
    JSPRITE* second = nullptr;  // owned, kind 0 only
    JBUTTONMAP4* ok = nullptr;  // owned
};
