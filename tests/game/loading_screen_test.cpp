// The loading screen: splash images and their timing, clicks that shorten
// them, then the loading window with the percentage and the bottom line.
#include <gtest/gtest.h>

#include <memory>

#include "config/edition.h"
#include "config/resource_values.h"
#include "flow_fixture.h"
#include "game/flow_shared.h"
#include "game/loading_screen.h"
#include "support/fifo_guard.h"
#include "widgets/font.h"
#include "widgets/sprite.h"

namespace flow_test {
namespace {

// The fake clock's time in milliseconds. Pass moves it forward, so splash timing depends only on
// the amounts the tests pass, never on real time.
uint32_t gNow = 0;
uint32_t FakeClock() { return gNow; }

class LoadingScreen : public FlowTest {
protected:
    // Every screen in the test bodies is built after this, so each one reads the fake clock. Each
    // one also sees a default edition, and the clock starts from the same fixed value.
    LoadingScreen() {
        savedEdition = gEdition;
        gEdition = EDITION_CONF{};
        gNow = 100000;
        GAME::LOADING_SCREEN::clock = FakeClock;
    }
    ~LoadingScreen() override {
        gEdition = savedEdition;
        chTEXT_COPYRIGHT2 = savedCopyright;
    }
    // A pass `ms` milliseconds after the previous one.
    void Pass(GAME::LOADING_SCREEN& s, uint32_t ms) {
        gNow += ms;
        EXPECT_EQ(s.Update(0, 0.0f), 0);
    }
    // The textures of one drawn frame.
    std::vector<unsigned long> Frame(GAME::LOADING_SCREEN& s) {
        // The overlay opens and the draw list is cleared first, so the returned textures are only
        // this screen's frame. Render reports 1.
        engine.OpenOverlay();
        engine.ClearDraws();
        EXPECT_EQ(s.Render(0), 1);
        engine.CloseOverlay();
        return DrawnTextures();
    }
    // A splash frame is two draws: the full-screen background, then the image.
    std::vector<unsigned long> Splash(const JSPRITE* image, const GAME::LOADING_SCREEN& s) {
        return {s.background->GetTexture(), image->GetTexture()};
    }
    // The loading window is two draws: the repeating table, then the window.
    std::vector<unsigned long> Window(const GAME::LOADING_SCREEN& s) {
        return {s.table->GetTexture(), s.window->GetTexture()};
    }

