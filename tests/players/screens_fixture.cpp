/*
 * Builds the shared environment for the screen tests. The constructor writes a plain image for
 * each configured image name and points that name at it. It also sets colours, pack names and
 * timings through saved_, which puts them all back in the destructor, and then builds the fake
 * engine and font through Restart. The input helpers drive the fake engine's mouse and keys and
 * call AgeInput after each update pass, so a change of input shows up as new in one pass.
 * TextDrawn and DrawsWith read the engine's draw log.
 */
#include "screens_fixture.h"

#include "config/resource_values.h"
#include "engine/input_state.h"
#include "players/screens_shared.h"
#include "support/bitmap_font.h"
#include "widgets/font.h"
#include "widgets/sprite.h"

namespace screens_test {

namespace {

// Holds the address of a configured name together with the file written for it and that file's
// size, so the constructor can point each name at its file.
struct ImageName {
    const char** value;
    const char* file;
    int w, h;
};

// Every configured image the screens load, with the file the fixture writes.
const ImageName kImages[] = {
    {&chSTBACK, "window.png", kWindowW, kWindowH},
    {&chBUTTON_OK, "ok.png", kOkImageW, kOkImageH},
    {&chBUTTON_CANCEL, "cancel.png", kOkImageW, kOkImageH},
    {&chBUTTONFLAT, "flat.png", kFlatImageW, kFlatImageH},
    {&chBUTTONMINUS, "minus.png", 80, 20},
    {&chBUTTONPLUS, "plus.png", 80, 20},
    {&chPTNS_GM_SLIDER, "slider.png", 80, 20},
    {&chPTNS_GM_CHBOX, "check.png", kCheckImageW, kCheckImageH},
    {&chLIDERPIC, "liderpic.png", 200, 100},
    {&chLIDERTABLE, "plate.png", kPlateW, kPlateH},
    {&chLIDERUNDER, "under.png", kPlateW, kPlateH},
    {&chSCOREFON, "scorefon.png", 300, 60},
    {&chRESOLUTION_FON, "resfon.png", 200, 200},
    {&chWINDOWMINI, "mini.png", 400, 200},
    {&chWhitePlain, "whiteplain.png", 16, 16},
    {&chFrontColor, "chip.png", 16, 16},
    {&chQShadow, "shadow.png", 16, 16},
    {&chGEAR, "gear.png", 50, 50},
    {&chFORTEPIANO, "piano.png", 50, 50},
    {&chVIOLIN, "violin.png", 50, 50},
    {&chAUTOR_PIC, "authors.png", 200, 200},
};


}  // namespace

ScreensTest::ScreensTest() {
    for (const ImageName& image : kImages) {
        WriteImage(image.file, image.w, image.h);
        // saved_ records the old value before it sets the new one, so the destructor's Restore
        // puts back whatever the name held before this test.
        saved_.Set(*image.value, image.file);
    }
    int* bg[4] = {&C_COLOR_BACKGROUND_0, &C_COLOR_BACKGROUND_1, &C_COLOR_BACKGROUND_2, &C_COLOR_BACKGROUND_3};
    // Every background colour gets its own distinct value from kBackgrounds, so a test can tell
    // the four apart by colour.
    for (int i = 0; i < 4; ++i) saved_.Set(*bg[i], kBackgrounds[i]);
    // The GUI and menu images are plain files here: no pack selected.
    saved_.Set(C_NAME_PACK_GUI, nullptr);
    saved_.Set(C_NAME_PACK_MENU, nullptr);
    // The score board looks up thumbnails in the pack with this name, which is why the score-board
    // tests build a pack called "prev_pack".
    saved_.Set(C_NAME_PACK_IMAGE_PREV, "prev_pack");
    saved_.Set(BUTTONSOKANDCANCELINDENTY, kIndentY);
    // This is the 15 seconds from which the chooser's confirmation counts down in the resolution
    // tests.
    saved_.Set(C_TIME_FOR_RESET_VIDEO_MODE, 15.0f);
    saved_.Set(C_FONT_MAIN_COLOR, static_cast<int>(0xFF112233u));

    Restart(1920, 1080);
}

// The shared screen state is reset first, then the font is dropped before the engine, the reverse
// of the order they were created in, and only then are the configured values restored.
ScreensTest::~ScreensTest() {
    GAME::screensShared = GAME::SCREENS_SHARED();
    font_.reset();
    engine_.reset();
    saved_.Restore();
}

// The shared state and the font are released before the old engine goes, so nothing made on the
// old engine survives into the new one.
void ScreensTest::Restart(int desktopW, int desktopH, int designW, int designH, bool full) {
    GAME::screensShared = GAME::SCREENS_SHARED();
    font_.reset();
    engine_.reset();
    testsupport::FakeEngine::Options o;
    o.desktopWidth = desktopW;
    o.desktopHeight = desktopH;
    o.designWidth = designW;
    o.designHeight = designH;
    o.fullScreen = full;
    engine_ = std::make_unique<testsupport::FakeEngine>(o);

    // The font file is written again and loaded after the new engine exists, 20 px high, to match
    // what font() promises.
    testsupport::WriteBitmapFont("test.fnt", "font_page.png", 20);
    font_ = std::make_unique<VUZ::JFONT>("test.fnt");
    // Clears the draws made while loading, so a test's draw log starts empty.
    engine_->ClearDraws();
}

int ScreensTest::CentreX() const { return engine_->game()->centre.x; }
int ScreensTest::CentreY() const { return engine_->game()->centre.y; }

int ScreensTest::Frame(const std::function<int()>& fn) {
    const int r = fn();
    engine_->AgeInput();
    return r;
}

std::pair<int, int> ScreensTest::Click(int x, int y, const std::function<int()>& fn) {
    engine_->MouseMove(x, y);
    engine_->MouseButton(1, true);
    const int first = Frame(fn);
    engine_->MouseButton(1, false);
    const int second = Frame(fn);
    return {first, second};
}

// The release is aged twice without running fn, so no update pass ever sees it. The result is that
// of the press pass alone.
int ScreensTest::Press(int x, int y, const std::function<int()>& fn, int button) {
    engine_->MouseMove(x, y);
    engine_->MouseButton(button, true);
    const int r = Frame(fn);
    engine_->MouseButton(button, false);
    engine_->AgeInput();
    engine_->AgeInput();
    return r;
}

// fn runs only in the press pass; the release is aged once without another pass.
int ScreensTest::Key(int vk, const std::function<int()>& fn) {
    engine_->Key(vk, true);
    const int r = Frame(fn);
    engine_->Key(vk, false);
    engine_->AgeInput();
    return r;
}

std::u16string ScreensTest::TextDrawn() const {
    // Glyphs are recognised by the texture of the font page; if no font or page is loaded, handle
    // 0 is used.
    const unsigned long page = font_ && font_->page ? font_->page->GetTexture() : 0;
    return testsupport::GlyphsDrawn<std::u16string>(engine_->draws(), page);
}

int ScreensTest::DrawsWith(unsigned long texture) const {
    int n = 0;
    for (const platform::DrawCall& d : engine_->draws())
        if (d.texture == static_cast<platform::TextureHandle>(texture)) ++n;
    return n;
}

}  // namespace screens_test
