// The puzzle set-up strip: its options, keys and the height it takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "config/resource_values.h"
#include "controller_fixture.h"
#include "game/game_globals.h"
#include "game/puzzle_setup_screen.h"
#include "shipped_art.h"
#include "widgets/font.h"
#include "widgets/button_check.h"
#include "widgets/button_map4.h"
#include "widgets/slider.h"

namespace controller_test {
namespace {

class SetupScreenTest : public ControllerTest {
protected:
    // Each test gets a new screen in its default state.
    SetupScreenTest() : screen(std::make_unique<PUZZLE_IMG_HCANGE_SCREEN>()) {}
    // EndFrame after each Update ends the frame, so the press and the release of a click are
    // polled in separate frames.
    int Poll() {
        const int r = screen->Update();
        EndFrame();
        return r;
    }
    // A click on a widget at (x, y): the code of the press and of the release.
    std::pair<int, int> Click(float x, float y) {
        MoveTo(static_cast<int>(x), static_cast<int>(y));
        LeftDown();
        const int a = Poll();
        LeftUp();
        return {a, Poll()};
    }
    std::unique_ptr<PUZZLE_IMG_HCANGE_SCREEN> screen;
};

TEST_F(SetupScreenTest, StartsAtThreePiecesNoDistortionNoTurningAndTakesAThirdOfItsImage) {
    EXPECT_EQ(screen->GetCount(), 3);
    EXPECT_EQ(screen->GetDistort(), 0.0f);
    EXPECT_FALSE(screen->GetRotAccept());
    // GetWidth is the height the strip takes: a third of the strip image's height, cut to an int.
    EXPECT_EQ(screen->GetWidth(), static_cast<int>(0.333f * flow_test::kStripH));
    // Laid out along the bottom of the 1024 x 768 design area.
    EXPECT_EQ(screen->strip->pos.x, 512.0f);
    // Centred at half its height above the bottom edge, the strip fills the bottom GetWidth()
    // pixels of the area.
    EXPECT_EQ(screen->strip->pos.y, static_cast<float>(768 - screen->GetWidth() / 2));
}

TEST_F(SetupScreenTest, CountStepsByOneWithinThreeToFifteenAndReportsEachChange) {
    const auto plus = screen->count->plus->pos;
    const auto minus = screen->count->minus->pos;
    // The count starts at its minimum of 3, so this click changes nothing.
    Click(minus.x, minus.y);
    EXPECT_EQ(screen->GetCount(), 3);  // not below 3
    int changes = 0;
    for (int i = 0; i < 20; ++i) {
        auto [a, b] = Click(plus.x, plus.y);
        // A change may be reported on the press or on the release, so both codes are counted.
        changes += (a == PUZZLE_IMG_HCANGE_SCREEN::RES_CHANGED) + (b == PUZZLE_IMG_HCANGE_SCREEN::RES_CHANGED);
        if (i == 0) {
            EXPECT_EQ(screen->GetCount(), 4);
        }
    }
    EXPECT_EQ(screen->GetCount(), 15);  // not above 15
    // Going from 3 to 15 takes twelve steps, and each must be reported at least once.
    EXPECT_GE(changes, 12);
}

TEST_F(SetupScreenTest, TheRotationBoxTogglesAndReportsAChange) {
    const auto box = screen->rotation->pos;
    auto [a, b] = Click(box.x, box.y);
    EXPECT_TRUE(a == PUZZLE_IMG_HCANGE_SCREEN::RES_CHANGED || b == PUZZLE_IMG_HCANGE_SCREEN::RES_CHANGED);
    EXPECT_TRUE(screen->GetRotAccept());
}

TEST_F(SetupScreenTest, EnterAndOkStartEscapeAndCancelDrop) {
    // 13 is Enter and 27 is Escape. Each key is released and polled before the next, so each
    // counts as a new press.
    KeyDown(13);
    EXPECT_EQ(Poll(), PUZZLE_IMG_HCANGE_SCREEN::RES_OK);
    KeyUp(13);
    Poll();
    KeyDown(27);
    EXPECT_EQ(Poll(), PUZZLE_IMG_HCANGE_SCREEN::RES_CANCEL);
    KeyUp(27);
    Poll();
    EXPECT_EQ(Click(screen->ok->pos.x, screen->ok->pos.y).second, PUZZLE_IMG_HCANGE_SCREEN::RES_OK);
    EXPECT_EQ(Click(screen->cancel->pos.x, screen->cancel->pos.y).second, PUZZLE_IMG_HCANGE_SCREEN::RES_CANCEL);
}

// The strip laid out with the shipped art, at both design sizes the game
// offers on a 1920 x 1080 desktop: every control within the strip and clear
// of the 8-px screen frame, each label above its own slider and nearer to it
// than to the other, nothing drawn over anything else.
struct Rect {
    // Edges in screen pixels, with t above b. The overlap test is strict, so rectangles that only
    // touch do not overlap.
    float l = 0, t = 0, r = 0, b = 0;
    bool Overlaps(const Rect& o) const { return l < o.r && o.l < r && t < o.b && o.t < b; }
};

// A rectangle of size w x h centred on (x, y).
Rect Around(float x, float y, float w, float h) { return {x - w / 2, y - h / 2, x + w / 2, y + h / 2}; }

// The parameter is the design size (width, height) that the strip is laid out at.
class SetupStripLayout : public SetupScreenTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    SetupStripLayout() {
        using shipped_art::Find;
        // Each resource gets a blank PNG of the shipped image's size, so the layout works with the
        // real art's dimensions.
        const auto put = [&](const char* name, shipped_art::Size s) { pack[name] = flow_test::PngBytes(s.w, s.h); };
        put(chSTBACK, Find("gui", "window_standart.png"));
        put(chPTNS_GM_SLIDER, Find("gui", "slider_3.png"));
        put(chBUTTONMINUS, Find("gui", "slider_left.png"));
        put(chBUTTONPLUS, Find("gui", "slider_right.png"));
        put(chBUTTON_OK, Find("gui", "button_ok.png"));
        put(chBUTTON_CANCEL, Find("gui", "button_cancel.png"));
        put(chPTNS_GM_CHBOX_ROT, Find("gui", "check_rotate.png"));
        put(chROTATION_TEXT, Find("gui", "rotation_text.png"));
        WritePack();
        // The screen frame is drawn from the left half of its image.
        frame = static_cast<float>(Find("menu", "Border.png").w / 2);
        font = std::make_unique<VUZ::JFONT>(flow_test::WriteFont(kComixSize).c_str());
        // The shared label font points at this test's font; the destructor clears it, so no
        // pointer to the destroyed font remains.
        comix = font.get();
        const auto [w, h] = GetParam();
        // 1024 x 768 is the starting size, so only other sizes change the resolution. The screen
        // is then built again so it lays out at that size.
        if (w != 1024) engine.game()->ChangeResolution(w, h, true);
        screen = std::make_unique<PUZZLE_IMG_HCANGE_SCREEN>();
    }
    ~SetupStripLayout() override { comix = nullptr; }

