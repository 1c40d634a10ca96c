// The list box: row order, selection, deletion, scrolling and drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "config/resource_values.h"
#include "controls_fixture.h"
#include "support/saved_values.h"
#include "widgets/font.h"
#include "widgets/list_box.h"
#include "widgets/slider_vertical.h"

namespace controls_test {
namespace {

class ListBoxTest : public ControlsTest {
protected:
    void SetUp() override {
        WriteImage("back.png", 390, 390);
        WriteImage("stroke.png", 360, 40);
        WriteImage("slider.png", 128, 32);
        WriteImage("minus.png", 128, 32);
        WriteImage("plus.png", 128, 32);
        saved_.Set(chPLAYERSBACK, "back.png");
        saved_.Set(chPLAYERSSTROKE, "stroke.png");
        saved_.Set(chPTNS_GM_SLIDER, "slider.png");
        saved_.Set(chBUTTONMINUS, "minus.png");
        saved_.Set(chBUTTONPLUS, "plus.png");
        font = std::make_unique<VUZ::JFONT>(WriteFont(20).c_str());
        box = std::make_unique<JLISTBOX>("", "");
        box->SetPos(50.0f, 60.0f);
        box->SetSize(390, 390);  // 9 rows of 40 fit
        box->SetPos(50.0f, 60.0f);
    }
    void TearDown() override {
        box.reset();
        font.reset();
        saved_.Restore();
    }
    void Add(const std::vector<std::string>& names) {
        for (const std::string& n : names) {
            texts.push_back(std::make_unique<std::string>(n));
            box->AddElement(font.get(), texts.back()->data());
        }
    }
    std::string Selected() {
        const char* s = box->GetSelectedString();
        return s ? s : "(none)";
    }
    // What the rows draw: number and text of each shown row, top to bottom.
    std::u16string Drawn() {
        engine.ClearDraws();
        box->Render(0);
        return GlyphsDrawn(engine.draws(), font->page->GetTexture());
    }
    // The same, one string per shown row: its number and text run together
    // on one line, so the glyphs of a row share their vertical middle.
    std::vector<std::u16string> DrawnRows() {
        engine.ClearDraws();
        box->Render(0);
        const unsigned long page = font->page->GetTexture();
        std::vector<std::u16string> out;
        float lastMiddle = 0.0f;
        for (const platform::DrawCall& d : engine.draws()) {
            const std::u16string glyph = GlyphsDrawn({d}, page);
            if (glyph.empty()) continue;
            float top = d.vertices[0].y, bottom = top;
            for (const platform::Vertex& v : d.vertices) {
                top = std::min(top, v.y);
                bottom = std::max(bottom, v.y);
            }
            const float middle = 0.5f * (top + bottom);
            if (out.empty() || std::abs(middle - lastMiddle) > 0.5f) out.emplace_back();
            lastMiddle = middle;
            out.back() += glyph;
        }
        return out;
    }

