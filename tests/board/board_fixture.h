#pragma once
// A board on the fake engine with hand-made pieces (no cut), and stand-ins for
// the pocket, the dialog and the notice that the tests can steer.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "board/puzzle_pieces_system.h"
#include "support/fake_engine.h"
#include "widgets/sprite.h"

namespace boardtest {

class TestBoard : public GAME::PUZZLE_PIECES_SYSTEM {
public:
    // With realTools the board's own pocket, counter, dialog and notice run;
    // otherwise the stand-ins below answer.
    bool realTools = false;
    // Pocket stand-in: a rectangle at the top-left of the screen.
    bool pocketOpen = false;
    bool mouseInPocket = false;
    JST::iPOINT pocketSize{600, 460};
    int pocketUpdate = 0;
    // Dialog and notice stand-ins.
    int dialogResult = 0;
    int dialogsOpened = 0;
    int noticeResult = kNoNotice;
    int noticeClosed = 0;
    int borderButtonReleased = 0;
    std::vector<int> scores;

    using Base = GAME::PUZZLE_PIECES_SYSTEM;
    int PocketUpdate() override { return realTools ? Base::PocketUpdate() : pocketUpdate; }
    bool MouseInPocket() override { return realTools ? Base::MouseInPocket() : mouseInPocket; }
    bool PocketOpen() const override { return realTools ? Base::PocketOpen() : pocketOpen; }
    JST::iPOINT PocketSize() const override { return realTools ? Base::PocketSize() : pocketSize; }
    void OpenWinDialog() override {
        ++dialogsOpened;
        if (realTools) Base::OpenWinDialog();
    }
    int WinDialogUpdate() override { return realTools ? Base::WinDialogUpdate() : dialogResult; }
    int NoticeUpdate() override { return realTools ? Base::NoticeUpdate() : noticeResult; }
    void NoticeClose() override {
        ++noticeClosed;
        if (realTools) Base::NoticeClose();
        noticeResult = kNoNotice;
    }
    void ReleaseBorderButton() override { ++borderButtonReleased; }
    void ScoreCounterSet(int s) override {
        scores.push_back(s);
        if (realTools) Base::ScoreCounterSet(s);
    }
};

class BoardTest : public ::testing::Test {
protected:
    BoardTest();
    ~BoardTest() override;

    // A cols x rows grid of square pieces of `cell` pixels with a square
    // outline, each placed far from the others (row by row at a 3-cell pitch
    // from (100, 100)); drawOrder = grid order; counters reset; border list made.
    void MakeGrid(int cols, int rows, int cell = 40);
    GAME::PUZZLE_PIECES* Piece(int col, int row) const;
    int IndexOf(const GAME::PUZZLE_PIECES* p) const;  // drawOrder index
    void Place(GAME::PUZZLE_PIECES* p, float x, float y);
    // Joins the pieces into one new group (as a connection would, without
    // counting): every listed piece gets the same new number.
    int Group(std::vector<GAME::PUZZLE_PIECES*> pieces);

    // Input and frames.
    void MoveMouse(int x, int y) { fake.MouseMove(x, y); }
    void LeftDown() { fake.MouseButton(1, true); }
    void LeftUp() { fake.MouseButton(1, false); }
    void RightDown() { fake.MouseButton(2, true); }
    void RightUp() { fake.MouseButton(2, false); }
    // One play frame: the board's update, then the input ageing.
    int Frame(float dt = 0.01f);

    testsupport::FakeEngine fake;
    std::unique_ptr<TestBoard> board;
};

}  // namespace boardtest
