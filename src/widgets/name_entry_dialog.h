#pragma once
#include "widgets/sprite.h"

class JBUTTONMAP4;
class JTEXTBOX;

namespace VUZ {
class JFONT;
class ST_A;

// The small dialog in which a new player types a name: a window with a
// header, a prompt, a text box and OK and Cancel buttons. It lives as long as
// its owner and is emptied after every result.
class JDIALOGEDIT : public JSPRITE {
public:
    // The first two image names are not used; the third is the text box's
    // background. The font is the text box's (not owned).
    JDIALOGEDIT(const char*, const char*, const char* editImage, JFONT* font);
    ~JDIALOGEDIT() override;

    // 1 when a name was confirmed (in enteredName), -1 when cancelled or
    // confirmed empty, else 0.
    int Update(int, float) override;
    // Centres the dialog on the screen and draws it. 0.
    int Render(int) override;
    // Moves the window there and lays the dialog out.
    void SetPos(int x, int y);
    // Lays the buttons and the text box out around the window's position.
    void Reset();

    JFONT* font = nullptr;      // not owned
    JFONT* textFont = nullptr;  // the same font again
    JBUTTONMAP4* ok = nullptr;      // owned
    JBUTTONMAP4* cancel = nullptr;  // owned
    JTEXTBOX* textBox = nullptr;    // owned
    // The last name confirmed with OK (new UTF-8 array); the owner takes it
    // over and frees it with delete[]; the dialog never frees it.
    char* enteredName = nullptr;

    // Borrowed from the game's shared fonts and sounds, which this library
    // cannot reach: the owner sets them after construction (the header in
    // the big font, the prompt in the comix font, the button sound played on
    // OK, Enter, Cancel and Escape). Nothing stands in for one that is not
    // set: that text is not drawn, that sound does not play. Not owned.
    JFONT* headerFont = nullptr;
    JFONT* promptFont = nullptr;
    ST_A* clickSound = nullptr;
};

}  // namespace VUZ