    std::unique_ptr<VUZ::JFONT> font;
    std::unique_ptr<JLISTBOX> box;
    std::vector<std::unique_ptr<std::string>> texts;

private:
    testsupport::SavedValues saved_;
};

TEST_F(ListBoxTest, EmptyListDrawsOnlyItsBackground) {
    box->Update(0, 0.0f);
    engine.ClearDraws();
    box->Render(0);
    ASSERT_EQ(engine.draws().size(), 1u);
    EXPECT_EQ(engine.draws()[0].texture, box->background->GetTexture());
    EXPECT_EQ(box->GetSelectedString(), nullptr);
    EXPECT_EQ(box->DelElement(), 1);
}

TEST_F(ListBoxTest, NewestRowOnTopAndDeletionSelectsTheOlderNeighbour) {
    Add({"a", "b", "c"});
    box->Update(0, 0.0f);
    EXPECT_EQ(Drawn(), u"1c2b3a");
    EXPECT_EQ(Selected(), "c");
    EXPECT_TRUE(box->SearchMatches("b"));
    EXPECT_FALSE(box->SearchMatches("B"));

    const std::string expected[] = {"b", "a", "(none)"};
    for (const std::string& e : expected) {
        EXPECT_EQ(box->DelElement(), 0);
        EXPECT_EQ(Selected(), e);
        int selectedRows = 0;
        for (const auto* r : box->rows) selectedRows += r->selected ? 1 : 0;
        EXPECT_EQ(selectedRows, box->rows.empty() ? 0 : 1);
    }
    EXPECT_EQ(box->DelElement(), 1);
}

TEST_F(ListBoxTest, DeletingTheOldestSelectsTheNextNewer) {
    Add({"a", "b", "c"});
    // Click the bottom row (display row 2 shows the oldest, "a") on its text.
    box->Update(0, 0.0f);
    MoveTo(60, 60 + 40 + 2 * 40);
    LeftDown();
    box->Update(0, 0.0f);
    EXPECT_EQ(Selected(), "a");
    box->DelElement();
    EXPECT_EQ(Selected(), "b");
}

TEST_F(ListBoxTest, HoldingTheButtonMovesTheSelectionWithTheMouse) {
    Add({"a", "b", "c"});
    box->Update(0, 0.0f);
    MoveTo(60, 100);
    LeftDown();
    box->Update(0, 0.0f);
    EXPECT_EQ(Selected(), "c");
    EndFrame();
    MoveTo(60, 140);
    box->Update(0, 0.0f);
    EXPECT_EQ(Selected(), "b");
    EndFrame();
    LeftUp();
    EndFrame();
    MoveTo(60, 180);  // no button: no selection
    box->Update(0, 0.0f);
    EXPECT_EQ(Selected(), "b");
    // The highlight strip is drawn centred at (x + 210, y + 35 + row x 40).
    engine.ClearDraws();
    box->Render(0);
    bool found = false;
    for (const auto& d : engine.draws()) {
        if (d.texture != box->strip->GetTexture()) continue;
        found = true;
        EXPECT_FLOAT_EQ(d.vertices[0].x, 50 + 210 - 180);
        EXPECT_FLOAT_EQ(d.vertices[0].y, 60 + 35 + 40 - 20);
    }
    EXPECT_TRUE(found);
}

TEST_F(ListBoxTest, ClicksSelectTheRowDrawnUnderTheMouse) {
    Add({"a", "b", "c"});  // shown c, b, a; strips 40 high centred on y + 35 + 40 i
    box->Update(0, 0.0f);
    // Each click starts from "b" selected; null: nothing is picked.
    const struct {
        int y;
        const char* selected;
    } cases[] = {
        {60 + 5, nullptr},              // above the first strip
        {60 + 35 - 19, "c"},            // top edge of the first strip
        {60 + 35 + 18, "c"},            // lower part of the first strip, under its text
        {60 + 35 + 40 - 19, "b"},       // top of the second strip
        {60 + 40 + 2 * 40, "a"},        // the third row's text line
        {60 + 35 + 2 * 40 + 18, "a"},   // lower part of the third strip
        {60 + 35 + 2 * 40 + 25, nullptr},  // below the last strip
    };
    for (const auto& c : cases) {
        box->selectedIndex = 1;
        for (auto* r : box->rows) r->selected = r == box->rows[1];
        MoveTo(60, c.y);
        LeftDown();
        box->Update(0, 0.0f);
        EXPECT_EQ(Selected(), c.selected ? c.selected : "b") << "y " << c.y;
        EndFrame();
        LeftUp();
        EndFrame();
    }
}

TEST_F(ListBoxTest, ScrollBarScrollsWhenRowsDoNotFit) {
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i) names.push_back("r" + std::to_string(i));
    Add(names);
    box->Update(0, 0.0f);
    EXPECT_EQ(box->visibleRows, 9);
    EXPECT_FLOAT_EQ(box->scrollBar->maximum, 3.0f);
    box->scrollBar->SetValue(2);
    box->Update(0, 0.0f);
    EXPECT_EQ(box->firstShown, 2);
    const std::u16string drawn = Drawn();
    EXPECT_EQ(drawn.substr(0, 6), u"3r94r8");
    // The bar is drawn once it has a maximum above 0.
    bool barDrawn = false;
    for (const auto& d : engine.draws()) barDrawn |= d.texture == box->scrollBar->GetTexture();
    EXPECT_TRUE(barDrawn);

