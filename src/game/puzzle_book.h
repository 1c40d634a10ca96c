#pragma once
// The main menu's open book: two pages and a column of buttons along the left
// page, one per pack of the catalogue and a last one for the saved games.
#include <vector>

#include "engine/points.h"

class BUTTONACT;

namespace GAME {

class JTILE_MAP_9;

// Who turns the book's page when a button is clicked: the game controller
// implements it and registers itself with SetBookPageTarget.
class BOOK_PAGE_TARGET {
public:
    // page: 1 to the pack count, or 10 for the saved games.
    virtual void ActivateButton(int page) = 0;

protected:
    ~BOOK_PAGE_TARGET() = default;
};

// The target the book's buttons report to (null: clicks change nothing).
void SetBookPageTarget(BOOK_PAGE_TARGET* target);
BOOK_PAGE_TARGET* GetBookPageTarget();

// The book buttons' click callback: hands the clicked button's id to the
// registered target.
void ButtonPackClick(void* button);

class PUZZLE_BOOK {
public:
    // One pack button per pack (PUZZLE_PACK_COUNT of them, at most nine) and
    // the saved-games button; laid out for the game object's design size.
    PUZZLE_BOOK();
    ~PUZZLE_BOOK();
    PUZZLE_BOOK(const PUZZLE_BOOK&) = delete;
    PUZZLE_BOOK& operator=(const PUZZLE_BOOK&) = delete;

    void Reset(int w, int h);
    // Polls the pack buttons up to the first that clicks, then (when saves
    // exist) the saved-games button. 1.
    int Update();
    void Render();
    // Labels of the buttons in `comix`.
    void RenderActiveButtons();
    // Shows the button of the page as the current one (disabled frame): the
    // page-th button for 1 to the number of buttons, the saved-games button
    // for 10.
    void DropButton(int page);
    void Saves(bool exist) { savesExist = exist; }

    // The saved-games button (the last one).
    BUTTONACT* SavesButton() const { return buttons.empty() ? nullptr : buttons.back(); }

    JST::iPOINT leftTop{0, 0};
    JST::iPOINT rightBottom{0, 0};
    int spine = 0;
    bool savesExist = false;
    std::vector<BUTTONACT*> buttons;  // owned: pack buttons, then the saved-games button
    JTILE_MAP_9* leftPage = nullptr;   // owned
    JTILE_MAP_9* rightPage = nullptr;  // owned
};

}  // namespace GAME
