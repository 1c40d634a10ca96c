/*
 * Builds a test board with hand-made pieces on the fake engine, with helpers to find, move and
 * group pieces and to run single frames. MakeGrid fills grid and drawOrder in the same row-major
 * order. Piece indexes grid, while IndexOf searches drawOrder, which the board may reorder.
 */
#include "board_fixture.h"

#include "board/puzzle_cut.h"
#include "widgets/raster_tools.h"
#include "widgets/sprite.h"

namespace boardtest {

BoardTest::BoardTest() {
    board = std::make_unique<TestBoard>();
    board->state = 4;
}

BoardTest::~BoardTest() { board.reset(); }

// Appends without clearing grid or drawOrder, so it expects a board with no pieces yet.
void BoardTest::MakeGrid(int cols, int rows, int cell) {
    board->cols = cols;
    board->rows = rows;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            auto* p = new GAME::PUZZLE_PIECES;
            const int h = cell / 2;
            const JST::iPOINT corners[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
            auto* anchor = new VUZ::JINCUTVECTOR;
            GAMETOOLS::IpointToCutVector(corners, anchor, 4);
            p->SetPoints(anchor);
            p->sprite = new JSPRITE(fake.MakeTexture(cell, cell));
            p->row = r;
            p->col = c;
            p->cellSize = JST::iPOINT(cell, cell);
            p->border = r == 0 || c == 0 || r == rows - 1 || c == cols - 1;
            p->alpha = 1.0f;
            // A 3-cell pitch, 120 px for 40 px cells, leaves 80 px gaps between neighbours.
            Place(p, static_cast<float>(100 + c * 3 * cell), static_cast<float>(100 + r * 3 * cell));
            board->grid.push_back(p);
            board->drawOrder.push_back(p);
        }
    }
    GAME::PUZZLE_CUT::CompleteVectorBorder(board->grid, cols, rows, board->borderPieces);
    // For a 3 x 3 grid this is 2 * 0.4 / 4 = 0.2.
    board->borderStep = 2.0f * (0.4f / static_cast<float>(cols + rows - 2));
    board->winGlows = 12;
    // Runs last, once the grid and the border list exist.
    board->ResetRegistr();
}

GAME::PUZZLE_PIECES* BoardTest::Piece(int col, int row) const {
    // Row-major: (1, 1) with 3 columns is index 4; there is no bounds check.
    return board->grid[static_cast<size_t>(row * board->cols + col)];
}

int BoardTest::IndexOf(const GAME::PUZZLE_PIECES* p) const {
    for (size_t i = 0; i < board->drawOrder.size(); ++i)
        if (board->drawOrder[i] == p) return static_cast<int>(i);
    return -1;
}

void BoardTest::Place(GAME::PUZZLE_PIECES* p, float x, float y) {
    p->sprite->pos = JST::fPOINT(x, y);
    // dest follows the new spot, truncated, and velocity is cleared.
    p->dest = JST::iPOINT(static_cast<int>(x), static_cast<int>(y));
    p->velocity = JST::iPOINT(0, 0);
}

int BoardTest::Group(std::vector<GAME::PUZZLE_PIECES*> pieces) {
    // The pre-increment gives a number no earlier call has issued.
    const int g = ++board->cstr;
    for (GAME::PUZZLE_PIECES* p : pieces) p->nstr = g;
    return g;
}

int BoardTest::Frame(float dt) {
    fake.SetDt(dt);
    const int r = board->Update(0, 0.0f);
    // Input is aged only after the update has seen it.
    fake.AgeInput();
    return r;
}

}  // namespace boardtest
