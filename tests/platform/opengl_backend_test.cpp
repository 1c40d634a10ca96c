// The OpenGL backend on the real SDL window (the test script runs these under
// Xvfb): what it leaves on the GPU across video-mode changes.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL/SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <ostream>
#include <vector>

#include "platform/gpu_backend.h"
#include "platform/texture_store.h"
#include "platform/window.h"

// The backend's glFlush calls are counted here, then passed on to the driver.
namespace {
int gFlushes = 0;
}  // namespace

extern "C" void glFlush(void) {
    ++gFlushes;
    static const auto real = reinterpret_cast<void (*)()>(dlsym(RTLD_NEXT, "glFlush"));
    if (real) real();
}

namespace {

using IsFramebufferFn = GLboolean (*)(GLuint);

// Texture and framebuffer names alive in the current context.
struct LiveObjects {
    int textures = 0;
    int framebuffers = 0;
    bool operator==(const LiveObjects&) const = default;
};

LiveObjects CountLive() {
    static const auto isFramebuffer = reinterpret_cast<IsFramebufferFn>(
        SDL_GL_GetProcAddress("glIsFramebuffer"));
    LiveObjects n;
    for (GLuint name = 1; name < 2048; ++name) {
        if (glIsTexture(name)) ++n.textures;
        if (isFramebuffer && isFramebuffer(name)) ++n.framebuffers;
    }
    return n;
}

void PrintTo(const LiveObjects& n, std::ostream* os) {
    *os << n.textures << " textures, " << n.framebuffers << " framebuffers";
}

// One frame as the renderer draws it: the scene pass into the scene target,
// then the overlay pass that copies it and draws a texture.
void DrawFrame(platform::GpuBackend& gpu, platform::TextureHandle scene,
               platform::TextureHandle picture) {
    const platform::Vertex q[4] = {{0, 0, 0, 0xFFFFFFFFu, 0, 0},
                                   {0, 64, 0, 0xFFFFFFFFu, 0, 1},
                                   {64, 64, 0, 0xFFFFFFFFu, 1, 1},
                                   {64, 0, 0, 0xFFFFFFFFu, 1, 0}};
    ASSERT_TRUE(gpu.BeginPass(platform::Target::Scene, scene, 0xFF000000u));
    gpu.DrawQuad(q, picture, true);
    gpu.EndPass();
    ASSERT_TRUE(gpu.BeginPass(platform::Target::BackBuffer, scene, 0xFF000000u));
    gpu.DrawQuad(q, scene, true);
    gpu.DrawQuad(q, picture, true);
    gpu.EndPass();
    gpu.Present();
}

TEST(OpenGlBackend, WindowedSizeChangesLeaveNothingBehindOnTheGpu) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    auto window = platform::MakeSdlWindow();
    ASSERT_TRUE(window->SetMode(1024, 768, false));
    platform::TextureStore store;
    auto gpu = platform::MakeOpenGlBackend();
    ASSERT_TRUE(gpu->Init(&store, window.get(), 1024, 768));
    const platform::TextureHandle scene = store.CreateRenderTarget(1024, 768);
    const platform::TextureHandle picture =
        store.Create(8, 8, std::vector<uint32_t>(64, 0xFFFF0000u), false);
    DrawFrame(*gpu, scene, picture);

    // The renderer's order: the window takes the new size, then the device is
    // reset for it. Whether the context survives is the window system's choice;
    // either way the objects alive afterwards are those of one frame.
    const struct {
        int w, h;
    } sizes[] = {{1280, 1024}, {1024, 768}, {1280, 1024}, {1024, 768}};
    LiveObjects first;
    for (size_t i = 0; i < std::size(sizes); ++i) {
        ASSERT_TRUE(window->SetMode(sizes[i].w, sizes[i].h, false));
        store.ResizeRenderTarget(scene, sizes[i].w, sizes[i].h);
        gpu->Reset(sizes[i].w, sizes[i].h);
        DrawFrame(*gpu, scene, picture);
        const LiveObjects now = CountLive();
        EXPECT_GT(now.textures, 0);
        if (i == 0) first = now;
        else EXPECT_EQ(now, first) << "after size change " << i;
    }
}

}  // namespace

namespace {

// Ending the back buffer's pass leaves its drawing to the present: a software
// driver draws when flushed, and the loading pass ends that pass while it
// holds the loader lock.
TEST(OpenGlBackend, EndingTheBackBufferPassLeavesTheDrawingToThePresent) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    auto window = platform::MakeSdlWindow();
    ASSERT_TRUE(window->SetMode(1024, 768, false));
    platform::TextureStore store;
    auto gpu = platform::MakeOpenGlBackend();
    ASSERT_TRUE(gpu->Init(&store, window.get(), 1024, 768));
    const platform::TextureHandle scene = store.CreateRenderTarget(1024, 768);
    const platform::TextureHandle picture =
        store.Create(8, 8, std::vector<uint32_t>(64, 0xFFFF0000u), false);
    const platform::Vertex q[4] = {{0, 0, 0, 0xFFFFFFFFu, 0, 0},
                                   {0, 64, 0, 0xFFFFFFFFu, 0, 1},
                                   {64, 64, 0, 0xFFFFFFFFu, 1, 1},
                                   {64, 0, 0, 0xFFFFFFFFu, 1, 0}};
    ASSERT_TRUE(gpu->BeginPass(platform::Target::BackBuffer, scene, 0xFF000000u));
    gpu->DrawQuad(q, picture, true);
    gFlushes = 0;
    gpu->EndPass();
    EXPECT_EQ(gFlushes, 0);
    // The present still shows the drawing.
    gpu->SetCaptureOnPresent(true);
    gpu->Present();
    int w = 0, h = 0;
    const std::vector<uint32_t> shown = gpu->ReadBackBuffer(&w, &h);
    EXPECT_GT(std::count(shown.begin(), shown.end(), 0xFFFF0000u), 0);
}

}  // namespace