    // A click on the top shown row selects the row shown there.
    MoveTo(60, 100);
    LeftDown();
    box->Update(0, 0.0f);
    EXPECT_EQ(Selected(), "r9");
}

// A row selected by name or added while the list is scrolled elsewhere is
// brought into view, so the highlighted row is never hidden.
TEST_F(ListBoxTest, TheSelectedRowIsScrolledIntoView) {
    std::vector<std::string> names;
    for (int i = 0; i < 15; ++i) names.push_back("r" + std::to_string(i));
    Add(names);  // r14 on top, r0 the 15th row down
    box->Update(0, 0.0f);
    ASSERT_EQ(box->visibleRows, 9);
    struct Case {
        const char* name;
        int first;  // rows scrolled past afterwards
    };
    // r0 is at the bottom (down 14), r7 just past the first nine from a
    // scrolled-to-the-end list, r14 on top.
    for (const Case& c : {Case{"r0", 6}, Case{"r12", 2}, Case{"r14", 0}, Case{"r6", 0}, Case{"r2", 4}}) {
        ASSERT_TRUE(box->SelectMatch(c.name)) << c.name;
        box->Update(0, 0.0f);
        EXPECT_EQ(box->firstShown, c.first) << c.name;
        // Its row, numbered from r14 on top, is one of those drawn.
        const std::string row = std::to_string(15 - std::stoi(c.name + 1)) + c.name;
        const std::vector<std::u16string> rows = DrawnRows();
        EXPECT_NE(std::find(rows.begin(), rows.end(), std::u16string(row.begin(), row.end())), rows.end())
            << row << " is shown";
        EXPECT_EQ(Selected(), c.name);
    }
    // Scrolled to the end, a new row (on top) scrolls back up.
    ASSERT_TRUE(box->SelectMatch("r0"));
    box->Update(0, 0.0f);
    ASSERT_EQ(box->firstShown, 6);
    Add({"new"});
    box->Update(0, 0.0f);
    EXPECT_EQ(box->firstShown, 0);
    EXPECT_EQ(Drawn().substr(0, 4), u"1new");
}

TEST_F(ListBoxTest, StaleScrollPositionIsClampedBeforeIndexing) {
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i) names.push_back("r" + std::to_string(i));
    Add(names);
    box->Update(0, 0.0f);
    box->scrollBar->SetValue(10);  // beyond the 3 rows there are to scroll
    MoveTo(60, 60 + 40 + 3 * 40);
    LeftDown();
    box->Update(0, 0.0f);
    EXPECT_EQ(box->firstShown, 3);
    EXPECT_EQ(Selected(), "r5");
    EndFrame();
    LeftUp();
    EndFrame();

    // Rows deleted after the last update: the next drawing still shows
    // every remaining row from the top.
    box->scrollBar->SetValue(3);
    box->Update(0, 0.0f);
    for (int i = 0; i < 4; ++i) box->DelElement();
    ASSERT_EQ(box->rows.size(), 8u);
    const std::u16string drawn = Drawn();
    EXPECT_EQ(drawn.substr(0, 3), u"1r1");
    EXPECT_NE(drawn.find(u"8r0"), std::u16string::npos);
    box->Update(0, 0.0f);
    EXPECT_EQ(box->firstShown, 0);
}

