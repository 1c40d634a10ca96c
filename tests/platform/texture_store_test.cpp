/*
 * Checks the CPU side of texture handling and image files. A store hands out nonzero handles for
 * pixel buffers: a caller locks one to write pixels, then unlocks it to publish them under a new
 * version. Freed handles are queued until TakeFreed collects them. Render targets get handles but
 * no lockable pixels. The last test round-trips a small image through PNG and BMP files and checks
 * that bad input is refused.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/image.h"
#include "platform/texture_store.h"
#include "support/temp_folder.h"

namespace {

TEST(TextureStore, CreateLockUnlockFree) {
    platform::TextureStore store;
    // Handle 0 is the failure value, so a zero width or a negative height yields no texture.
    EXPECT_EQ(store.Create(0, 4, {}, false), 0u);
    EXPECT_EQ(store.Create(4, -1, {}, false), 0u);
    const auto h = store.Create(4, 2, {}, false);
    ASSERT_NE(h, 0u);
    int w = 0, ht = 0;
    ASSERT_TRUE(store.Size(h, &w, &ht));
    EXPECT_EQ(w, 4);
    EXPECT_EQ(ht, 2);
    // A 4x2 texture holds 8 pixels row by row, so index 7 is the last pixel of the second row.
    uint32_t* p = store.Lock(h);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[7], 0u);  // a new texture is transparent black
    p[7] = 0xFF123456u;
    unsigned before = 0, after = 0;
    // The version is read before and after Unlock to show that unlocking counts as a change to the
    // pixels.
    store.With(h, [&](const platform::TextureData& d) { before = d.version; });
    EXPECT_TRUE(store.Unlock(h));
    store.With(h, [&](const platform::TextureData& d) {
        after = d.version;
        EXPECT_EQ(d.pixels[7], 0xFF123456u);
    });
    EXPECT_NE(before, after);  // a changed texture is uploaded again
    EXPECT_TRUE(store.Free(h));
    EXPECT_FALSE(store.Free(h));
    EXPECT_FALSE(store.Exists(h));
    EXPECT_EQ(store.Lock(h), nullptr);
    // Freed handles wait in a queue until TakeFreed returns them, and the call empties it, so a
    // second call gives nothing.
    EXPECT_EQ(store.TakeFreed(), std::vector<platform::TextureHandle>{h});
    EXPECT_TRUE(store.TakeFreed().empty());
}

TEST(TextureStore, RenderTargetsHaveNoCpuPixels) {
    platform::TextureStore store;
    // A render target has a size but no CPU buffer, so Lock returns null, and resizing changes
    // only the size that Size reports.
    const auto h = store.CreateRenderTarget(64, 32);
    EXPECT_EQ(store.Lock(h), nullptr);
    store.ResizeRenderTarget(h, 128, 16);
    int w = 0, ht = 0;
    store.Size(h, &w, &ht);
    EXPECT_EQ(w, 128);
    EXPECT_EQ(ht, 16);
}

TEST(TextureStore, ThreadsCreateAndFreeSafely) {
    platform::TextureStore store;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&store] {
            for (int i = 0; i < 200; ++i) {
                const auto h = store.Create(8, 8, {}, false);
                uint32_t* p = store.Lock(h);
                p[0] = 1;
                store.Unlock(h);
                store.Free(h);
            }
        });
    for (auto& th : threads) th.join();
    EXPECT_TRUE(store.Handles().empty());
    // Four threads each free 200 textures, so 800 handles wait in the freed queue and no handle is
    // still live.
    EXPECT_EQ(store.TakeFreed().size(), 800u);
}

TEST(Image, PngAndBmpRoundTripAndGarbageIsRefused) {
    platform::Image img;
    img.width = 2;
    img.height = 2;
    // The four values differ in every byte, including the top one, and the comparison below
    // requires each to come back unchanged from both formats.
    img.pixels = {0xFF0000FFu, 0x80FF0000u, 0x0000FF00u, 0xFFFFFFFFu};
    for (const char* name : {"a.png", "a.bmp"}) {
        ASSERT_TRUE(platform::SaveImageFile(name, img)) << name;
        platform::Image back;
        ASSERT_TRUE(platform::LoadImageFile(name, back)) << name;
        EXPECT_EQ(back.width, 2);
        EXPECT_EQ(back.height, 2);
        EXPECT_EQ(back.pixels, img.pixels) << name;
    }
    const std::string bytes = testsupport::ReadFile("a.png");
    int w = 0, h = 0;
    EXPECT_TRUE(platform::ImageInfoFromMemory(bytes.data(), bytes.size(), &w, &h));
    EXPECT_EQ(w, 2);
    platform::Image bad;
    // Five bytes of text match no image format.
    EXPECT_FALSE(platform::DecodeImage("hello", 5, bad));
    EXPECT_FALSE(platform::DecodeImage(bytes.data(), 20, bad));  // cut short
    EXPECT_FALSE(platform::LoadImageFile("missing.png", bad));
    EXPECT_FALSE(platform::ImageInfoFromMemory(nullptr, 0, &w, &h));
}

}  // namespace
