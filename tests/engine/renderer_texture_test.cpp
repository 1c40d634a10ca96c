// Renderer on the recording GPU backend: textures loaded from files and packs,
// and what a failed load gives.
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/data_file_report.h"
#include "engine/file_system.h"
#include "platform/image.h"
#include "renderer_fixture.h"
#include "support/image_files.h"
#include "support/stderr_capture.h"
#include "support/stored_zip.h"
#include "support/temp_folder.h"
#include "support/zip_pack_maker.h"

namespace renderertest {
namespace {

using platform::DrawCall;

// Checks that TextureCreate records its size in LastTexWidth/LastTexHeight, and that failed loads
// return the default texture, leave that recorded size alone and trace to standard output.
TEST_F(RendererTest, FailedLoadsGiveTheDefaultTextureAndKeepTheLastSize) {
    Open(1024, 768);
    // A handle of 0 means creation failed. Here the call must succeed and record 30x20 as the last
    // size.
    const unsigned long made = gfx.TextureCreate(30, 20);
    ASSERT_NE(made, 0u);
    EXPECT_EQ(gfx.LastTexWidth(), 30);
    EXPECT_EQ(gfx.LastTexHeight(), 20);

    // Standard output is captured because both failed loads trace their reason there. The asserts
    // below search it for those messages and for the password.
    testing::internal::CaptureStdout();
    EXPECT_EQ(gfx.TextureLoad("missing.png"), gfx.GetDefaultTexture());
    // No pack exists at this path, so the pack load fails with the same default texture as a
    // missing loose file.
    EXPECT_EQ(gfx.TextureLoadZip("DATA/nopack", "a.png", "secret"), gfx.GetDefaultTexture());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("\n\nTextue not load missing.png\n"), std::string::npos);
    EXPECT_NE(out.find("Zip textue not load 1 a.png\n"), std::string::npos);
    EXPECT_EQ(out.find("secret"), std::string::npos);  // passwords are never traced
    // Neither failure overwrote the size recorded by the 30x20 TextureCreate.
    EXPECT_EQ(gfx.LastTexWidth(), 30);
    EXPECT_EQ(gfx.LastTexHeight(), 20);

    // The default texture is 8x8 opaque white and is never freed.
    const unsigned long def = gfx.GetDefaultTexture();
    // Freeing the default texture is refused with -1, the same answer an already freed handle gets
    // below.
    EXPECT_EQ(gfx.TextureFree(def), -1);
    EXPECT_EQ(gfx.GetTextureW(def), 8);
    uint32_t* px = gfx.TextureLock(def);
    ASSERT_NE(px, nullptr);
    // Index 63 is the last of the 8x8 = 64 pixels, and all bits set means opaque white.
    EXPECT_EQ(px[63], 0xFFFFFFFFu);
    gfx.TextureUnlock(def);
}

// A pack that cannot give its images is named on standard error with what is
// drawn instead: once per pack and problem, however many images it fails.
TEST_F(RendererTest, DamagedPacksAreNamedOncePerProblem) {
    Open(1024, 768);
    const std::string png = testsupport::PngBytes(4, 4);
    // Each case builds "pack" its own way, runs a list of loads, and expects this exact standard
    // error text. Several cases fail more than one load yet expect a single line.
    struct Case {
        const char* what;
        std::function<void()> make;  // makes "pack"
        std::vector<const char*> loads;
        std::string told;
    };
    const std::vector<Case> cases = {
        {"missing", [] {}, {"a.png", "b.png"},
         "Warning: pack cannot be opened (no such file): its images are drawn plain white.\n"},
        {"random bytes", [] { testsupport::WriteFile("pack", std::string(3000, '\x5a')); }, {"a.png", "b.png"},
         "Warning: pack cannot be opened (Not a zip archive): its images are drawn plain white.\n"},
        {"a folder", [] { std::filesystem::create_directory("pack"); }, {"a.png"},
         "Warning: pack cannot be opened (it is a folder): its images are drawn plain white.\n"},
        {"entries missing", [&] { testpacks::MakePack("pack", {{"a.png", png, "pw"}}); },
         {"a.png", "x.png", "y.png"},
         "Warning: pack lacks images the game names (such as \"x.png\"): those images are drawn plain white.\n"},
        {"entries damaged",
         [&] {
             testsupport::WriteStoredZip(
                 "pack", std::vector<std::pair<std::string, std::string>>{{"a.png", png}, {"b.png", "0123456789"}});
             std::string bytes = testsupport::ReadFile("pack");
             // The zip stores entries uncompressed, so the content bytes appear verbatim in the
             // file. Changing one of them keeps the length but breaks the stored checksum.
             bytes[bytes.find("0123456789")] = 'X';  // the CRC no longer matches
             testsupport::WriteFile("pack", bytes);
         },
         {"a.png", "b.png", "b.png"},
         "Warning: pack holds images that cannot be read (b.png: CRC error): those images are drawn plain "
         "white.\n"},
        {"an entry that is no image", [&] { testpacks::MakePack("pack", {{"t.png", "text", "pw"}}); },
         {"t.png", "t.png"},
         "Warning: pack holds images that cannot be read (t.png: no image the game can read): those images are "
         "drawn plain white.\n"},
    };
    // Every case starts with no "pack". remove_all clears both a file and a folder left by the
    // previous case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all("pack");
        c.make();
        // Clears the record of packs already reported. Otherwise a report from an earlier case
        // would silence this case's line.
        VUZ::ForgetDataFileReportsForTests();
        // Standard output is captured only to swallow the per-load traces. Only standard error is
        // compared.
        testing::internal::CaptureStdout();
        testsupport::StderrCapture stderrCapture;
        for (const char* name : c.loads) gfx.TextureLoadZip("pack", name, "pw");
        const std::string err = stderrCapture.Take();
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(err, c.told);
    }
}

