#pragma once
// The quit and save questions: a small window with a picture, a text and OK
// and Cancel buttons over the dimmed screen. Update: 1 OK (button or Enter),
// -1 Cancel (button or Esc), 0 nothing yet.
#include "widgets/sprite.h"

class JBUTTONMAP4;

class PUZZLE_QUEST : public JSPRITE {
public:
    PUZZLE_QUEST(const char* pictureImage, const char* text);
    ~PUZZLE_QUEST() override;

    int Update(int, float) override;
    int Render(int) override;
    int Message(int) override { return 1; }
    // Centres the window on the screen and places picture and buttons.
    void Reset();

    JSPRITE* picture = nullptr;    // owned
    JBUTTONMAP4* ok = nullptr;     // owned
    JBUTTONMAP4* cancel = nullptr; // owned
    const char* text = "";         // a configured text (format string)
};

// "Quit?": the main menu's exit button or Esc, the play panel's exit.
class PUZZLE_QUIT_QUEST : public PUZZLE_QUEST {
public:
    PUZZLE_QUIT_QUEST();
};

// "Save the puzzle?": after the quit question during play with a score.
class PUZZLE_SAVE_QUEST : public PUZZLE_QUEST {
public:
    PUZZLE_SAVE_QUEST();
};
