#pragma once
// The strip along the bottom of the screen where a puzzle is set up before it
// starts: pieces on the shorter side (3 to 15), how strongly the cut lines are
// distorted, and whether pieces may be turned. It only reports codes; the
// controller applies the options to the board's preview and starts or drops it.
class JSPRITE;
class JBUTTONCHK;
class JBUTTONMAP4;
namespace VUZ {
class JSLIDER_E;
class ST_INPUT;
}  // namespace VUZ

class PUZZLE_IMG_HCANGE_SCREEN {
public:
    enum RESULT : int { RES_NOTHING = 0, RES_OK = 1, RES_CANCEL = -1, RES_CHANGED = -2 };
    static constexpr int kMinCount = 3;
    static constexpr int kMaxCount = 15;

    // Builds from the GUI pack (selected here, cleared at the end) and lays out.
    PUZZLE_IMG_HCANGE_SCREEN();
    ~PUZZLE_IMG_HCANGE_SCREEN();
    PUZZLE_IMG_HCANGE_SCREEN(const PUZZLE_IMG_HCANGE_SCREEN&) = delete;
    PUZZLE_IMG_HCANGE_SCREEN& operator=(const PUZZLE_IMG_HCANGE_SCREEN&) = delete;

    // 1 OK (button or Enter), -1 cancel (button or Esc), -2 an option changed
    // this frame, 0 otherwise.
    int Update();
    // The strip with the distortion percent and the piece count in its texts.
    void Render(int distort, int pieces);
    // Lays the strip out for the current design size.
    void Reset();

    // Pieces on the shorter side, 3..15.
    int GetCount() const;
    // The distortion slider's value (percent).
    float GetDistort() const;
    bool GetRotAccept() const;
    // The strip's drawn height: what the board's area loses while it shows.
    int GetWidth() const;

    JSPRITE* strip = nullptr;             // owned
    VUZ::JSLIDER_E* count = nullptr;      // owned
    VUZ::JSLIDER_E* distortion = nullptr; // owned
    JBUTTONCHK* rotation = nullptr;       // owned
    JBUTTONMAP4* ok = nullptr;            // owned
    JBUTTONMAP4* cancel = nullptr;        // owned
    JSPRITE* rotationLabel = nullptr;     // owned
    VUZ::ST_INPUT* input = nullptr;       // not owned
};
