// Thumbnails and the pack groups: grid and badge from the image, pages, page
// buttons, selection and layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "config/resource_values.h"
#include "engine/file_system.h"
#include "flow_fixture.h"
#include "game/flow_shared.h"
#include "game/frame.h"
#include "game/frame_choise_group.h"
#include "game/frame_info.h"
#include "game/puzzle_catalogue.h"
#include "game/puzzle_start.h"
#include "widgets/button_map4.h"
#include "widgets/font.h"
#include "widgets/sprite.h"

namespace flow_test {
namespace {

// Registers a 400 x 300 and a 300 x 400 image, so thumbnails built from them get those sizes and
// their grid and layout can be checked against exact numbers.
class FrameGroup : public FlowTest {
protected:
    FrameGroup() {
        AddImage("land.png", 400, 300);
        AddImage("port.png", 300, 400);
    }
    // Builds n puzzles named pic0.jpg, pic1.jpg and so on, all with the same thumbnail and a wish
    // of 12. Only the even-indexed ones allow rotation, so pic0 turns and pic1 does not.
    static GAME::CATALOGUE_PACK Pack(int n, const char* thumb = "land.png") {
        GAME::CATALOGUE_PACK p;
        for (int i = 0; i < n; ++i) {
            p.puzzles.push_back({"pic" + std::to_string(i) + ".jpg", thumb, 12, i % 2 == 0});
        }
        return p;
    }
    // The box the group lays its thumbnails out in, for a 1024 x 768 design.
    static void Box(int& l, int& t, int& r, int& b) {
        // Repeats the group's layout box for a 1024 x 768 design: it is inset by offsetfrompage at
        // the sides and 40 pixels at the top and bottom. The positions below are computed from it.
        l = static_cast<int>(1024.0f * BOOKOPTSIZEULX) + offsetfrompage;
        t = static_cast<int>(768.0f * BOOKOPTSIZEULY) + 40;
        r = static_cast<int>(1024.0f * BOOKOPTSIZEDRX) - offsetfrompage;
        b = static_cast<int>(768.0f * BOOKOPTSIZEDRY) - 40;
    }
};

// The same 400 x 300 image with a wish of 100 gives the 12 x 8 = 96 grid the grid table expects.
// The thumbnail's info copies that count and the rotation flag, and its percent starts at -1.
TEST_F(FrameGroup, ThumbnailTakesItsGridFromTheImageAndItsWish) {
    // The thumbnails are read while the preview pack is the current pack, and the selection is
    // cleared afterwards.
    VUZ::ifile.ZipSetCurrentPack(C_NAME_PACK_IMAGE_PREV);
    FRAME land("big.jpg", "land.png", 100, true);
    FRAME port("big.jpg", "port.png", 12, false);
    VUZ::ifile.ZipClearSelection();
    EXPECT_EQ(land.picture, "big.jpg");
    EXPECT_EQ(land.thumbnail, "land.png");
    EXPECT_EQ(land.savePath, "");
    EXPECT_EQ(land.cols, 12);
    EXPECT_EQ(land.rows, 8);
    EXPECT_EQ(land.count, 96);
    EXPECT_EQ(land.Min, 8);
    EXPECT_NEAR(land.aspect, 8.0f / 12.0f, 1e-6f);
    ASSERT_NE(land.info, nullptr);
    EXPECT_EQ(land.info->pieces, 96);
    EXPECT_TRUE(land.info->rotation);
    EXPECT_EQ(land.info->percent, -1);
    EXPECT_EQ(port.cols, 3);
    EXPECT_EQ(port.rows, 4);
    EXPECT_FALSE(port.info->rotation);
    for (const FRAME* f : {&land, &port}) {
        // Each thumbnail gets a tilt no larger than C_BOOKMAXFRAMEROTATION. Its texture
        // coordinates run from 0.005 to 0.995 instead of 0 to 1.
        EXPECT_LE(std::fabs(f->angle), C_BOOKMAXFRAMEROTATION);
        EXPECT_FLOAT_EQ(f->quad.v[0].u, 0.005f);  // texels pulled in
        EXPECT_FLOAT_EQ(f->quad.v[2].u, 0.995f);
    }
}

struct PagesCase {
    int thumbnails;
    int pages;
    bool nextEnabled;
};

TEST_F(FrameGroup, PagesAndPageButtonsFollowTheNumberOfThumbnails) {
    // A page holds eight thumbnails, so the page count is n / 8 rounded up: 8 gives 1, 9 gives 2
    // and 17 gives 3. Next is enabled only when there is a second page, and prev is off on the
    // first page.
    const PagesCase cases[] = {{1, 1, false}, {7, 1, false}, {8, 1, false}, {9, 2, true}, {17, 3, true}};
    for (const PagesCase& c : cases) {
        FRAME_CHOISE_GROUP g(Pack(c.thumbnails));
        EXPECT_EQ(g.pageCount, c.pages) << c.thumbnails;
        EXPECT_EQ(g.next->enabled, c.nextEnabled) << c.thumbnails;
        EXPECT_FALSE(g.prev->enabled) << c.thumbnails;
        EXPECT_EQ(g.page, 0);
    }
}

// With at least two thumbnails a new group selects index 1; with one it selects index 0. An empty
// group has no selection, and its Update returns -1.
TEST_F(FrameGroup, ANewGroupSelectsItsSecondThumbnailAndASelectionBeyondTheListTheFirst) {
    FRAME_CHOISE_GROUP many(Pack(3));
    EXPECT_EQ(many.selected, 1);
    EXPECT_EQ(many.Selected(), many.frames[1]);

    FRAME_CHOISE_GROUP one(Pack(1));
    EXPECT_EQ(one.Selected(), one.frames[0]);
    EXPECT_EQ(one.selected, 0);

    FRAME_CHOISE_GROUP none(Pack(0));
    EXPECT_EQ(none.Selected(), nullptr);
    EXPECT_EQ(none.Update(), -1);
}

// The box is cut into 4 x 2 cells. Each slot sits at its cell's centre, moved a tenth of a cell
// down and right for odd slots and up and left for even ones, and every slot's y also gets
// C_COUNTPIXELFORFRAMESOFFSET. Thumbnail 9 reuses slot 1.
TEST_F(FrameGroup, LaysEightSlotsOutInAZigzagAndRepeatsThemOnEveryPage) {
    FRAME_CHOISE_GROUP g(Pack(10));
    g.SetPos(512, 384);
    int l, t, r, b;
    Box(l, t, r, b);
    const int cw = (r - l) / 4, ch = (b - t) / 2;
    // The longer side of each thumbnail is this fraction of the integer cell width.
    const float s = static_cast<float>(cw) * SIZEOFFRAMESINBOOKPSNT;

    const FRAME* first = g.frames[0];  // slot 1: top row, odd
    EXPECT_FLOAT_EQ(first->pos.x, static_cast<float>(l + cw - cw / 2) + 0.1f * cw);
    EXPECT_FLOAT_EQ(first->pos.y, static_cast<float>(t + ch - ch / 2) + 0.1f * ch + C_COUNTPIXELFORFRAMESOFFSET);
    const FRAME* sixth = g.frames[5];  // slot 6: bottom row, second column, even
    EXPECT_FLOAT_EQ(sixth->pos.x, static_cast<float>(l + 2 * cw - cw / 2) - 0.1f * cw);
    EXPECT_FLOAT_EQ(sixth->pos.y,
                    static_cast<float>(t + 2 * ch - ch / 2) - 0.1f * ch + C_COUNTPIXELFORFRAMESOFFSET);
    EXPECT_EQ(g.frames[8]->pos.x, first->pos.x);  // first slot of the second page
    EXPECT_EQ(g.frames[8]->pos.y, first->pos.y);

    // Landscape: the width becomes s, the height keeps the proportion.
    EXPECT_EQ(static_cast<int>(first->QuadWidth()), static_cast<int>(s));
    EXPECT_EQ(static_cast<int>(first->QuadHeight()), static_cast<int>(300.0f * s / 400.0f));
    // The hot spot is half the truncated width. The hit box widens that width by
    // C_FRAMES_EXTRA_BOUNDBOX.
    EXPECT_EQ(first->hotSpot.x, static_cast<int>(s) / 2);
    EXPECT_EQ(first->hitWidth, static_cast<int>(static_cast<float>(static_cast<int>(s)) * C_FRAMES_EXTRA_BOUNDBOX));

    // The page buttons sit at 0.78 and 0.38 of the box's right edge, truncated to whole pixels,
    // and the page label sits 32 pixels above the box's bottom.
    EXPECT_EQ(g.next->pos.x, static_cast<float>(static_cast<int>(0.78f * r)));
    EXPECT_EQ(g.prev->pos.x, static_cast<float>(static_cast<int>(0.38f * r)));
    EXPECT_EQ(g.labelY, b - 32);
}

// For a 300 x 400 thumbnail the height becomes s and the width is 3/4 of it, the reverse of the
// landscape case.
TEST_F(FrameGroup, APortraitThumbnailKeepsItsHeight) {
    FRAME_CHOISE_GROUP g(Pack(1, "port.png"));
    g.SetPos(512, 384);
    int l, t, r, b;
    Box(l, t, r, b);
    const float s = static_cast<float>((r - l) / 4) * SIZEOFFRAMESINBOOKPSNT;
    EXPECT_EQ(static_cast<int>(g.frames[0]->QuadHeight()), static_cast<int>(s));
    EXPECT_EQ(static_cast<int>(g.frames[0]->QuadWidth()), static_cast<int>(300.0f * s / 400.0f));
}

// Update returns the index of a pressed thumbnail on the shown page and selects it; either mouse
// button counts. While the button is still held, the next Update returns 0 rather than reporting
// the third thumbnail again.
TEST_F(FrameGroup, ALeftOrRightPressOnAShownThumbnailSelectsIt) {
    FRAME_CHOISE_GROUP g(Pack(10));
    g.SetPos(512, 384);
    const FRAME* third = g.frames[2];
    MoveTo(static_cast<int>(third->pos.x), static_cast<int>(third->pos.y));
    LeftDown();
    EXPECT_EQ(g.Update(), 2);
    EXPECT_EQ(g.selected, 2);
    EndFrame();
    EXPECT_EQ(g.Update(), 0);  // held: no second press
    LeftUp();
    EndFrame();

    const FRAME* fifth = g.frames[4];
    MoveTo(static_cast<int>(fifth->pos.x), static_cast<int>(fifth->pos.y));
    RightDown();
    EXPECT_EQ(g.Update(), 4);
    EXPECT_EQ(g.selected, 4);
    EndFrame();
    RightUp();
    EndFrame();

    // The ninth thumbnail lies where the first does, but on the page not shown.
    const FRAME* first = g.frames[0];
    // Index 0 and index 8 share this spot. The press lands on index 0, because index 8 is on the
    // hidden page.
    MoveTo(static_cast<int>(first->pos.x), static_cast<int>(first->pos.y));
    LeftDown();
    EXPECT_EQ(g.Update(), 0);
    EXPECT_EQ(g.selected, 0);
    EndFrame();
}

// Turning to a page selects its first thumbnail, page times 8: 8 on page 1 and 0 on page 0. Next
// is disabled on the last page and prev on the first.
TEST_F(FrameGroup, TurningAPageSelectsItsFirstThumbnail) {
    FRAME_CHOISE_GROUP g(Pack(9));
    g.SetPos(512, 384);
    // Click receives the group's Update, so the group polls the simulated press.
    const auto update = [&] { return g.Update(); };
    Click(static_cast<int>(g.next->pos.x), static_cast<int>(g.next->pos.y), update);
    EXPECT_EQ(g.page, 1);
    EXPECT_EQ(g.selected, 8);
    EXPECT_FALSE(g.next->enabled);
    EXPECT_TRUE(g.prev->enabled);

    // A disabled page button still clicks, but turns nothing.
    Click(static_cast<int>(g.next->pos.x), static_cast<int>(g.next->pos.y), update);
    EXPECT_EQ(g.page, 1);

    Click(static_cast<int>(g.prev->pos.x), static_cast<int>(g.prev->pos.y), update);
    EXPECT_EQ(g.page, 0);
    EXPECT_EQ(g.selected, 0);
    EXPECT_FALSE(g.prev->enabled);
}

// For each shown thumbnail, the selected one's shadow is drawn first, then the white backing, then
// the picture. Thumbnail 1 is selected here, so its shadow follows thumbnail 0's picture and
// precedes thumbnail 1's backing. Both shared sprites point into this test's locals through
// flowShared.
TEST_F(FrameGroup, DrawsTheShadowUnderTheSelectedThumbnailOnly) {
    AddImage("shadow.png", 10, 10);
    AddImage("white.png", 10, 10);
    VUZ::ifile.ZipSetCurrentPack("pack.zip");
    JSPRITE shadow("shadow.png");
    JSPRITE white("white.png");
    VUZ::ifile.ZipClearSelection();
    GAME::flowShared.shadowSplain = &shadow;
    GAME::flowShared.whiteSplain = &white;

    FRAME_CHOISE_GROUP g(Pack(9));
    g.SetPos(512, 384);
    // The selection is set directly, with no press.
    g.selected = 1;
    engine.OpenOverlay();
    engine.ClearDraws();
    g.Render();
    engine.CloseOverlay();
    const auto tex = DrawnTextures();
    const unsigned long w = white.GetTexture(), sh = shadow.GetTexture();
    // Nine thumbnails, but only the eight on page 0 are drawn.
    EXPECT_EQ(std::count(tex.begin(), tex.end(), w), 8);  // one page of eight
    EXPECT_EQ(std::count(tex.begin(), tex.end(), sh), 1);
    ASSERT_GE(tex.size(), 6u);
    EXPECT_EQ(tex[0], w);
    EXPECT_EQ(tex[1], g.frames[0]->GetTexture());
    EXPECT_EQ(tex[2], sh);
    EXPECT_EQ(tex[3], w);
    EXPECT_EQ(tex[4], g.frames[1]->GetTexture());
    EXPECT_EQ(shadow.angle, 0.0f);  // the shared sprites' tilt goes back to 0
    EXPECT_EQ(white.angle, 0.0f);
}

// Page 2 maps to the second group, whose selection is index 1: pic1.jpg, with a wish of 12 on 400
// x 300 giving 4 x 3 and no rotation because 1 is odd. Page 1 maps to the one-puzzle pack and its
// rotating pic0. Pages past the groups, or an empty list, give NONE.
TEST_F(FrameGroup, StartingTakesThePagesGroupAndItsSelection) {
    GAME::PUZZLE_PACK_COUNT = 2;
    // The groups are raw allocations that the loop at the end deletes.
    std::vector<FRAME_CHOISE_GROUP*> groups{new FRAME_CHOISE_GROUP(Pack(1)), new FRAME_CHOISE_GROUP(Pack(3))};
    const GAME::PUZZLE_START a = GAME::ChoosePuzzleStart(groups, 2, nullptr);
    EXPECT_EQ(a.kind, GAME::PUZZLE_START::NEW_GAME);
    EXPECT_EQ(a.picture, "pic1.jpg");  // index 1 of the second pack
    EXPECT_EQ(a.cols, 4);
    EXPECT_EQ(a.rows, 3);
    EXPECT_FLOAT_EQ(a.aspect, 0.75f);
    EXPECT_FALSE(a.rot);

    const GAME::PUZZLE_START b = GAME::ChoosePuzzleStart(groups, 1, nullptr);
    EXPECT_EQ(b.picture, "pic0.jpg");  // a pack of one: its only puzzle
    EXPECT_TRUE(b.rot);

    EXPECT_EQ(GAME::ChoosePuzzleSetUp(groups, 2).picture, "pic1.jpg");
    EXPECT_EQ(GAME::ChoosePuzzleSetUp(groups, 10).kind, GAME::PUZZLE_START::NONE);
    EXPECT_EQ(GAME::ChoosePuzzleStart(groups, 10, nullptr).kind, GAME::PUZZLE_START::NONE);
    EXPECT_EQ(GAME::ChoosePuzzleStart({}, 1, nullptr).kind, GAME::PUZZLE_START::NONE);
    for (auto* g : groups) delete g;
}

}  // namespace
}  // namespace flow_test