    // The glyphs of each text drawn, in drawing order: the rotation text,
    // the count label, the distortion label.
    std::vector<Rect> Texts() {
        engine.OpenOverlay();
        engine.ClearDraws();
        screen->Render(100, 225);
        engine.CloseOverlay();
        std::vector<Rect> texts;
        bool inText = false;
        for (const platform::DrawCall& d : engine.draws()) {
            const bool glyph = static_cast<unsigned long>(d.texture) == font->page->GetTexture();
            if (glyph) {
                if (!inText) texts.push_back({1e9f, 1e9f, -1e9f, -1e9f});
                for (const platform::Vertex& v : d.vertices) {
                    Rect& r = texts.back();
                    r = {std::min(r.l, v.x), std::min(r.t, v.y), std::max(r.r, v.x), std::max(r.b, v.y)};
                }
            }
            inText = glyph;
        }
        return texts;
    }
    // The track runs from startX for length pixels, plus an eighth of the image width at each end,
    // and is imageH tall, centred on startY.
    static Rect Slider(const VUZ::JSLIDER_E& s) {
        return {s.startX - s.imageW / 8, s.startY - s.imageH / 2, s.startX + s.length + s.imageW / 8,
                s.startY + s.imageH / 2};
    }
    static Rect Button(const JBUTTONMAP4& b) {
        // A button takes a quarter of its image's width and the full height.
        return Around(b.pos.x, b.pos.y, static_cast<float>(b.imageSize.x / 4), static_cast<float>(b.imageSize.y));
    }
    // Positive when the lower rectangle starts below the upper one's bottom, negative when they
    // overlap vertically.
    static float Gap(const Rect& upper, const Rect& lower) { return lower.t - upper.b; }