TEST_F(ListBoxTest, RowsDrawStripNumberAndTextAtTheirOffsets) {
    Add({"a", "b"});
    box->Update(0, 0.0f);
    font->SetColor(0x12345678);
    engine.ClearDraws();
    box->Render(0);
    const auto& d = engine.draws();
    std::vector<const platform::DrawCall*> strips, glyphs;
    for (const auto& c : d) {
        if (c.texture == box->strip->GetTexture()) strips.push_back(&c);
        if (c.texture == font->page->GetTexture()) glyphs.push_back(&c);
    }
    // Only the selected (top) row has the strip, 360 x 40 centred at
    // (x + 210, y + 35).
    ASSERT_EQ(strips.size(), 1u);
    EXPECT_FLOAT_EQ(strips[0]->vertices[0].x, 50 + 210 - 180);
    EXPECT_FLOAT_EQ(strips[0]->vertices[0].y, 60 + 35 - 20);
    // Number at x + 45 and text at x + 100, both vertically centred (half a
    // 20-pixel line) on y + 40 + i x 40, in the main text colour.
    ASSERT_EQ(glyphs.size(), 4u);
    const float want[4][2] = {{95, 90}, {150, 90}, {95, 130}, {150, 130}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(glyphs[i]->vertices[0].x, want[i][0]) << i;
        EXPECT_FLOAT_EQ(glyphs[i]->vertices[0].y, want[i][1]) << i;
        EXPECT_EQ(glyphs[i]->vertices[0].color, static_cast<uint32_t>(C_FONT_MAIN_COLOR)) << i;
    }
    // Afterwards the first row's font is white.
    EXPECT_EQ(static_cast<uint32_t>(font->GetColor()), 0xFFFFFFFFu);
}

TEST_F(ListBoxTest, ANameTooWideForItsRowIsDrawnSmallerWithinTheBox) {
    // 390 wide, names from x + 100: 280 px for a name. 20 letters of 15 px
    // (10 px glyph + 5 px spacing) are 300 px.
    Add({"WWWWWWWWWWWWWWWWWWWW", "Ann"});
    box->Update(0, 0.0f);
    engine.ClearDraws();
    box->Render(0);
    float right = 0.0f, annRight = 0.0f;
    int glyph = 0;
    for (const auto& c : engine.draws()) {
        if (c.texture != font->page->GetTexture()) continue;
        ++glyph;
        for (const platform::Vertex& v : c.vertices) {
            if (glyph <= 1 + 3) annRight = std::max(annRight, v.x);  // "1Ann": the newest row on top
            else right = std::max(right, v.x);
        }
    }
    EXPECT_LE(right, 50.0f + 390.0f - 10.0f) << "runs past the list";
    EXPECT_GT(right, 50.0f + 100.0f + 200.0f) << "shrunk no more than needed";
    EXPECT_FLOAT_EQ(annRight, 50.0f + 100.0f + 2 * 15.0f + 10.0f) << "a short name keeps its size";
    EXPECT_FLOAT_EQ(font->GetSize(), 1.0f) << "the font's size is put back";
}

TEST_F(ListBoxTest, RowTextIsDrawnAsItIs) {
    Add({"50%d%s%n"});
    box->Update(0, 0.0f);
    EXPECT_EQ(Drawn(), u"150%d%s%n");
}

TEST_F(ListBoxTest, ScrollBarPlacement) {
    // SetPos: (x + w + H/2, y + W/8) with the bar image's W = 128, H = 32.
    EXPECT_FLOAT_EQ(box->scrollBar->startX, 50 + 390 + 16);
    EXPECT_FLOAT_EQ(box->scrollBar->startY, 60 + 16);
    // SetSize: y + W/6, and the length from the background image's height.
    box->SetSize(300, 300);
    EXPECT_FLOAT_EQ(box->scrollBar->startX, 50 + 300 + 16);
    EXPECT_FLOAT_EQ(box->scrollBar->startY, 60 + 128.0f / 6.0f);
    EXPECT_FLOAT_EQ(box->scrollBar->length, 0.6f * 390.0f);
}

}  // namespace
}  // namespace controls_test
