// The trophy sprite with its fading hint, and the trophy board.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "config/resource_values.h"
#include "engine/file_system.h"
#include "engine/renderer.h"
#include "players/screens_shared.h"
#include "players/trophy.h"
#include "players/trophy_panel.h"
#include "profiles_fixture.h"
#include "support/draw_log.h"
#include "widgets/button_map4.h"
#include "widgets/font.h"

namespace profiles_test {
namespace {

using GAME::PUZZLE_PLAYER_PROFILE;
using platform::DrawCall;
constexpr int kEnter = 13;
// Highest level with an image, by slot (the lord has one image).
constexpr int kTopLevel[GAME::TROPHY_COUNT] = {5, 3, 4, 4, 4, 6, 1};

class TrophyTest : public ProfilesTest {
protected:
    void SetUp() override {
        ProfilesTest::SetUp();
        // Image width tells the slot (100 + 10 * slot), height the level (40 + level).
        const char* stems[] = {"col", "jig", "end", "med", "bic", "sag"};
        for (int slot = 0; slot < 6; ++slot)
            for (int level = 1; level <= kTopLevel[slot]; ++level)
                WriteImage(std::string(stems[slot]) + std::to_string(level) + ".png", 100 + 10 * slot, 40 + level);
        // lord.png has no level number, matching the single image the lord has.
        WriteImage("lord.png", 90, 77);
        WriteImage("tpic.png", 400, 100);
        WriteImage("mag.png", 64, 64);
        chTEXT_TROFEI_COLLECTOR_PATH = "col";
        chTEXT_TROFEI_JIGSAW_MASTER_PATH = "jig";
        chTEXT_TROFEI_ENDURANCE_PATH = "end";
        chTEXT_TROFEI_MEDITATION_PATH = "med";
        chTEXT_TROFEI_BICH_PATH = "bic";
        chTEXT_TROFEI_SAGE_PATH = "sag";
        chTEXT_TROFEI_OVERLORD_PATH = "lord.png";
        chTEXT_TROFEI_EXTENSION = ".png";
        chTROFEIPIC = "tpic.png";
        chMagnifer = "mag.png";
        chTEXT_TROFEI_COLLECTOR = "Collector";
        chTEXT_TROFEI_JIGSAW_MASTER = "Master";
        chTEXT_TROFEI_ENDURANCE = "Endurance";
        chTEXT_TROFEI_MEDITATION = "Meditation";
        chTEXT_TROFEI_BICH = "Inconstancy";
        chTEXT_TROFEI_SAGE = "Sage";
        chTEXT_TROFEI_OVERLORD = "Lord";
        chTEXT_TROFEI_BOARD_HEADER = "Trophies";
        comix = std::make_unique<VUZ::JFONT>(WriteFont(12).c_str());
        // A frame time of 0.1 s is what the hint tests count in: three updates reach the 0.3 s
        // fade.
        engine.SetDt(0.1f);
    }
    void TearDown() override {
        // The panel is released before the font it was built with.
        panel.reset();
        comix.reset();
        ProfilesTest::TearDown();
    }
    // Images are chosen when the panel is built, so tests set record.trofei before calling Build.
    void Build() { panel = std::make_unique<VUZ::TROFEI_PANEL>(comix.get(), &record); }
    int Update() { return panel->Update(0, 0.0f); }
    std::vector<DrawCall> Quads() { return testsupport::Quads(engine.draws()); }

