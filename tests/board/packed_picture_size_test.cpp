// The size of a picture in a pack, as the saved-games page reads it: from the
// first bytes of the entry where they hold the picture's header, from the
// whole entry where the header lies further in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/saved_game_check.h"
#include "config/resource_values.h"
#include "support/image_files.h"
#include "support/temp_folder.h"
#include "support/zip_pack_maker.h"

namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;

// A PNG of w x h followed by `tail` bytes that no header read needs.
std::string PaddedPng(int w, int h, size_t tail) { return testsupport::PngBytes(w, h) + std::string(tail, 'p'); }

// The start of a baseline JPEG of w x h whose frame header comes after an
// application segment of `app` bytes; enough for its size to be read.
std::string JpegHeader(int w, int h, size_t app) {
    std::string j = "\xFF\xD8\xFF\xE1";
    j += static_cast<char>((app + 2) >> 8);
    j += static_cast<char>((app + 2) & 0xFF);
    j += std::string(app, 'a');
    const unsigned char sof[] = {0xFF, 0xC0, 0x00, 0x11, 0x08, static_cast<unsigned char>(h >> 8),
                                 static_cast<unsigned char>(h & 0xFF), static_cast<unsigned char>(w >> 8),
                                 static_cast<unsigned char>(w & 0xFF), 0x03, 0x01, 0x22, 0x00,
                                 0x02, 0x11, 0x01, 0x03, 0x11, 0x01};
    j.append(reinterpret_cast<const char*>(sof), sizeof sof);
    return j + std::string(2000, '\0');
}

// Flips a byte of the one stored entry of a pack, `at` bytes into its
// content (past the local header and the 12-byte encryption header).
void DamageEntry(const std::string& pack, const std::string& name, size_t at) {
    std::string bytes = ReadFile(pack);
    const size_t offset = 30 + name.size() + 12 + at;
    ASSERT_LT(offset, bytes.size());
    bytes[offset] = static_cast<char>(bytes[offset] ^ 0x5A);
    WriteFile(pack, bytes);
}

}  // namespace

TEST(PackedPictureSize, SizeFromTheEntrysHeadOrTheWholeEntry) {
    struct Case {
        const char* what;
        std::string bytes;
        bool deflate;
        long damageAt;  // -1: none
        bool ok;
        int w, h;
        const char* why;  // part of the reason when refused
    };
    const std::vector<Case> cases = {
        {"small picture, read whole", testsupport::PngBytes(40, 30), false, -1, true, 40, 30, ""},
        {"long picture, body not read", PaddedPng(300, 200, 60000), false, 30000, true, 300, 200, ""},
        {"long deflated picture, body not read", PaddedPng(300, 200, 60000), true, -1, true, 300, 200, ""},
        {"header past the head, read whole", JpegHeader(320, 240, 9000), false, -1, true, 320, 240, ""},
        {"header past the head, body damaged", JpegHeader(320, 240, 9000), false, 10500, false, 0, 0,
         "cannot be read"},
        {"head damaged", PaddedPng(300, 200, 60000), false, 1, false, 0, 0, "cannot be read"},
        {"entry cut off inside the header", testsupport::PngBytes(300, 200).substr(0, 20), false, -1, false, 0, 0,
         "is no image"},
        {"long entry that is no image", std::string(50000, 'z'), false, -1, false, 0, 0, "is no image"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string pack = "pack" + std::to_string(++n);
        ASSERT_TRUE(testpacks::MakePack(pack, {{"pic.img", c.bytes, C_PAS_LEVEL, c.deflate}}));
        if (c.damageAt >= 0) DamageEntry(pack, "pic.img", static_cast<size_t>(c.damageAt));
        int w = 0, h = 0;
        std::string why;
        EXPECT_EQ(GAME::PackedPictureSize(pack.c_str(), "pic.img", w, h, why), c.ok) << why;
        if (c.ok) {
            EXPECT_EQ(w, c.w);
            EXPECT_EQ(h, c.h);
        } else {
            EXPECT_NE(why.find(c.why), std::string::npos) << why;
        }
    }
}
