#pragma once
#include <string>

#include "widgets/button_map4.h"

namespace VUZ {
class ST_A;
class JFONT;
}  // namespace VUZ

// A four-frame button that also calls a function when clicked, plays a sound
// each time the pointer comes onto it and shows a tooltip while hovered.
class BUTTONACT : public JBUTTONMAP4 {
public:
    // Calls fn (may be none) on a click. Tip colours 0x88000000 / 0xFFFFCC00.
    BUTTONACT(const char* imageName, void (*fn)());
    // Calls fn with the button itself on a click; id is stored for it.
    BUTTONACT(const char* imageName, void (*fn)(void*), int id);
    // Calls fn with arg on a click.
    BUTTONACT(const char* imageName, void (*fn)(void*), void* arg);

    // 1 on a click (after the callbacks ran), else 0.
    int Update(int, float) override;
    // The current frame; the tip is drawn by RenderTip. 0.
    int Render(int) override;
    // Draws the tooltip while it is shown; owners call it last in their
    // overlay pass.
    void RenderTip();

    void SetOver(VUZ::ST_A* sound) { overSound = sound; }
    // Plays the over sound (when there is one) and remembers that it played.
    void Shershe();
    void NoShershe() { overPlayed = false; }

    int id = 0;
    VUZ::ST_A* overSound = nullptr;  // not owned
    VUZ::JFONT* tipFont = nullptr;   // not owned
    bool overPlayed = false;
    void (*onClick)() = nullptr;
    void (*onClickArg)(void*) = nullptr;
    void* clickArg = nullptr;
    float tipTimer = 0.0f;
    std::string tip;          // tooltip text, a configured text (format string)
    bool tipShown = false;
    unsigned long tipFill = 0;
    unsigned long tipBorder = 0;
    unsigned long tipTextColor = 0;  // kept for owners; the tip uses its font's colour
};
