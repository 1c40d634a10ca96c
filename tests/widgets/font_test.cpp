/*
 * Checks the bitmap font loader and renderer against a fake engine that logs draw calls. Each
 * fixture test writes a 64x64 page and a three-glyph table, loads it with stdout captured, sets
 * spacing to 2 and empties the draw log, so the quads taken later come only from the test's own
 * Render calls. The cases trace how glyph widths, spacing, y offsets, scale and alignment codes
 * become quad corners, and how UTF-8 bytes and printf-style formats become text. They also check
 * that missing, malformed or out-of-range font files still load as fonts that measure and draw
 * within range.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/data_file_report.h"
#include "engine/file_system.h"
#include "engine/renderer.h"
#include "sprite_test_files.h"
#include "support/draw_log.h"
#include "support/fake_engine.h"
#include "support/stderr_capture.h"
#include "support/temp_folder.h"
#include "widgets/font.h"
#include "widgets/sprite.h"

namespace {

using platform::DrawCall;

// A 20-pixel font on a 64x64 page: A (10 wide), B (12 wide, y offset 3,
// x offset 7), Zhe (U+0416, 9 wide). The file lists B last, so it stands
// first in the glyph list.
const char* kFont = R"(<?xml version="1.0"?>
<font>
  <info face="Test" size="20"/>
  <common lineHeight="24"/>
  <pages><page id="0" file="page.png"/></pages>
  <chars count="3">
    <char id="65" x="0" y="0" width="10" height="16" xoffset="0" yoffset="0"/>
    <char id="1046" x="32" y="32" width="9" height="16"/>
    <char id="66" x="16" y="0" width="12" height="18" xoffset="7" yoffset="3"/>
  </chars>
</font>
)";

class FontTest : public ::testing::Test {
protected:
    testsupport::FakeEngine engine;
    std::unique_ptr<VUZ::JFONT> font;

    void SetUp() override {
        spritetest::WritePng("page.png", 64, 64);
        testsupport::WriteFile("test.fnt", kFont);
        // Stdout is captured around the constructor only, so trace holds just the loader's
        // messages.
        testing::internal::CaptureStdout();
        font = std::make_unique<VUZ::JFONT>("test.fnt", 0);
        trace = testing::internal::GetCapturedStdout();
        // Every advance below counts this gap: A advances 10 + 2 = 12, and B advances 12 + 2 = 14.
        font->spacing = 2;
        engine.ClearDraws();
    }

    // Returns the quads drawn since the last clear, then clears the log, so several renders in one
    // test are checked separately.
    std::vector<DrawCall> TakeQuads() {
        std::vector<DrawCall> quads = testsupport::Quads(engine.draws());
        engine.ClearDraws();
        return quads;
    }

    std::string trace;
};

TEST_F(FontTest, LoadsTheGlyphTable) {
    EXPECT_NE(trace.find("loading font test.fnt\n"), std::string::npos);
    EXPECT_NE(trace.find("fontLoaded\n"), std::string::npos);
    EXPECT_EQ(trace.find("Count chars"), std::string::npos);
    // Both fileSize and lineHeight come out as the info size, 20; the common lineHeight of 24 is
    // not what is kept.
    EXPECT_EQ(font->fileSize, 20);
    EXPECT_EQ(font->lineHeight, 20);
    EXPECT_EQ(font->glyphCount, 3);
    EXPECT_EQ(font->page->quad.layer, 100);
    EXPECT_EQ(font->page->hotSpot.x, 0);
    ASSERT_NE(font->glyphs, nullptr);
    EXPECT_EQ(font->glyphs->code, 66);  // the glyph read last stands first
    const VUZ::JFONT_GLYPH* b = font->FindGlyph(66);
    ASSERT_NE(b, nullptr);
    // Texture coordinates are the pixel rectangle divided by the page size. B spans x 16..28 and y
    // 0..18 on the 64-pixel page, giving u0 = 0.25, u1 = 0.4375 and v1 = 0.28125.
    EXPECT_FLOAT_EQ(b->u0, 16.0f / 64);
    EXPECT_FLOAT_EQ(b->u1, 28.0f / 64);
    EXPECT_FLOAT_EQ(b->v1, 18.0f / 64);
    EXPECT_EQ(font->GetLetterWidth('A'), 10);
    // A code with no glyph measures 0.
    EXPECT_EQ(font->GetLetterWidth('Q'), 0);

    // A fresh font spaces by a quarter of its size.
    VUZ::JFONT other("test.fnt");
    EXPECT_EQ(other.spacing, 5);
}

TEST_F(FontTest, MeasuresFirstLineWithTrailingSpacing) {
    // A line's length sums each glyph's width plus spacing, trailing spacing included: 12 for A
    // plus 14 for B gives 26. Only the first line is measured, so the longer BBBB line is ignored.
    EXPECT_EQ(font->GetStringLenght("AB"), 26);
    EXPECT_EQ(font->GetStringLenght("AB\nBBBB"), 26);
    EXPECT_EQ(font->GetStringLenght("A?"), 14);  // no glyph: the spacing alone
    EXPECT_EQ(font->GetStringLenght(""), 0);
    // The two UTF-8 bytes decode to one code, U+0416, measured as 9 + 2 = 11.
    EXPECT_EQ(font->GetStringLenght("\xD0\x96"), 11);
    // Height is one lineHeight of 20 per line. An empty text still counts as one line, and
    // "A\nB\n" with its trailing line feed counts as three, giving 60.
    EXPECT_EQ(font->GetStringHeight(""), 20);
    EXPECT_EQ(font->GetStringHeight("A\nB\n"), 60);
}

TEST_F(FontTest, DrawsGlyphsWithSpacingYOffsetAndScale) {
    font->Render(100, 200, "AB");
    auto q = TakeQuads();
    ASSERT_EQ(q.size(), 2u);
    // A at x; B at x + 12, 3 pixels lower (its y offset); x offset ignored.
    EXPECT_FLOAT_EQ(q[0].vertices[0].x, 100);
    EXPECT_FLOAT_EQ(q[0].vertices[0].y, 200);
    EXPECT_FLOAT_EQ(q[0].vertices[2].x, 110);
    EXPECT_FLOAT_EQ(q[0].vertices[2].y, 216);
    EXPECT_FLOAT_EQ(q[1].vertices[0].x, 112);
    EXPECT_FLOAT_EQ(q[1].vertices[0].y, 203);
    EXPECT_FLOAT_EQ(q[1].vertices[2].x, 124);
    EXPECT_FLOAT_EQ(q[1].vertices[2].u, 28.0f / 64);
    EXPECT_EQ(q[1].texture, font->page->GetTexture());

    // At scale 2 the pen is scaled, the y offset is not; colour is the text colour.
    font->SetSize(2.0f);
    font->SetColor(static_cast<int>(0xFF102030u));
    EXPECT_FLOAT_EQ(font->GetSize(), 2.0f);
    font->Render(100, 200, "AB");
    q = TakeQuads();
    ASSERT_EQ(q.size(), 2u);
    // At scale 2, A takes 20 plus spacing 2 scaled to 4, putting B at 100 + 24 = 124 and its right
    // edge at 124 + 24 = 148. Its top stays at 200 + 3 because the offset is not scaled.
    EXPECT_FLOAT_EQ(q[1].vertices[0].x, 124);
    EXPECT_FLOAT_EQ(q[1].vertices[0].y, 203);
    EXPECT_FLOAT_EQ(q[1].vertices[2].x, 148);
    EXPECT_EQ(q[1].vertices[0].color, 0xFF102030u);
}

TEST_F(FontTest, AlignmentCodesOffsetTheTextAndResetAfterEveryDraw) {
    // Worked with L = 26 and line height 20: code 0 centres both ways, giving 100 - 13 = 87 and
    // 200 - 10 = 190. Code 4 shifts a full width left and a line up, to 74 and 180. Code 7 centres
    // only vertically, and code 8 is right-aligned and vertically centred. Codes 3, 5, 6, -4 and
    // 99 leave the text at the point, like code 1.
    struct Case {
        int code;
        float scale;
        float x, y;  // where A's left-top corner lands for a draw at (100, 200)
    };
    // "AB": L = 26, line height 20.
    const std::vector<Case> cases = {
        {0, 1, 87, 190},  {1, 1, 100, 200}, {2, 1, 74, 199},  {4, 1, 74, 180},
        {7, 1, 100, 190}, {8, 1, 74, 190},  {3, 1, 100, 200}, {5, 1, 100, 200},
        {6, 1, 100, 200}, {-4, 1, 100, 200}, {99, 1, 100, 200},
        // Scaled: centre scales (L / 2) by sx; right-aligned codes do not scale L.
        {0, 2, 74, 180},  {2, 2, 74, 198},  {4, 2, 74, 160},  {8, 2, 74, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " scale " << c.scale);
        font->SetSize(c.scale);
        font->align = c.code;
        font->Render(100, 200, "AB");
        // Each Render resets align to 1, whatever code it was given.
        EXPECT_EQ(font->align, 1);
        auto q = TakeQuads();
        ASSERT_EQ(q.size(), 2u);
        EXPECT_FLOAT_EQ(q[0].vertices[0].x, c.x);
        EXPECT_FLOAT_EQ(q[0].vertices[0].y, c.y);
    }
    // The next draw without setting it is left-top aligned again.
    font->SetSize(1);
    font->align = 4;
    font->Render(0, 0, "A");
    // The lone A drawn first uses up code 4, so quad 1, the A of "AB", lands exactly on the given
    // point.
    font->Render(100, 200, "AB");
    auto q = TakeQuads();
    ASSERT_EQ(q.size(), 3u);
    EXPECT_FLOAT_EQ(q[1].vertices[0].x, 100);
    EXPECT_FLOAT_EQ(q[1].vertices[0].y, 200);
}

TEST_F(FontTest, LineFeedsStartNewLinesAtTheFirstLinesOffset) {
    font->align = 2;
    font->Render(100, 200, "A\nBB");
    auto q = TakeQuads();
    ASSERT_EQ(q.size(), 3u);
    // Both lines are offset by the width of "A" (10 + 2).
    EXPECT_FLOAT_EQ(q[0].vertices[0].x, 88);
    EXPECT_FLOAT_EQ(q[0].vertices[0].y, 199);
    EXPECT_FLOAT_EQ(q[1].vertices[0].x, 88);
    // The second line starts one lineHeight of 20 lower, and B adds its own y offset of 3.
    EXPECT_FLOAT_EQ(q[1].vertices[0].y, 199 + 20 + 3);
    // The second B follows the first at 88 + 12 + 2 = 102.
    EXPECT_FLOAT_EQ(q[2].vertices[0].x, 102);
}

TEST_F(FontTest, CodesWithoutGlyphAdvanceByTheFirstGlyphOfTheList) {
    font->Render(0, 0, "A?A");
    auto q = TakeQuads();
    ASSERT_EQ(q.size(), 2u);
    // '?' draws nothing and advances by B's width (the glyph read last) plus spacing.
    EXPECT_FLOAT_EQ(q[1].vertices[0].x, 12 + 14);
}

TEST_F(FontTest, DecodesUtf8AndSkipsInvalidBytes) {
    // Zhe is 9 wide, so it ends at x = 9, and A follows at 9 + 2 = 11. The stray 0xFF and the lead
    // byte 0xC3, whose next byte A is no continuation, are dropped without advancing. The kept A
    // therefore comes at 11 + 12 = 23.
    font->Render(0, 0, "\xD0\x96" "A\xFF\xC3" "A");
    auto q = TakeQuads();
    ASSERT_EQ(q.size(), 3u);
    EXPECT_FLOAT_EQ(q[0].vertices[2].x, 9);
    EXPECT_FLOAT_EQ(q[1].vertices[0].x, 11);
    EXPECT_FLOAT_EQ(q[2].vertices[0].x, 23);
    // A text cut inside a character ends cleanly.
    font->Render(0, 0, "%s", "A\xD0");
    EXPECT_EQ(TakeQuads().size(), 1u);
}

TEST_F(FontTest, FormatsWithTypedArgumentsAndCapsTheText) {
    // Formatting happens before drawing and its result stays in text. The 7 and the percent sign
    // have no glyph, so four characters give two quads.
    font->Render(0, 0, "%s%d%%", "AB", 7);
    EXPECT_STREQ(font->text, "AB7%");
    EXPECT_EQ(TakeQuads().size(), 2u);

    std::string longText(700, 'A');
    font->Render(0, 0, "%s", longText.c_str());
    // The formatted text is cut to 595 characters, with one quad drawn per kept A.
    EXPECT_EQ(std::string(font->text).size(), 595u);
    EXPECT_EQ(TakeQuads().size(), 595u);

    // Hostile formats read nothing that was not passed.
    font->Render(0, 0, "%n%s%s%99999d");
    EXPECT_STREQ(font->text, "");
    EXPECT_TRUE(TakeQuads().empty());
    // A field width of 99999 is cut to the same 595 characters.
    font->Render(0, 0, "%99999d", 1);
    EXPECT_EQ(std::string(font->text).size(), 595u);

    // A name drawn as an argument is shown as it is, percent signs included.
    font->Render(0, 0, "%s", "A%sB%n");
    EXPECT_STREQ(font->text, "A%sB%n");
}

TEST_F(FontTest, WideFormatDrawsTheSame) {
    // The wide form fills wideText rather than text. The 5 has no glyph, so two quads remain.
    font->Render(0, 0, L"A%dB", 5);
    EXPECT_EQ(std::u16string(font->wideText), u"A5B");
    EXPECT_EQ(TakeQuads().size(), 2u);
}

TEST(FontFailure, UnreadableFileGivesAFontThatDrawsNothing) {
    testsupport::FakeEngine engine;
    testing::internal::CaptureStdout();
    VUZ::JFONT font("missing.fnt");
    const std::string trace = testing::internal::GetCapturedStdout();
    // A failed load still builds a font object; its messages go to stdout, and both counters stay
    // at 0.
    EXPECT_NE(trace.find("Cant open file missing.fntFont not loaded \n"), std::string::npos);
    EXPECT_NE(trace.find("size==0!!!\n"), std::string::npos);
    EXPECT_EQ(font.glyphCount, 0);
    EXPECT_EQ(font.lineHeight, 0);

    // No glyph to borrow a width from: nothing drawn, the pen moves by the
    // spacing alone, as the measured width says.
    font.spacing = 3;
    // With no glyphs, each character advances by the spacing alone: 3 x 3 = 9.
    EXPECT_EQ(font.GetStringLenght("abc"), 9);
    engine.ClearDraws();
    font.align = 0;
    // Even with nothing drawn, Render still resets align from 0 to 1.
    font.Render(10, 10, "abc\nde");
    EXPECT_TRUE(engine.draws().empty());
    EXPECT_EQ(font.align, 1);
}

// A font file of the game folder that cannot be read or parsed is named on
// standard error; a font the configuration gives no name is not a file's
// fault and says nothing there.
TEST(FontFailure, UnreadableFilesAreNamedOnStandardError) {
    testsupport::FakeEngine engine;
    struct Case {
        const char* name;
        std::function<void()> make;
        std::string told;
    };
    const std::vector<Case> cases = {
        {"missing.fnt", [] {},
         "Warning: missing.fnt cannot be read (no such file): the texts of this font are not drawn.\n"},
        {"folder.fnt", [] { std::filesystem::create_directory("folder.fnt"); },
         "Warning: folder.fnt cannot be read (it is a folder): the texts of this font are not drawn.\n"},
        {"cut.fnt", [] { testsupport::WriteFile("cut.fnt", "<font><info size=\"16\"/><chars count=\"1\">"); },
         "Warning: cut.fnt is not well-formed XML (Start-end tags mismatch at byte 39): the texts of this font "
         "are not drawn.\n"},
        {"", [] {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        VUZ::ForgetDataFileReportsForTests();
        testing::internal::CaptureStdout();
        // Stdout is captured too and thrown away, so only standard error is compared. The font
        // lives in the inner block, so its destruction finishes before the capture is taken.
        testsupport::StderrCapture stderrCapture;
        {
            VUZ::JFONT font(c.name);
            EXPECT_EQ(font.glyphCount, 0);
        }
        const std::string err = stderrCapture.Take();
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(err, c.told);
    }
}

// The count says 5 but only two char elements exist. The real count of 2 is traced, and both
// glyphs are kept.
TEST(FontFailure, GlyphCountMismatchIsTracedAndGlyphsKept) {
    testsupport::FakeEngine engine;
    spritetest::WritePng("p.png", 8, 8);
    testsupport::WriteFile("odd.fnt",
                           "<font><info size=\"8\"/><pages><page file=\"p.png\"/></pages>"
                           "<chars count=\"5\"><char id=\"65\" width=\"4\"/><other id=\"66\"/>"
                           "<char id=\"67\" width=\"5\"/></chars></font>");
    testing::internal::CaptureStdout();
    VUZ::JFONT font("odd.fnt");
    const std::string trace = testing::internal::GetCapturedStdout();
    EXPECT_NE(trace.find("Count chars 2 not concide with chars count\n"), std::string::npos);
    EXPECT_EQ(font.GetLetterWidth('A'), 4);
    EXPECT_EQ(font.GetLetterWidth('B'), 0);  // not named "char": skipped
    EXPECT_EQ(font.GetLetterWidth('C'), 5);
}

TEST(FontFailure, GlyphRectanglesAreKeptOnTheirPage) {
    testsupport::FakeEngine engine;
    spritetest::WritePng("p.png", 64, 32);
    testsupport::WriteFile("wild.fnt",
                           "<font><info size=\"8\"/><pages><page file=\"p.png\"/></pages><chars count=\"5\">"
                           "<char id=\"65\" x=\"2147483000\" y=\"2147483000\" width=\"2147483000\" height=\"2147483000\"/>"
                           "<char id=\"66\" x=\"60\" y=\"20\" width=\"100\" height=\"100\" yoffset=\"2147483647\"/>"
                           "<char id=\"67\" x=\"-50\" y=\"-9\" width=\"10\" height=\"-5\" yoffset=\"-2147483647\"/>"
                           "<char id=\"68\" x=\"0\" y=\"0\" width=\"2147483647\" height=\"7\"/>"
                           "<char id=\"69\" x=\"4\" y=\"2\" width=\"8\" height=\"6\" yoffset=\"3\"/>"
                           "</chars></font>");
    VUZ::JFONT font("wild.fnt");
    struct Want {
        char code;
        float u0, v0, u1, v1;
        int width, height, yoffset;
    };
    // Each rectangle is clamped to the 64x32 page. B at x 60, y 20 keeps 64 - 60 = 4 by 32 - 20 =
    // 12. Negative corners move to 0, a negative height becomes 0, and a rectangle starting past
    // the page shrinks to nothing at u = v = 1. Y offsets are held within plus or minus the page
    // height, 32.
    const Want wants[] = {
        {'A', 1.0f, 1.0f, 1.0f, 1.0f, 0, 0, 0},
        {'B', 60.0f / 64, 20.0f / 32, 1.0f, 1.0f, 4, 12, 32},
        {'C', 0.0f, 0.0f, 10.0f / 64, 0.0f, 10, 0, -32},
        {'D', 0.0f, 0.0f, 1.0f, 7.0f / 32, 64, 7, 0},
        {'E', 4.0f / 64, 2.0f / 32, 12.0f / 64, 8.0f / 32, 8, 6, 3},  // inside: as written
    };
    for (const Want& w : wants) {
        const VUZ::JFONT_GLYPH* g = font.FindGlyph(w.code);
        ASSERT_NE(g, nullptr) << w.code;
        EXPECT_FLOAT_EQ(g->u0, w.u0) << w.code;
        EXPECT_FLOAT_EQ(g->v0, w.v0) << w.code;
        EXPECT_FLOAT_EQ(g->u1, w.u1) << w.code;
        EXPECT_FLOAT_EQ(g->v1, w.v1) << w.code;
        EXPECT_EQ(g->width, w.width) << w.code;
        EXPECT_EQ(g->height, w.height) << w.code;
        EXPECT_EQ(g->yoffset, w.yoffset) << w.code;
    }
    // A line of the widest glyph measures and lays out in range.
    font.spacing = 0;
    const std::string line(500, 'D');
    // 500 glyphs of 64 each, with spacing 0, sum to 32000, and the last quad starts at 499 x 64.
    EXPECT_EQ(font.GetStringLenght(line.c_str()), 500 * 64);
    engine.ClearDraws();
    font.Render(0, 0, "%s", line.c_str());
    const std::vector<DrawCall> quads = testsupport::Quads(engine.draws());
    ASSERT_EQ(quads.size(), 500u);
    EXPECT_FLOAT_EQ(quads.back().vertices[0].x, 499.0f * 64);
}

TEST(FontFailure, SizesNearTheIntLimitAreClampedAndMeasureInRange) {
    testsupport::FakeEngine engine;
    spritetest::WritePng("p.png", 16, 16);
    struct Case {
        const char* size;
        int kept;
    };
    // Sizes beyond plus or minus 16384 are clamped to that bound. lineHeight follows the kept
    // size, and spacing is a quarter of it.
    const Case cases[] = {
        {"2147483647", 16384},
        {"-2147483648", -16384},
        {"1000000000", 16384},
        {"-1000000000", -16384},
        {"36", 36},  // in range: as written
    };
    for (const Case& c : cases) {
        testsupport::WriteFile("big.fnt", std::string("<font><info size=\"") + c.size +
                                              "\"/><pages><page file=\"p.png\"/></pages><chars count=\"1\">"
                                              "<char id=\"65\" width=\"8\" height=\"8\"/></chars></font>");
        VUZ::JFONT font("big.fnt");
        EXPECT_EQ(font.fileSize, c.kept) << c.size;
        EXPECT_EQ(font.lineHeight, c.kept) << c.size;
        EXPECT_EQ(font.spacing, c.kept / 4) << c.size;
        // Every sum of the measurement comes out as written, without wrapping.
        EXPECT_EQ(font.GetStringHeight("a\nb\nc"), int64_t{3} * font.lineHeight) << c.size;
        EXPECT_EQ(font.GetStringLenght("AAAAAA\nA"), int64_t{6} * (8 + font.spacing)) << c.size;
        const std::string line(595, 'A');
        EXPECT_EQ(font.GetStringLenght(line.c_str()), int64_t{595} * (8 + font.spacing)) << c.size;
        engine.ClearDraws();
        font.align = 4;
        font.Render(0, 0, "%s", line.c_str());
        font.Test(0, 0);
        // Test adds one quad to the 595 of the line, making 596.
        EXPECT_EQ(testsupport::Quads(engine.draws()).size(), 596u) << c.size;
    }
}

TEST(FontFailure, PageComesFromTheSelectedPackButTheTableIsAPlainFile) {
    testsupport::FakeEngine engine;
    spritetest::WriteZip("DATA/fonts", {{"pg.png", spritetest::PngBytes(32, 16)}});
    testsupport::WriteFile("f.fnt",
                           "<font><info size=\"8\"/><pages><page file=\"pg.png\"/></pages>"
                           "<chars count=\"1\"><char id=\"65\" x=\"8\" width=\"8\" height=\"8\"/></chars></font>");
    VUZ::ifile.curPack = "DATA/fonts";
    VUZ::ifile.curPass = "pw";
    VUZ::JFONT font("f.fnt");
    VUZ::ifile.ZipClearSelection();
    EXPECT_EQ(font.page->GetMyTexWidth(), 32);
    EXPECT_FLOAT_EQ(font.FindGlyph('A')->u0, 0.25f);
    EXPECT_FLOAT_EQ(font.FindGlyph('A')->v1, 0.5f);
}

}  // namespace
