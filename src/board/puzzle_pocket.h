#pragma once
// The pocket: a panel that slides out of the top-left corner of the screen and
// holds pieces aside, opened and closed by its button in the corner.
//
// (x, y) is the panel's bottom-right corner, where the corner image's top-left
// lies; every part is drawn there with its own hot spot, so the panel extends
// up and to the left. Closed it stands at (20, 20); fully open at (inner
// width, inner height), covering 0..width x 0..height.

class JSPRITE;
class JBUTTONMAP4;

class PUZZLE_POCKET {
public:
    PUZZLE_POCKET();
    ~PUZZLE_POCKET();
    PUZZLE_POCKET(const PUZZLE_POCKET&) = delete;
    PUZZLE_POCKET& operator=(const PUZZLE_POCKET&) = delete;

    // Once per play frame: 1 when the button was clicked (the pocket toggles),
    // -2 while the button is held down without a click, else 0.
    int Update();
    // The panel (before the pocket pieces) and the button (after them).
    void Render();
    void RenderButton();
    // The mouse lies in the visible panel (open) or on the button (closed).
    bool MouseInPocket() const;
    // The layout for the current screen size, closed and still.
    void Reset();
    // Starts closing when open (the win closes the pocket).
    void Close();

    bool IsOpen() const { return open; }
    bool IsSliding() const { return slide != 0; }

    // Parts (owned).
    JSPRITE* corner = nullptr;
    JSPRITE* edgeTop = nullptr;
    JSPRITE* edgeSide = nullptr;
    JSPRITE* fill = nullptr;
    JBUTTONMAP4* button = nullptr;
    int unused = 0;
    float x = 20.0f, y = 20.0f;
    int width = 0, height = 0;
    int innerW = 0, innerH = 0;
    bool open = false;
    int slide = 0;  // 1 opening, -1 closing, 0 still

private:
    void Layout();
};
