#pragma once
// Shared set-up for the control tests: a game object on the platform fakes,
// plain image files and a small bitmap font written into the test's own
// folder, and scripted mouse and keyboard input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input_state.h"
#include "platform/fakes/recording_gpu.h"
#include "support/bitmap_font.h"
#include "support/fake_engine.h"
#include "support/image_files.h"

namespace VUZ {
class JFONT;
}

namespace controls_test {

// Writes a w x h white PNG into the working directory.
inline void WriteImage(const std::string& name, int w, int h) { testsupport::WritePng(name, w, h); }

// Writes "test.fnt" and its page: glyphs for codes 32..126, each 10 px wide
// and `size` high, laid out so that a glyph's left texel u is code / 128.
// Returns the file name.
inline std::string WriteFont(int size) { return testsupport::WriteBitmapFont("test.fnt", "test_page.png", size); }

// The characters drawn with the page texture, in drawing order.
inline std::u16string GlyphsDrawn(const std::vector<platform::DrawCall>& draws, unsigned long pageTexture) {
    return testsupport::GlyphsDrawn<std::u16string>(draws, pageTexture);
}

class ControlsTest : public ::testing::Test {
protected:
    testsupport::FakeEngine engine;
    VUZ::ST_INPUT* input() { return engine.input(); }

    void MoveTo(int x, int y) { engine.MouseMove(x, y); }
    void LeftDown() { engine.MouseButton(1, true); }
    void LeftUp() { engine.MouseButton(1, false); }
    void RightDown() { engine.MouseButton(2, true); }
    void RightUp() { engine.MouseButton(2, false); }
    // A key that types the given text (none for keys that type nothing).
    void KeyDown(int vk, const wchar_t* text = nullptr) { engine.Key(vk, true, text); }
    void KeyUp(int vk) { engine.Key(vk, false); }
    // The end of an update pass: the input ages.
    void EndFrame() { engine.AgeInput(); }
};

}  // namespace controls_test
