// The texture filter the board's drawing gets: pieces lying at their size and
// the magnifier's enlargement of the scene are filtered plain linearly (never
// anisotropically: nothing there is shrunk), in a window and letterboxed alike.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "board/puzzle_pieces_system.h"
#include "engine/frame_timer.h"
#include "engine/renderer.h"
#include "platform/image.h"
#include "support/draw_log.h"
#include "support/fake_engine.h"
#include "widgets/sprite.h"

namespace {

// One run of each test below; `name` becomes the test's suffix and the text gtest prints for the
// parameter.
struct FilterCase {
    const char* name;
    bool fullScreen;  // 1920x1080, the 1024x768 design letterboxed
};

// gtest calls this overload to print the parameter in failure messages, so a failure names the
// case instead of dumping the struct's bytes.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

class BoardDrawFilter : public ::testing::TestWithParam<FilterCase> {
protected:
    // Only the screen mode comes from the case; every other engine option keeps its default, so
    // the two runs differ in nothing else.
    static testsupport::FakeEngine::Options Mode(const FilterCase& c) {
        testsupport::FakeEngine::Options o;
        o.fullScreen = c.fullScreen;
        return o;
    }
};

TEST_P(BoardDrawFilter, PiecesAtTheirSizeAreFilteredLinearly) {
    testsupport::FakeEngine fake(Mode(GetParam()));
    platform::Image img;
    img.width = 240;
    img.height = 180;
    // The width is widened to size_t before multiplying, so the pixel count (240 x 180 = 43200) is
    // computed outside int arithmetic.
    img.pixels.assign(static_cast<size_t>(img.width) * img.height, 0xFF4080C0u);
    // Init takes a file name, so the picture must exist on disk before the board is built.
    ASSERT_TRUE(platform::SaveImageFile("picture.png", img));
    GAME::PUZZLE_PLAYER_PROFILE record{};
    GAME::PUZZLE_PIECES_SYSTEM board;
    board.Init("picture.png", 3, 0, &record, false, 1.0f, 0);
    // Starting the board in state 3 and giving it three updates of 0.011 s must bring it to state
    // 4; the assertion below stops the test if it does not.
    board.state = 3;
    fake.SetDt(0.011f);
    for (int i = 0; i < 3; ++i) {
        fake.game()->GetTimer()->step = 0.011f;
        board.Update(0, 0.0f);
    }
    ASSERT_EQ(board.state, 4);
    ASSERT_FALSE(board.grid.empty());

    VUZ::JINGFX* gfx = fake.gfx();
    ASSERT_EQ(gfx->BeginFrame(), 0);
    // Draws are cleared after BeginFrame, so only the quads issued by the board's Render are
    // inspected.
    fake.ClearDraws();
    board.Render(0);
    gfx->EndFrame();
    int pieces = 0;
    for (const platform::DrawCall& d : testsupport::Quads(fake.draws())) {
        for (const GAME::PUZZLE_PIECES* p : board.grid) {
            // A quad counts as a piece when its texture is some piece's sprite texture; pieces
            // without a sprite are skipped, and one texture drawn twice counts twice, hence the
            // lower bound below.
            if (!p->sprite || d.texture != p->sprite->GetTexture()) continue;
            ++pieces;
            EXPECT_EQ(d.filter, platform::Filter::Linear);
        }
    }
    // Every piece drawn, with its shadow.
    EXPECT_GE(pieces, static_cast<int>(board.grid.size()));
}

// No Init is needed here: state 4 and the magnifier flag are all PostRender is given, with the
// overlay opened around it.
TEST_P(BoardDrawFilter, TheMagnifiersEnlargementIsFilteredLinearly) {
    testsupport::FakeEngine fake(Mode(GetParam()));
    GAME::PUZZLE_PIECES_SYSTEM board;
    board.state = 4;
    board.magnifier = true;
    fake.MouseMove(400, 300);
    fake.OpenOverlay();
    fake.ClearDraws();
    board.PostRender();
    fake.CloseOverlay();
    int scene = 0;
    for (const platform::DrawCall& d : testsupport::Quads(fake.draws())) {
        // Only quads that sample the screen texture are the enlargement; every other quad the
        // magnifier draws is ignored, and exactly one such quad must appear.
        if (d.texture != fake.gfx()->GetScreen()) continue;
        ++scene;
        EXPECT_EQ(d.filter, platform::Filter::Linear);
    }
    EXPECT_EQ(scene, 1);
}

// The third argument names each instantiation from the case's name, giving the suffixes Windowed
// and Letterboxed.
INSTANTIATE_TEST_SUITE_P(Modes, BoardDrawFilter,
                         ::testing::Values(FilterCase{"Windowed", false}, FilterCase{"Letterboxed", true}),
                         [](const ::testing::TestParamInfo<FilterCase>& i) { return std::string(i.param.name); });

}  // namespace