    PUZZLE_PLAYER_PROFILE record;
    std::unique_ptr<VUZ::JFONT> comix;
    std::unique_ptr<VUZ::TROFEI_PANEL> panel;
};

// With nothing won, each of the six numbered slots shows its level-1 image (41 tall), and the lord
// shows its 77-tall image. Every slot is dimmed to alpha 0x33, gets its hint text and the comix
// font, and starts with placement 0.
TEST_F(TrophyTest, NewPlayerSeesDimmedFirstLevels) {
    Build();
    ASSERT_EQ(panel->trophies.size(), 7u);
    const char* hints[] = {"Collector", "Master", "Endurance", "Meditation", "Inconstancy", "Sage", "Lord"};
    for (int slot = 0; slot < 7; ++slot) {
        const TROFEI* t = panel->trophies[slot];
        SCOPED_TRACE(slot);
        if (slot < 6) {
            EXPECT_EQ(t->imageSize.x, 100 + 10 * slot);
            EXPECT_EQ(t->imageSize.y, 41);  // the level-1 image
        } else {
            EXPECT_EQ(t->imageSize.y, 77);
        }
        EXPECT_EQ(t->GetColor(), 0x33FFFFFFul);
        EXPECT_EQ(t->hint, hints[slot]);
        EXPECT_EQ(t->font, comix.get());
        EXPECT_EQ(t->placement, 0);
    }
}

// A won level loads its own image undimmed and prints its path, while unwon slots print nothing.
// TrophyImage maps level 0 to the level-1 file and other levels to their own number. The lord
// always gets its fixed path.
TEST_F(TrophyTest, WonLevelsPickTheirImagesUndimmed) {
    record.trofei[GAME::TROPHY_COLLECTOR] = 3;
    record.trofei[GAME::TROPHY_SAGE] = 6;
    record.trofei[GAME::TROPHY_LORD] = 1;
    testing::internal::CaptureStdout();
    Build();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("col3.png\n"), std::string::npos);
    EXPECT_NE(out.find("sag6.png\n"), std::string::npos);
    EXPECT_NE(out.find("lord.png\n"), std::string::npos);
    EXPECT_EQ(out.find("jig1.png"), std::string::npos);  // unwon: not printed