// A 3x2 image with opaque, half-transparent and fully transparent pixels must load back unchanged.
TEST_F(RendererTest, LoadedImagesKeepTheirPixelsAndSize) {
    Open(1024, 768);
    platform::Image img;
    img.width = 3;
    img.height = 2;
    img.pixels = {0xFF112233u, 0x80FFFFFFu, 0x00000000u, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
    ASSERT_TRUE(platform::SaveImageFile("pic.png", img));
    const unsigned long tex = gfx.TextureLoad("pic.png");
    ASSERT_NE(tex, gfx.GetDefaultTexture());
    EXPECT_EQ(gfx.LastTexWidth(), 3);
    EXPECT_EQ(gfx.LastTexHeight(), 2);
    int pitch = 0;
    uint32_t* px = gfx.TextureLock(tex, &pitch);
    ASSERT_NE(px, nullptr);
    // Pitch is in bytes: 3 pixels times 4 bytes gives 12, so rows carry no padding.
    EXPECT_EQ(pitch, 12);
    // With pitch equal to the row width, the locked pixels line up with img.pixels in row order.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(px[i], img.pixels[i]) << i;
    EXPECT_EQ(gfx.TextureUnlock(tex), 0);
    EXPECT_EQ(gfx.TextureFree(tex), 0);
    // After the first free succeeds, the handle is dead. Freeing, sizing and locking it all report
    // failure.
    EXPECT_EQ(gfx.TextureFree(tex), -1);
    EXPECT_EQ(gfx.GetTextureW(tex), -1);
    EXPECT_EQ(gfx.GetTextureWH(tex).x, -1);
    EXPECT_EQ(gfx.TextureLock(tex), nullptr);
}

TEST_F(RendererTest, PackImagesLoadThroughTheSelection) {
    Open(1024, 768);
    ASSERT_NO_FATAL_FAILURE(testsupport::WritePng("tmp.png", 5, 7, 0xFF336699u));
    const std::string png = testsupport::ReadFile("tmp.png");
    ASSERT_TRUE(testpacks::MakePack("pack", {{"img/a.png", png, "pw", true},
                                             {"img/text.png", "not an image", "pw", false}}));
    const unsigned long before = gfx.TextureCreate(2, 3);
    ASSERT_NE(before, 0u);

    testing::internal::CaptureStdout();
    // "img/A.png" differs from the stored "img/a.png" only by letter case, and the load fails. The
    // failed lookup leaves the last size at 2x3.
    EXPECT_EQ(gfx.TextureLoadZip("pack", "img/A.png", "pw"), gfx.GetDefaultTexture());
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Zip textue not load 3 img/A.png\n"), std::string::npos);
    EXPECT_EQ(gfx.LastTexWidth(), 2);  // unchanged by a missing entry

    testing::internal::CaptureStdout();
    EXPECT_EQ(gfx.TextureLoadZip("pack", "img/text.png", "pw"), gfx.GetDefaultTexture());
    out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Zip textue not load 2 img/text.png\n"), std::string::npos);
    // The password must not appear in the trace either.
    EXPECT_EQ(out.find("pw"), std::string::npos);

    // TextureLoadSelected reads from the pack and password held in ifile. They are cleared right
    // after the load so later loads treat names as plain paths.
    VUZ::ifile.curPack = "pack";
    VUZ::ifile.curPass = "pw";
    const unsigned long tex = gfx.TextureLoadSelected("img/a.png");
    VUZ::ifile.curPack = nullptr;
    VUZ::ifile.curPass = nullptr;
    ASSERT_NE(tex, gfx.GetDefaultTexture());
    EXPECT_EQ(gfx.LastTexWidth(), 5);
    EXPECT_EQ(gfx.LastTexHeight(), 7);
    // 5x7 gives 35 pixels, and index 34 is the last one, filled with the colour WritePng was
    // given.
    EXPECT_EQ(gfx.TextureLock(tex)[34], 0xFF336699u);
    // Without a selection the name is a plain file path.
    EXPECT_NE(gfx.TextureLoadSelected("tmp.png"), gfx.GetDefaultTexture());
}

// Locking texture a records its 16x4 size, replacing the 2x2 recorded by the later TextureCreate.
TEST_F(RendererTest, LockRecordsTheLockedTextureSize) {
    Open(1024, 768);
    const unsigned long a = gfx.TextureCreate(16, 4);
    gfx.TextureCreate(2, 2);
    ASSERT_NE(gfx.TextureLock(a), nullptr);
    EXPECT_EQ(gfx.LastTexWidth(), 16);
    EXPECT_EQ(gfx.LastTexHeight(), 4);
    // A zero or negative width yields handle 0, the failure value.
    EXPECT_EQ(gfx.TextureCreate(0, 5), 0u);
    EXPECT_EQ(gfx.TextureCreate(-3, 5), 0u);
}

}  // namespace
}  // namespace renderertest
