#pragma once
// A test board whose own pocket, little frame, counter, dialog and notice run,
// with their images in packs in the test folder.
#include "board_fixture.h"
#include "tool_files.h"

namespace boardtest {

// Made before the board, so the board's tools find their packs.
struct ToolConfigFirst {
    ToolConfig config;
};

class ToolsTest : protected ToolConfigFirst, public BoardTest {
protected:
    ToolsTest() {
        board = std::make_unique<TestBoard>();
        board->state = 4;
        board->realTools = true;
    }
    // A press and release at (x, y), one frame each.
    int Click(int x, int y) {
        MoveMouse(x, y);
        LeftDown();
        Frame();
        LeftUp();
        return Frame();
    }
};

}  // namespace boardtest
