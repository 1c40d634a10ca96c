// The book: one button per pack and the saved-games button, their layout,
// the current page's button and the clicks handed to the controller.
#include <gtest/gtest.h>

#include <algorithm>

#include "config/resource_values.h"
#include "flow_fixture.h"
#include "game/puzzle_book.h"
#include "game/puzzle_catalogue.h"
#include "widgets/button_act.h"
#include "widgets/sprite.h"
#include "widgets/tile_map_9.h"

namespace flow_test {
namespace {

// Stands in for the controller: each page the book hands on is appended in order, so one click on
// two stacked buttons shows as two entries.
struct PageLog : GAME::BOOK_PAGE_TARGET {
    std::vector<int> pages;
    void ActivateButton(int page) override { pages.push_back(page); }
};

class Book : public FlowTest {
protected:
    // Each test starts with the log as the book's target; a test may set another target.
    Book() { GAME::SetBookPageTarget(&log); }
    PageLog log;
};

// With three packs the buttons are pages 1 to 3, then the saved-games button, whose page is 10.
TEST_F(Book, ThreePacksGiveFourButtonsDownTheLeftPage) {
    GAME::PUZZLE_PACK_COUNT = 3;
    GAME::PUZZLE_BOOK book;
    ASSERT_EQ(book.buttons.size(), 4u);
    EXPECT_EQ(book.buttons[0]->id, 1);
    EXPECT_EQ(book.buttons[2]->id, 3);
    EXPECT_EQ(book.buttons[3]->id, 10);
    EXPECT_FALSE(book.savesExist);

    const int left = static_cast<int>(1024.0f * BOOKOPTSIZEULX);
    const int top = static_cast<int>(768.0f * BOOKOPTSIZEULY);
    const int bottom = static_cast<int>(768.0f * BOOKOPTSIZEDRY);
    // Rows share a quarter of the page height, capped at 60: if bottom - top were 300, size is
    // min(75, 60) = 60, and the pack buttons sit at top + 100, top + 160 and top + 220.
    const int size = std::min((bottom - top) / 4, 60);  // the button image is 60 high
    // 320 / 8 is 40, so x is left + offsetfrompage + 7, the same for every button.
    const float x = static_cast<float>(left + offsetfrompage - 320 / 8 + 47);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(book.buttons[static_cast<size_t>(i)]->pos.x, x);
        EXPECT_EQ(book.buttons[static_cast<size_t>(i)]->pos.y, static_cast<float>(top + i * size + 100));
    }
    EXPECT_EQ(book.buttons[3]->pos.x, x);
    EXPECT_EQ(book.buttons[3]->pos.y, static_cast<float>(bottom - 100));
    EXPECT_EQ(book.spine, 60);
}

TEST_F(Book, TheSpineIsDrawnOnceByTheRightPage) {
    GAME::PUZZLE_BOOK book;
    // The left page's spine parts have no texture and the right page's have one, so the spine is
    // drawn once.
    for (int code : {13, 23, 33}) EXPECT_EQ(book.leftPage->Part(code)->GetTexture(), 0u) << code;
    for (int code : {11, 21, 31}) EXPECT_NE(book.rightPage->Part(code)->GetTexture(), 0u) << code;
}

// Twelve packs still give pack buttons 1 to 9 only; the saved-games button stays last, with page
// 10.
TEST_F(Book, NoMoreThanNinePackButtons) {
    GAME::PUZZLE_PACK_COUNT = 12;
    GAME::PUZZLE_BOOK book;
    ASSERT_EQ(book.buttons.size(), 10u);
    EXPECT_EQ(book.buttons[8]->id, 9);
    EXPECT_EQ(book.buttons[9]->id, 10);
}

TEST_F(Book, DropButtonShowsOnlyTheCurrentPagesButtonDisabled) {
    GAME::PUZZLE_PACK_COUNT = 3;
    GAME::PUZZLE_BOOK book;
    const struct {
        int page;
        std::vector<bool> enabled;
    } cases[] = {
        {10, {true, true, true, false}}, {2, {true, false, true, true}}, {0, {true, true, true, true}},
        {4, {true, true, true, false}},  {1, {false, true, true, true}},  {5, {true, true, true, true}},
    };
    // Each call leaves one button disabled, or none, whatever the call before: page 2 disables the
    // second button, pages 10 and 4 the saved-games button, and pages 0 and 5 none.
    for (const auto& c : cases) {
        book.DropButton(c.page);
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(book.buttons[i]->enabled, c.enabled[i]) << c.page << " " << i;
    }
}

TEST_F(Book, AClickHandsTheButtonsPageToTheController) {
    GAME::PUZZLE_PACK_COUNT = 3;
    GAME::PUZZLE_BOOK book;
    const auto update = [&] { return book.Update(); };
    const BUTTONACT* second = book.buttons[1];
    Click(static_cast<int>(second->pos.x), static_cast<int>(second->pos.y), update);
    EXPECT_EQ(log.pages, std::vector<int>{2});

    // The current page's button is disabled but still clicks.
    book.DropButton(2);
    Click(static_cast<int>(second->pos.x), static_cast<int>(second->pos.y), update);
    EXPECT_EQ(log.pages, (std::vector<int>{2, 2}));
}

TEST_F(Book, TheSavedGamesButtonIsThereOnlyWhileSavesExist) {
    GAME::PUZZLE_PACK_COUNT = 2;
    GAME::PUZZLE_BOOK book;
    const BUTTONACT* saves = book.SavesButton();
    const auto update = [&] { return book.Update(); };
    Click(static_cast<int>(saves->pos.x), static_cast<int>(saves->pos.y), update);
    EXPECT_TRUE(log.pages.empty());

    // The overlay is opened and cleared first, so DrawnTextures holds only this Render's draws: no
    // saved-games texture, and the first pack button's texture once.
    engine.OpenOverlay();
    engine.ClearDraws();
    book.Render();
    engine.CloseOverlay();
    auto tex = DrawnTextures();
    EXPECT_EQ(std::count(tex.begin(), tex.end(), saves->GetTexture()), 0);
    EXPECT_EQ(std::count(tex.begin(), tex.end(), book.buttons[0]->GetTexture()), 1);

    // Once saves exist, the same click hands on page 10 and the button is drawn.
    book.Saves(true);
    Click(static_cast<int>(saves->pos.x), static_cast<int>(saves->pos.y), update);
    EXPECT_EQ(log.pages, std::vector<int>{10});
    engine.OpenOverlay();
    engine.ClearDraws();
    book.Render();
    engine.CloseOverlay();
    tex = DrawnTextures();
    EXPECT_EQ(std::count(tex.begin(), tex.end(), saves->GetTexture()), 1);
}

TEST_F(Book, AfterAPackButtonClicksTheSavedGamesButtonIsStillPolled) {
    GAME::PUZZLE_PACK_COUNT = 2;
    GAME::PUZZLE_BOOK book;
    book.Saves(true);
    BUTTONACT* first = book.buttons[0];
    // One click reaches both stacked buttons, the pack first: Update does not stop at the first
    // button that fires.
    book.SavesButton()->pos = first->pos;  // the two lie on each other
    Click(static_cast<int>(first->pos.x), static_cast<int>(first->pos.y), [&] { return book.Update(); });
    EXPECT_EQ(log.pages, (std::vector<int>{1, 10}));
}

TEST_F(Book, WithoutAControllerAClickChangesNothing) {
    // With no target set, the click is dropped and the fixture's log stays empty.
    GAME::SetBookPageTarget(nullptr);
    GAME::PUZZLE_PACK_COUNT = 1;
    GAME::PUZZLE_BOOK book;
    const BUTTONACT* first = book.buttons[0];
    Click(static_cast<int>(first->pos.x), static_cast<int>(first->pos.y), [&] { return book.Update(); });
    EXPECT_TRUE(log.pages.empty());
}

}  // namespace
}  // namespace flow_test
