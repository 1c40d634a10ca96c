#pragma once
// The timed question after a new video mode was applied: keep it, or go back
// to the previous one. Counts down from the configured time; answers the mouse
// only.
#include "widgets/sprite.h"

class JBUTTONMAP4;

namespace GAME {

class APPLY_RESOLUTION : public JSPRITE {
public:
    // The caller selects the GUI pack.
    APPLY_RESOLUTION();
    ~APPLY_RESOLUTION() override;

    // 1 keep (OK), -15 restore (Cancel, or the time ran out), else 0.
    int Update(int, float) override;
    // 1.
    int Render(int) override;
    int Message(int) override { return 1; }
    // Centres the window and its buttons on the screen.
    void Reset();

    float Remaining() const { return remaining; }
    // Whole seconds shown: the remaining time rounded.
    int ShownSeconds() const;

    JBUTTONMAP4* ok = nullptr;      // owned
    JBUTTONMAP4* cancel = nullptr;  // owned

private:
    float remaining = 0.0f;  // seconds
};

}  // namespace GAME
