/*
 * Writes single-colour PNGs through the platform image saver, and reads one back as bytes through
 * a scratch file.
 */
#include "support/image_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/image.h"
#include "support/temp_folder.h"

namespace testsupport {

void WritePng(const std::string& path, int w, int h, uint32_t argb) {
    platform::Image img;
    img.width = w;
    img.height = h;
    img.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), argb);
    const std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    // ASSERT_TRUE inside a void helper returns from WritePng only, so the calling test carries on
    // after a failed write.
    ASSERT_TRUE(platform::SaveImageFile(path, img)) << path;
}

std::string PngBytes(int w, int h, uint32_t argb) {
    const std::string scratch = "png_bytes.scratch.png";
    WritePng(scratch, w, h, argb);
    std::string bytes = ReadFile(scratch);
    // An empty result only marks the test failed; the bytes are returned anyway.
    EXPECT_FALSE(bytes.empty()) << "PNG bytes of " << w << " x " << h;
    std::filesystem::remove(scratch);
    return bytes;
}

}  // namespace testsupport