namespace flow_test {
namespace {

// Installs a plate, two rotation icons and a size-16 font in flowShared so RenderHint can draw the
// badge. The unique_ptr members keep them alive for the whole test while flowShared points at
// them.
class Badge : public FrameGroup {
protected:
    Badge() {
        AddImage("plate.png", 8, 8);
        AddImage("rot.png", 8, 8);
        AddImage("norot.png", 8, 8);
        VUZ::ifile.ZipSetCurrentPack("pack.zip");
        plate = std::make_unique<JSPRITE>("plate.png");
        rot = std::make_unique<JSPRITE>("rot.png");
        noRot = std::make_unique<JSPRITE>("norot.png");
        VUZ::ifile.ZipClearSelection();
        font = std::make_unique<VUZ::JFONT>(WriteFont(16).c_str());
        GAME::flowShared.sprInfoBack = plate.get();
        GAME::flowShared.sprRotPzl = rot.get();
        GAME::flowShared.sprNotRotPzl = noRot.get();
        GAME::flowShared.comix = font.get();
    }
    // Turns the glyphs drawn from the font's page texture into a string, in draw order.
    std::string Text() const { return GlyphsDrawn(engine.draws(), font->page->GetTexture()); }
    std::unique_ptr<JSPRITE> plate, rot, noRot;
    std::unique_ptr<VUZ::JFONT> font;
};

// The badge draws the plate, then the rotation icon for index 0 or the no-rotation icon for index
// 1, then the count "12". The plate's hot spot at its own width anchors it right, and the icon's
// width matches the info box height.
TEST_F(Badge, ShowsThePieceCountAndWhetherPiecesTurn) {
    FRAME_CHOISE_GROUP g(Pack(2));  // the first may turn, the second not
    g.SetPos(512, 384);
    for (int i = 0; i < 2; ++i) {
        FRAME* f = g.frames[static_cast<size_t>(i)];
        engine.OpenOverlay();
        engine.ClearDraws();
        f->RenderHint(false);
        engine.CloseOverlay();
        const auto tex = DrawnTextures();
        ASSERT_GE(tex.size(), 2u);
        EXPECT_EQ(tex[0], plate->GetTexture());
        EXPECT_EQ(tex[1], i == 0 ? rot->GetTexture() : noRot->GetTexture());
        EXPECT_EQ(Text(), "12");
        EXPECT_EQ(plate->hotSpot.x, static_cast<int>(plate->QuadWidth()));  // anchored right-bottom
        EXPECT_EQ(static_cast<int>(rot->QuadWidth()), f->info->boxHeight);  // a square icon
    }
}

// With progress set, the count and "55 %" follow each other in the text, and the plate is drawn a
// second time for the progress line.
TEST_F(Badge, ASavedGameAlsoShowsItsProgress) {
    FRAME_CHOISE_GROUP g(Pack(1));
    g.SetPos(512, 384);
    g.frames[0]->info->SetPercent(55);
    engine.OpenOverlay();
    engine.ClearDraws();
    g.frames[0]->RenderHint(true);
    engine.CloseOverlay();
    EXPECT_EQ(Text(), "1255 %");
    const auto tex = DrawnTextures();
    EXPECT_EQ(std::count(tex.begin(), tex.end(), plate->GetTexture()), 2);
}

// Thumbnails (400 x 300 images drawn much smaller) are filtered
// anisotropically; the page buttons and the label, drawn at their size or
// larger, plain linearly.
TEST_F(Badge, ThumbnailsPageButtonsAndLabelAreDrawnFilteredAndFilteringEndsAfterThem) {
    // Every thumbnail draw must use anisotropic filtering, and every button or glyph draw must use
    // linear. Other textures are not checked. After Render the filter is back to point.
    FRAME_CHOISE_GROUP g(Pack(9));
    g.SetPos(512, 384);
    engine.OpenOverlay();
    engine.ClearDraws();
    g.Render();
    const platform::Filter after = engine.gpu().currentFilter();
    engine.CloseOverlay();
    int buttons = 0, glyphs = 0, thumbnails = 0;
    for (const platform::DrawCall& d : engine.draws()) {
        const auto t = static_cast<unsigned long>(d.texture);
        // Sorts each draw by texture. Buttons and glyphs fall through to the linear check,
        // thumbnails are checked and skipped, and all other draws are ignored.
        if (t == g.next->GetTexture() || t == g.prev->GetTexture()) ++buttons;
        else if (t == font->page->GetTexture()) ++glyphs;
        else if (std::any_of(g.frames.begin(), g.frames.end(), [&](FRAME* f) { return f->GetTexture() == t; })) {
            ++thumbnails;
            EXPECT_EQ(d.filter, platform::Filter::Anisotropic);
            continue;
        } else continue;
        EXPECT_EQ(d.filter, platform::Filter::Linear);
    }
    EXPECT_EQ(buttons, 2);
    EXPECT_GT(glyphs, 0);
    EXPECT_EQ(thumbnails, 8);  // one page
    EXPECT_EQ(after, platform::Filter::Point);
}

// When two thumbnails overlap, the lower index wins: index 3 is moved onto index 1, and a press
// there selects 1.
TEST_F(FrameGroup, APressOverTwoThumbnailsSelectsTheFirstInOrder) {
    FRAME_CHOISE_GROUP g(Pack(4));
    g.SetPos(512, 384);
    g.frames[3]->pos = g.frames[1]->pos;  // the fourth lies on the second
    MoveTo(static_cast<int>(g.frames[1]->pos.x), static_cast<int>(g.frames[1]->pos.y));
    LeftDown();
    EXPECT_EQ(g.Update(), 1);
    EXPECT_EQ(g.selected, 1);
}

// Eight thumbnails fit on one page, so no "/" label is drawn. Nine make two pages, and the label
// "1/2", one-based, comes last in the drawn text.
TEST_F(Badge, ThePageLabelShowsOnlyWithMoreThanOnePage) {
    FRAME_CHOISE_GROUP one(Pack(8));
    one.SetPos(512, 384);
    engine.OpenOverlay();
    engine.ClearDraws();
    one.Render();
    engine.CloseOverlay();
    EXPECT_EQ(Text().find('/'), std::string::npos);

    FRAME_CHOISE_GROUP two(Pack(9));
    two.SetPos(512, 384);
    engine.OpenOverlay();
    engine.ClearDraws();
    two.Render();
    engine.CloseOverlay();
    const std::string text = Text();
    ASSERT_GE(text.size(), 3u);
    EXPECT_EQ(text.substr(text.size() - 3), "1/2");
}

}  // namespace
}  // namespace flow_test
