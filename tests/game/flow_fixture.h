#pragma once
// Shared set-up for the game-flow screen tests: a game object on the platform
// fakes (design 1024x768), the default configured values, and one stored zip
// "pack.zip" in the test's own folder that stands for every pack, holding the
// interface images at known sizes (tests add their own thumbnails).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/resource_values.h"
#include "engine/file_system.h"
#include "engine/input_state.h"
#include "platform/fakes/recording_gpu.h"
#include "support/bitmap_font.h"
#include "support/fake_engine.h"
#include "support/image_files.h"
#include "support/stored_zip.h"

namespace flow_test {

// PNG images, stored zip archives and the test font (see tests/support).
using testsupport::PngBytes;
using testsupport::WritePng;
inline void WriteZip(const std::string& path, const std::map<std::string, std::string>& entries) {
    testsupport::WriteStoredZip(path, entries);
}

// Writes "flow.fnt" and its page into the working directory: glyphs for
// codes 32..126, 10 px wide and `size` high, the glyph of code c at texel u =
// c / 128. Returns the file name.
inline std::string WriteFont(int size) { return testsupport::WriteBitmapFont("flow.fnt", "flow_page.png", size); }
// The characters drawn with a font page, in drawing order.
inline std::string GlyphsDrawn(const std::vector<platform::DrawCall>& draws, unsigned long pageTexture) {
    return testsupport::GlyphsDrawn<std::string>(draws, pageTexture);
}

// Sizes of the interface images in the pack.
inline constexpr int kButtonW = 160, kButtonH = 40;  // four 40 x 40 frames
inline constexpr int kWindowW = 400, kWindowH = 300;  // chWINDOWMINI
inline constexpr int kStripW = 800, kStripH = 240;    // chSTBACK
inline constexpr int kPictureW = 100, kPictureH = 80; // question and help pictures

class FlowTest : public ::testing::Test {
protected:
    FlowTest();
    ~FlowTest() override;

    // Adds (or replaces) an image entry and rewrites the pack.
    void AddImage(const std::string& name, int w, int h, uint32_t argb = 0xFFFFFFFF);
    void WritePack();

    // Input of one update pass; EndFrame ages it.
    void MoveTo(int x, int y) { engine.MouseMove(x, y); }
    void LeftDown() { engine.MouseButton(1, true); }
    void LeftUp() { engine.MouseButton(1, false); }
    void RightDown() { engine.MouseButton(2, true); }
    void RightUp() { engine.MouseButton(2, false); }
    void KeyDown(int vk) { engine.Key(vk, true); }
    void KeyUp(int vk) { engine.Key(vk, false); }
    void EndFrame() { engine.AgeInput(); }
    // A left click at (x, y) over two passes, polling fn after each input
    // step; the results of both polls.
    template <class F>
    std::vector<int> Click(int x, int y, F&& fn) {
        std::vector<int> r;
        MoveTo(x, y);
        LeftDown();
        r.push_back(fn());
        EndFrame();
        LeftUp();
        r.push_back(fn());
        EndFrame();
        return r;
    }

    // Builds an object with the GUI pack selected, as its owner does.
    template <class T, class... A>
    std::unique_ptr<T> WithGuiPack(A&&... args) {
        VUZ::ifile.ZipSetCurrentPack(C_NAME_PACK_GUI);
        VUZ::ifile.ZipSetCurrentPass(C_PAS_GUI);
        auto made = std::make_unique<T>(std::forward<A>(args)...);
        VUZ::ifile.ZipClearSelection();
        return made;
    }

    // The textures drawn since the last ClearDraws, in order.
    std::vector<unsigned long> DrawnTextures() const;

    testsupport::FakeEngine engine;
    std::map<std::string, std::string> pack;
};

}  // namespace flow_test