    static constexpr int kComixSize = 20;  // the shipped label font's line height
    std::unique_ptr<VUZ::JFONT> font;
    float frame = 0;
};

TEST_P(SetupStripLayout, EveryControlLiesInTheStripAndEachLabelAboveItsOwnSlider) {
    const auto [W, H] = GetParam();
    ASSERT_EQ(engine.game()->GetScreenWidth(), W);
    // The strip runs from top to the screen's bottom edge, but the 8-px frame covers its lowest
    // pixels, so controls must end at bottom.
    const float top = static_cast<float>(H - screen->GetWidth());
    const float bottom = static_cast<float>(H) - frame;
    const float middle = static_cast<float>(H) - static_cast<float>(screen->GetWidth()) / 2;

    const Rect count = Slider(*screen->count), distortion = Slider(*screen->distortion);
    const std::vector<Rect> controls = {count,
                                        Button(*screen->count->minus),
                                        Button(*screen->count->plus),
                                        distortion,
                                        Button(*screen->distortion->minus),
                                        Button(*screen->distortion->plus),
                                        Button(*screen->ok),
                                        Button(*screen->cancel),
                                        Around(screen->rotation->pos.x, screen->rotation->pos.y,
                                               static_cast<float>(screen->rotation->imageSize.x / 2),
                                               static_cast<float>(screen->rotation->imageSize.y))};
    for (size_t i = 0; i < controls.size(); ++i) {
        EXPECT_GE(controls[i].t, top) << "control " << i << " above the strip";
        EXPECT_LE(controls[i].b, bottom) << "control " << i << " under the screen frame";
    }
    EXPECT_LT(screen->distortion->startY, middle) << "the upper half holds the distortion slider";

    const std::vector<Rect> texts = Texts();
    // Three texts: the rotation text, the count label and the distortion label.
    ASSERT_EQ(texts.size(), 3u);
    const Rect& rotationText = texts[0];
    const Rect& countLabel = texts[1];
    const Rect& distortionLabel = texts[2];
    for (size_t t = 0; t < texts.size(); ++t) {
        EXPECT_GE(texts[t].t, top) << "text " << t;
        EXPECT_LE(texts[t].b, bottom) << "text " << t;
        for (size_t i = 0; i < controls.size(); ++i)
            EXPECT_FALSE(texts[t].Overlaps(controls[i])) << "text " << t << " over control " << i;
    }
    // Distortion label, distortion slider, count label, count slider, top down.
    EXPECT_GE(Gap(distortionLabel, distortion), 0.0f);
    EXPECT_GE(Gap(distortion, countLabel), 0.0f);
    EXPECT_GE(Gap(countLabel, count), 0.0f);
    // The count label must be nearer its own slider than the distortion slider above it.
    EXPECT_LT(Gap(countLabel, count), Gap(distortion, countLabel)) << "the count label goes with the count slider";
    // The distortion label must sit closer to the distortion slider than the count label does.
    EXPECT_LT(Gap(distortionLabel, distortion), Gap(distortion, countLabel));
    EXPECT_FALSE(rotationText.Overlaps(distortionLabel));
}

// The window and full-screen design sizes offered on a 1920 x 1080 desktop.
INSTANTIATE_TEST_SUITE_P(DesignSizes, SetupStripLayout,
                         ::testing::Values(std::make_pair(1024, 768), std::make_pair(1920, 1080)));

}  // namespace
}  // namespace controller_test
