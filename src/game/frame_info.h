#pragma once
// The badge of a thumbnail: a plate with the piece count and an icon that
// tells whether pieces may be turned, and for a saved game a second plate
// with the progress in percent.

class JBUTTON;

class FRAME_INFO {
public:
    // Tint of the shared info plate under the badge's texts. The texts are
    // drawn in the main text colour (dark), so the plate is light: a dark
    // plate left the progress on a saved game's photo unreadable.
    static constexpr unsigned kPlateColor = 0xFFFFFFFFu;

    // percent -1: no progress plate.
    FRAME_INFO(int pieces, int percent, bool rot);

    // Draws the badge at the right-bottom corner of the button (and the
    // progress plate at its right-top corner).
    void Render(JBUTTON* button);
    // Stores a percent; a percent that is not negative sizes its plate.
    void SetPercent(int value);
    // Nothing calls these two.
    int Update(int, float) { return 1; }
    void Reset();

    int percent = -1;
    int pieces = 0;
    bool rotation = false;
    int boxHeight = 0;
    int boxWidth = 0;
    int percentBoxWidth = 0;
};
