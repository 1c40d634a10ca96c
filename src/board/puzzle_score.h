#pragma once
// The score counter on the score panel: counts up to a new score in two
// seconds.

namespace VUZ {
class JFONT;
}

namespace GAME {

class PUZZLE_SCORE {
public:
    explicit PUZZLE_SCORE(VUZ::JFONT* font);

    // A new score (> 0); 0 and below are ignored.
    void SetScore(int score);
    void Update();
    // chTEXT_PUZZLE_SCORE_UP with the shown number, centred at (x, y).
    void Render(int x, int y);
    void SetSize(float s) { size = s; }
    void SetColor(int argb) { colour = argb; }

    float shown = 0.0f;
    int target = 0;
    VUZ::JFONT* font = nullptr;  // not owned
    float size = 1.0f;           // not used for drawing
    int colour = 0;              // not used for drawing
    float speed = 0.0f;          // points per second
};

}  // namespace GAME