    EXPECT_EQ(panel->trophies[0]->imageSize.y, 43);
    EXPECT_EQ(panel->trophies[0]->GetColor(), 0xFFFFFFFFul);
    EXPECT_EQ(panel->trophies[5]->imageSize.y, 46);
    EXPECT_EQ(panel->trophies[6]->GetColor(), 0xFFFFFFFFul);
    EXPECT_EQ(panel->trophies[1]->GetColor(), 0x33FFFFFFul);
    EXPECT_EQ(VUZ::TROFEI_PANEL::TrophyImage(GAME::TROPHY_ENDURANCE, 0), "end1.png");
    EXPECT_EQ(VUZ::TROFEI_PANEL::TrophyImage(GAME::TROPHY_ENDURANCE, 4), "end4.png");
    EXPECT_EQ(VUZ::TROFEI_PANEL::TrophyImage(GAME::TROPHY_LORD, 1), "lord.png");
}

// Level 200 has no image, so the trophy keeps the renderer's default texture, and Update and
// Render must still run over it.
TEST_F(TrophyTest, LevelWithoutImageShowsTheDefaultTexture) {
    record.trofei[GAME::TROPHY_COLLECTOR] = 200;  // a damaged "set.bin"
    Build();
    EXPECT_EQ(panel->trophies[0]->GetTexture(), engine.gfx()->GetDefaultTexture());
    EXPECT_EQ(Update(), 0);
    panel->Render(0);
}

// The board is centred at (512, 384), with trophies in two rows at y 284 and 484 and x offsets
// that depend on each image's width. For example, the 100-wide collector sits at 512 - 50 - 10 =
// 452.
TEST_F(TrophyTest, BoardLayout) {
    Build();
    EXPECT_FLOAT_EQ(panel->pos.x, 512.0f);
    EXPECT_FLOAT_EQ(panel->pos.y, 384.0f);
    EXPECT_FLOAT_EQ(panel->picture->pos.y, 384 - 230);
    EXPECT_FLOAT_EQ(panel->ok->pos.x, 512.0f);
    EXPECT_FLOAT_EQ(panel->ok->pos.y, 384 + 300 - 14);
    EXPECT_FLOAT_EQ(panel->magnifier->pos.x, 512 - 80);
    EXPECT_FLOAT_EQ(panel->magnifier->pos.y, 384 + 300 - 60);
    const float want[7][2] = {
        {512 - 50 - 10, 284},      // collector, 100 wide
        {512 + 55 + 10, 284},      // jigsaw master, 110
        {512 + 3 * 60 + 30, 284},  // endurance, 120
        {512 - 3 * 65 - 30, 284},  // meditation, 130
        {512, 484},                // inconstancy
        {512 + 150 + 10, 484},     // sage, 150
        {512 - 90 - 10, 484},      // lord, 90
    };
    for (int slot = 0; slot < 7; ++slot) {
        EXPECT_FLOAT_EQ(panel->trophies[slot]->pos.x, want[slot][0]) << slot;
        EXPECT_FLOAT_EQ(panel->trophies[slot]->pos.y, want[slot][1]) << slot;
    }
}

// However Build loads its images, the current pack and password are afterwards the same pointers
// the test set. The trophies still load their 41-tall images outside that pack.
TEST_F(TrophyTest, TrophiesComeFromTheirPackAndTheCallersSelectionReturns) {
    static const char gui[] = "no-such-gui.zip";
    static const char pass[] = "pw";
    VUZ::ifile.ZipSetCurrentPack(gui);
    VUZ::ifile.ZipSetCurrentPass(pass);
    Build();
    EXPECT_EQ(VUZ::ifile.ZipGetCurrentPack(), gui);
    EXPECT_EQ(VUZ::ifile.ZipGetCurrentPass(), pass);
    // The window came through the (missing) GUI pack, the trophies not.
    EXPECT_EQ(panel->GetTexture(), engine.gfx()->GetDefaultTexture());
    EXPECT_EQ(panel->trophies[0]->imageSize.y, 41);
}

// With dt 0.1 and a 0.3 s fade, one update over the trophy gives a third of full alpha: text about
// 0.333, box and border half of that at about 0.167. Five more updates cap hoverTime at 0.3. The
// trophy is 140 wide and centred on 512, so x 582 counts as outside and 581 as inside. Leaving
// resets the time and the alpha to 0.
TEST_F(TrophyTest, HintFadesInWhileTheMouseRests) {
    Build();
    TROFEI* t = panel->trophies[GAME::TROPHY_INCONSTANCY];  // 140 x 41 at (512, 484)
    MoveTo(512, 484);
    Update();
    EXPECT_TRUE(t->hovered);
    EXPECT_NEAR(t->boxColor.a, 0.1f / 0.3f * 0.5f, 1e-5f);
    EXPECT_NEAR(t->borderColor.a, 0.1f / 0.3f * 0.5f, 1e-5f);
    EXPECT_NEAR(t->textColor.a, 0.1f / 0.3f, 1e-5f);
    for (int i = 0; i < 5; ++i) Update();
    EXPECT_FLOAT_EQ(t->hoverTime, 0.3f);
    EXPECT_NEAR(t->boxColor.a, 0.5f, 1e-6f);
    EXPECT_NEAR(t->textColor.a, 1.0f, 1e-6f);
    EXPECT_FALSE(panel->trophies[GAME::TROPHY_SAGE]->hovered);

    // Off and back on: the fade starts again.
    MoveTo(512 + 70, 484);  // the edge is outside
    Update();
    EXPECT_FALSE(t->hovered);
    EXPECT_EQ(t->hoverTime, 0.0f);
    EXPECT_EQ(t->textColor.a, 0.0f);
    MoveTo(512 + 69, 484);
    Update();
    EXPECT_TRUE(t->hovered);
    EXPECT_NEAR(t->textColor.a, 1.0f / 3.0f, 1e-5f);
}

// Hovering needs both a hint and a font. With neither, or with the hint alone, the sprite never
// hovers and RenderHint draws nothing.
TEST_F(TrophyTest, NoHintOrNoFontNeverHovers) {
    TROFEI t("col1.png", 1);
    t.SetPos(200, 200);
    MoveTo(200, 200);
    t.Update();
    EXPECT_FALSE(t.hovered);
    t.hint = "Collector";
    t.Update();
    EXPECT_FALSE(t.hovered);
    engine.ClearDraws();
    t.RenderHint();
    EXPECT_TRUE(engine.draws().empty());
    t.font = comix.get();
    t.Update();
    EXPECT_TRUE(t.hovered);
}

// For the inconstancy trophy the untextured box spans the text width plus 10 on each side, starts
// at 384 + 180 and is one text height tall. After three updates its alpha is about half of 0xFF.
// The 11 glyphs are the letters of "Inconstancy". RenderHint must hand back the font with the
// colour the test set and line height 12, not 99.
TEST_F(TrophyTest, HintBoxBelowTheScreenCentre) {
    Build();
    TROFEI* t = panel->trophies[GAME::TROPHY_INCONSTANCY];
    MoveTo(512, 484);
    for (int i = 0; i < 3; ++i) Update();
    comix->SetColor(static_cast<int>(0xFF112233u));
    comix->lineHeight = 99;
    const int T = comix->GetStringLenght("Inconstancy");
    const int H = comix->GetStringHeight("Inconstancy");
    engine.ClearDraws();
    t->RenderHint();

    const std::vector<DrawCall> quads = Quads();
    ASSERT_FALSE(quads.empty());
    const DrawCall& box = quads[0];
    EXPECT_EQ(box.texture, 0u);
    EXPECT_FLOAT_EQ(box.vertices[0].x, static_cast<float>(512 - T / 2 - 10));
    EXPECT_FLOAT_EQ(box.vertices[0].y, 384 + 180);
    EXPECT_FLOAT_EQ(box.vertices[2].x, static_cast<float>(512 + T / 2 + 10));
    EXPECT_FLOAT_EQ(box.vertices[2].y, static_cast<float>(384 + 180 + H));
    EXPECT_NEAR(static_cast<int>(box.vertices[0].color >> 24), 0x80, 1);  // half opacity after the fade
    int glyphs = 0;
    for (const DrawCall& d : quads) glyphs += d.texture == comix->page->GetTexture();
    EXPECT_EQ(glyphs, 11);
    EXPECT_EQ(static_cast<uint32_t>(comix->GetColor()), 0xFF112233u);  // restored
    EXPECT_EQ(comix->lineHeight, 12);                                  // back to the file's
}

// The box is white, and every glyph uses the RGB of C_FONT_MAIN_COLOR.
TEST_F(TrophyTest, HintTextIsDarkOnALightBox) {
    Build();
    TROFEI* t = panel->trophies[GAME::TROPHY_SAGE];
    MoveTo(static_cast<int>(t->pos.x), static_cast<int>(t->pos.y));
    for (int i = 0; i < 3; ++i) Update();
    engine.ClearDraws();
    t->RenderHint();
    const std::vector<DrawCall> quads = Quads();
    ASSERT_FALSE(quads.empty());
    EXPECT_EQ(quads[0].vertices[0].color & 0xFFFFFFu, 0xFFFFFFu) << "the box is white";
    int glyphs = 0;
    for (const DrawCall& d : quads) {
        if (d.texture != comix->page->GetTexture()) continue;
        ++glyphs;
        EXPECT_EQ(d.vertices[0].color & 0xFFFFFFu, static_cast<uint32_t>(C_FONT_MAIN_COLOR) & 0xFFFFFFu);
    }
    EXPECT_GT(glyphs, 0);
}

// A sprite that is not on the board places its box around its own lower edge, at y + scale.y ×
// half the quad height. The box runs from edge - 0.6 L to edge + 0.6 L, where L is the line
// height. Horizontally it runs from the text's left minus 5 to its right plus 8 plus 5, each end
// truncated to int.
TEST_F(TrophyTest, HintBoxAtTheSpriteEdge) {
    TROFEI t("col1.png", 1);  // 100 x 41
    t.hint = "Sage";
    t.font = comix.get();
    t.SetPos(300, 200);
    MoveTo(300, 200);
    t.Update();
    const int T = comix->GetStringLenght("Sage");
    const float L = static_cast<float>(comix->lineHeight);
    const float edge = 200.0f + t.scale.y * t.QuadHeight() / 2.0f;
    engine.ClearDraws();
    t.RenderHint();
    const std::vector<DrawCall> quads = Quads();
    ASSERT_FALSE(quads.empty());
    EXPECT_FLOAT_EQ(quads[0].vertices[0].x, static_cast<float>(static_cast<int>(300.0f - T / 2.0f) - 5));
    EXPECT_FLOAT_EQ(quads[0].vertices[0].y, static_cast<float>(static_cast<int>(edge - 0.6f * L)));
    EXPECT_FLOAT_EQ(quads[0].vertices[2].x, static_cast<float>(static_cast<int>(300.0f + T / 2.0f + 8.0f) + 5));
    EXPECT_FLOAT_EQ(quads[0].vertices[2].y, static_cast<float>(static_cast<int>(edge + 0.6f * L)));
}

// Enter and a click on OK both return -1, while a click on empty board returns 0.
TEST_F(TrophyTest, EnterOrOkCloses) {
    Build();
    EXPECT_EQ(Update(), 0);
    EXPECT_EQ(Key(kEnter, nullptr, [&] { return Update(); }), -1);
    EXPECT_EQ(ClickOn(*panel->ok, [&] { return Update(); }), -1);
    EXPECT_EQ(ClickAt(100, 100, [&] { return Update(); }), 0);
}

// The render order is: the darkening, the window, the picture, the magnifier, OK, the header in
// the big font (8 glyphs for "Trophies"), the seven trophies in slot order, then the hover box
// (texture 0) and its comix glyphs. comix is set to size 2 before rendering and is left at size 1
// afterwards.
TEST_F(TrophyTest, DrawsTheBoardTrophiesThenHints) {
    WriteImage("black.png", 16, 16);
    JSPRITE black("black.png", 0);
    VUZ::JFONT big(WriteFont(30).c_str());
    GAME::screensShared.blackTranslucent = &black;
    GAME::screensShared.big = &big;
    record.trofei[GAME::TROPHY_MEDITATION] = 2;
    Build();
    MoveTo(512, 484);  // over the inconstancy trophy
    Update();
    comix->SetSize(2.0f);
    engine.ClearDraws();
    panel->Render(0);

    std::vector<unsigned long> textures;
    for (const DrawCall& d : Quads()) textures.push_back(d.texture);
    auto first = [&](unsigned long tex) {
        for (size_t i = 0; i < textures.size(); ++i)
            if (textures[i] == tex) return static_cast<int>(i);
        return -1;
    };
    EXPECT_EQ(first(black.GetTexture()), 0);
    EXPECT_EQ(first(panel->GetTexture()), 1);
    EXPECT_EQ(first(panel->picture->GetTexture()), 2);
    EXPECT_EQ(first(panel->magnifier->GetTexture()), 3);
    EXPECT_EQ(first(panel->ok->GetTexture()), 4);
    const int header = first(big.page->GetTexture());
    EXPECT_EQ(header, 5);
    const int trophies = header + 8;  // "Trophies" in the big font
    for (int slot = 0; slot < 7; ++slot)
        EXPECT_EQ(first(panel->trophies[slot]->GetTexture()), trophies + slot) << slot;
    EXPECT_EQ(textures[trophies + 7], 0u);  // the hint box after every trophy
    EXPECT_EQ(first(comix->page->GetTexture()), trophies + 8);
    EXPECT_EQ(comix->GetSize(), 1.0f);
}

}  // namespace
}  // namespace profiles_test