    EDITION_CONF savedEdition;
    // Captured when the fixture is built, before a test body replaces it.
    const char* savedCopyright = chTEXT_COPYRIGHT2;
};

// With both images, each shows for 2000 ms. At 1999 ms splash1 is still up and at 2001 ms splash2
// is. At 3999 ms splash2 is still up and at 4001 ms the window is.
TEST_F(LoadingScreen, BothSplashImagesTwoSecondsEachThenTheLoadingWindow) {
    WritePng("logo1.png", 64, 32);
    WritePng("logo2.png", 32, 64);
    GAME::LOADING_SCREEN s;
    ASSERT_NE(s.splash1, nullptr);
    ASSERT_NE(s.splash2, nullptr);
    EXPECT_FLOAT_EQ(s.splashTime, 4.0f);
    EXPECT_EQ(Frame(s), Splash(s.splash1, s));
    Pass(s, 1999);
    EXPECT_EQ(Frame(s), Splash(s.splash1, s));
    Pass(s, 2);
    EXPECT_EQ(Frame(s), Splash(s.splash2, s));
    Pass(s, 1998);
    EXPECT_EQ(Frame(s), Splash(s.splash2, s));
    EXPECT_FALSE(s.SplashOver());
    Pass(s, 2);
    EXPECT_EQ(Frame(s), Window(s));
    EXPECT_TRUE(s.SplashOver());
}

// A click 1000 ms in jumps to splash2 and leaves 1.0 s. The window appears between 999 and 1001 ms
// after the click, so splash2 stays about one second instead of two.
TEST_F(LoadingScreen, AClickSkipsTheSplashOnScreen) {
    WritePng("logo1.png", 64, 32);
    WritePng("logo2.png", 32, 64);
    GAME::LOADING_SCREEN s;
    Pass(s, 1000);
    LeftDown();
    Pass(s, 0);
    EXPECT_FLOAT_EQ(s.splashTime, 1.0f);
    EXPECT_EQ(Frame(s), Splash(s.splash2, s));
    // Held down, the click counts once: the screen ages the input itself.
    EXPECT_EQ(engine.input()->Lkm(), 2);
    // With the button still held, a second pass takes no more time off.
    Pass(s, 0);
    EXPECT_FLOAT_EQ(s.splashTime, 1.0f);
    Pass(s, 999);
    EXPECT_EQ(Frame(s), Splash(s.splash2, s));
    Pass(s, 2);
    EXPECT_EQ(Frame(s), Window(s));
}

// With one image, splashTime is a single 2.0 s slot and the window follows at 2001 ms.
TEST_F(LoadingScreen, OnlyTheSecondSplashShowsForTwoSeconds) {
    WritePng("logo2.png", 32, 64);
    GAME::LOADING_SCREEN s;
    EXPECT_EQ(s.splash1, nullptr);
    EXPECT_FLOAT_EQ(s.splashTime, 2.0f);
    EXPECT_EQ(Frame(s), Splash(s.splash2, s));
    Pass(s, 1999);
    EXPECT_EQ(Frame(s), Splash(s.splash2, s));
    Pass(s, 2);
    EXPECT_EQ(Frame(s), Window(s));
}

// A splash name that names a FIFO names no image: skipped without waiting.
TEST_F(LoadingScreen, ASplashThatIsAFifoIsSkippedWithoutWaiting) {
    // Opening a FIFO for reading would block until a writer appears. The screen is expected to
    // return anyway, with splash1 null and only splash2's 2 s.
    testsupport::MakeFifo("logo1.png");
    WritePng("logo2.png", 32, 64);
    std::unique_ptr<GAME::LOADING_SCREEN> s;
    EXPECT_TRUE(testsupport::ReturnsWithoutWaitingOn("logo1.png", [&] { s = std::make_unique<GAME::LOADING_SCREEN>(); }));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->splash1, nullptr);
    ASSERT_NE(s->splash2, nullptr);
    EXPECT_FLOAT_EQ(s->splashTime, 2.0f);
}

// The edition's names replace the defaults. splash1 is the 16 px wide ed_first.png, not the 64 px
// logo1.png. A name that matches no file gives a null image and no time.
TEST_F(LoadingScreen, TheEditionNamesItsOwnSplashImages) {
    WritePng("logo1.png", 64, 32);
    WritePng("ed_first.png", 16, 16);
    gEdition.splash1 = "ed_first.png";
    gEdition.splash2 = "ed_missing.png";
    GAME::LOADING_SCREEN s;
    ASSERT_NE(s.splash1, nullptr);
    EXPECT_EQ(s.splash1->imageSize.x, 16);
    EXPECT_EQ(s.splash2, nullptr);
    EXPECT_FLOAT_EQ(s.splashTime, 2.0f);
}

TEST_F(LoadingScreen, WithoutSplashTheLoadingWindowShowsAtOnceWithThePercentage) {
    const std::string fontFile = WriteFont(16);
    VUZ::JFONT font(fontFile.c_str());
    GAME::flowShared.loadingFont = &font;
    chTEXT_COPYRIGHT2 = "(c) Us";
    COPYRIGHT_TITLE_POS_X = 0;
    COPYRIGHT_TITLE_POS_Y = -30;

    GAME::LOADING_SCREEN s;
    EXPECT_EQ(s.splash1, nullptr);
    EXPECT_EQ(s.splash2, nullptr);
    EXPECT_FLOAT_EQ(s.splashTime, 0.0f);
    // The constructor leaves splashTime at 0 with no images.
    EXPECT_FALSE(s.SplashOver());  // the loader waits for the first pass with time
    s.percent = 5;
    engine.OpenOverlay();
    engine.ClearDraws();
    s.Render(0);
    engine.CloseOverlay();
    const auto tex = DrawnTextures();
    ASSERT_GE(tex.size(), 2u);
    EXPECT_EQ(tex[0], s.table->GetTexture());
    EXPECT_EQ(tex[1], s.window->GetTexture());
    // The percentage is written first, then the bottom line, both with the shared loading font.
    EXPECT_EQ(GlyphsDrawn(engine.draws(), font.page->GetTexture()), "5%(c) Us");

    // The bottom line is centred 30 px above the bottom edge.
    float top = 1e9f, bottom = -1e9f, left = 1e9f, right = -1e9f;
    int seen = 0;
    for (const auto& d : engine.draws()) {
        if (d.texture != static_cast<platform::TextureHandle>(font.page->GetTexture())) continue;
        // Each character is its own draw of the font page, so the first two draws are the two
        // characters of "5%".
        if (++seen <= 2) continue;  // the percentage
        for (const auto& v : d.vertices) {
            top = std::min(top, v.y);
            bottom = std::max(bottom, v.y);
            left = std::min(left, v.x);
            right = std::max(right, v.x);
        }
    }
    // Screen width 1024 with X offset 0 gives centre 512. Height 768 with Y offset -30 gives 738.
    // The tolerances allow for glyph metrics.
    EXPECT_NEAR((left + right) / 2.0f, 512.0f, 6.0f);
    EXPECT_NEAR((top + bottom) / 2.0f, 738.0f, 9.0f);

    // A single 16 ms pass ends a splash of zero length.
    Pass(s, 16);
    EXPECT_TRUE(s.SplashOver());
    LeftDown();
    Pass(s, 16);
    EXPECT_EQ(engine.input()->Lkm(), 1);  // outside the splash the input is not aged here
}

TEST_F(LoadingScreen, WithoutABottomLineOnlyThePercentageIsWritten) {
    const std::string fontFile = WriteFont(16);
    VUZ::JFONT font(fontFile.c_str());
    GAME::flowShared.loadingFont = &font;
    chTEXT_COPYRIGHT2 = nullptr;
    GAME::LOADING_SCREEN s;
    s.percent = 100;
    engine.OpenOverlay();
    engine.ClearDraws();
    s.Render(0);
    engine.CloseOverlay();
    EXPECT_EQ(GlyphsDrawn(engine.draws(), font.page->GetTexture()), "100%");
}

// The background is a 1 × 1 texel of C_COLOR_SPLASH, stretched to 1024 × 768 and centred at 512.
TEST_F(LoadingScreen, BackgroundIsOneTexelOfTheSplashColourOverTheWholeScreen) {
    C_COLOR_SPLASH = 0xFF336699u;
    GAME::LOADING_SCREEN s;
    EXPECT_EQ(s.background->QuadWidth(), 1024.0f);
    EXPECT_EQ(s.background->QuadHeight(), 768.0f);
    EXPECT_EQ(s.background->pos.x, 512.0f);
    const uint32_t* px = engine.gfx()->TextureLock(s.background->GetTexture());
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(px[0], 0xFF336699u);
    engine.gfx()->TextureUnlock(s.background->GetTexture());
    EXPECT_EQ(s.table->QuadWidth(), 1024.0f);
    // The u coordinate of 16 repeats the 64 px table image across 1024 px.
    EXPECT_FLOAT_EQ(s.table->quad.v[2].u, 1024.0f / 64.0f);  // the table image repeats
}

}  // namespace
}  // namespace flow_test
