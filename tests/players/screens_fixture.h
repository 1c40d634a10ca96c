#pragma once
// Shared set-up for the score-board and settings-screen tests: a game object
// on the platform fakes, plain image files for every configured image these
// screens use (written into the test's own folder), a small bitmap font whose
// glyphs can be read back from the draw log, and scripted input.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "support/fake_engine.h"
#include "support/image_files.h"
#include "support/saved_values.h"

namespace VUZ {
class JFONT;
}

namespace screens_test {

// Image sizes the fixture writes (four-frame images hold four frames).
constexpr int kWindowW = 800, kWindowH = 600;
constexpr int kOkImageW = 160, kOkImageH = 40;     // four 40 x 40 frames
constexpr int kFlatImageW = 400, kFlatImageH = 50;  // four 100 x 50 frames
constexpr int kCheckImageW = 60, kCheckImageH = 30;
constexpr int kPlateW = 500, kPlateH = 40;
constexpr float kIndentY = 0.4f;  // OK / Cancel below the window centre, in window heights
constexpr int kBackgrounds[4] = {static_cast<int>(0xFFFF0000u), static_cast<int>(0xFF00FF00u),
                                 static_cast<int>(0xFF0000FFu), static_cast<int>(0xFF808080u)};

class ScreensTest : public ::testing::Test {
protected:
    ScreensTest();
    ~ScreensTest() override;

    // Rebuilds the game object on another desktop (the screens made before
    // must be gone).
    void Restart(int desktopW, int desktopH, int designW = 1024, int designH = 768, bool full = false);

    testsupport::FakeEngine& engine() { return *engine_; }
    int CentreX() const;
    int CentreY() const;

    // One update pass: runs fn, then ages the input; fn's result.
    int Frame(const std::function<int()>& fn);
    // A left click at (x, y) over two passes (press, release); the results of
    // both passes, the press's in first.
    std::pair<int, int> Click(int x, int y, const std::function<int()>& fn);
    // A left press only (one pass), for check boxes and push buttons.
    int Press(int x, int y, const std::function<int()>& fn, int button = 1);
    // A key press and release over two passes; the result of the press pass.
    int Key(int vk, const std::function<int()>& fn);

    // The test font (glyphs of codes 32..126, 10 px wide, 20 high).
    VUZ::JFONT* font() { return font_.get(); }
    // Every character drawn with the test font since the last ClearDraws.
    std::u16string TextDrawn() const;
    // Draw calls that used the texture.
    int DrawsWith(unsigned long texture) const;

private:
    // Configured values the screens read, put back as found.
    testsupport::SavedValues saved_;
    std::unique_ptr<testsupport::FakeEngine> engine_;
    std::unique_ptr<VUZ::JFONT> font_;
};

// Writes a w x h PNG of one colour; the bytes of such a PNG.
inline void WriteImage(const std::string& path, int w, int h, uint32_t argb = 0xFFFFFFFFu) {
    testsupport::WritePng(path, w, h, argb);
}
using testsupport::PngBytes;

}  // namespace screens_test
