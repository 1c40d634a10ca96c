// Bitmap font glyph tables (".fnt"): loaded, measured and laid out.
#include "engine_setup.h"
#include "fuzz_setup.h"
#include "widgets/font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::InFolder inFolder;
    testsupport::FakeEngine& engine = fuzz::Engine();
    const std::string path = fuzz::WriteInput("font.fnt", data, size);
    // The font is built from the input, then measured on text with line breaks in it.
    VUZ::JFONT font(path.c_str(), 0);
    font.GetStringLenght("Hello,\nworld");
    font.GetStringHeight("a\nb\nc");
    engine.OpenOverlay();
    font.Render(10, 10, "%s %d", "Hello", 42);
    font.Render(10, 40, L"\u0416\u0443\u043a");
    font.Test(0, 0);
    engine.CloseOverlay();
    // The draws the fake engine recorded are dropped, so they do not build up from input to input.
    engine.ClearDraws();
    return 0;
}
