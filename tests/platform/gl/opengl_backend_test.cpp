// The OpenGL backend on the real SDL window (the test script runs these under
// Xvfb): what it leaves on the GPU across video-mode changes, and the
// blending shortcuts (opaque images unblended, clear pixels skipped) giving
// the same pixels.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL/SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <ostream>
#include <vector>

#include "platform/gpu_backend.h"
#include "platform/texture_store.h"
#include "platform/window.h"

// The backend's glFlush calls and texture uploads (glTexImage2D with pixels:
// the scene target's storage comes without) are counted here, then passed on
// to the driver.
namespace {
int gFlushes = 0;
int gUploads = 0;
}  // namespace

extern "C" void glFlush(void) {
    ++gFlushes;
    static const auto real = reinterpret_cast<void (*)()>(dlsym(RTLD_NEXT, "glFlush"));
    if (real) real();
}

extern "C" void glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width,
                             GLsizei height, GLint border, GLenum format, GLenum type,
                             const GLvoid* pixels) {
    if (pixels) ++gUploads;
    using TexImage2D = void (*)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum,
                                const GLvoid*);
    static const auto real = reinterpret_cast<TexImage2D>(dlsym(RTLD_NEXT, "glTexImage2D"));
    if (real) real(target, level, internalFormat, width, height, border, format, type, pixels);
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
const platform::Vertex kQuad[4] = {{0, 0, 0, 0xFFFFFFFFu, 0, 0},
                                   {0, 64, 0, 0xFFFFFFFFu, 0, 1},
                                   {64, 64, 0, 0xFFFFFFFFu, 1, 1},
                                   {64, 0, 0, 0xFFFFFFFFu, 1, 0}};

void DrawFrame(platform::GpuBackend& gpu, platform::TextureHandle scene,
               platform::TextureHandle picture) {
    ASSERT_TRUE(gpu.BeginPass(platform::Target::Scene, scene, 0xFF000000u));
    gpu.DrawQuad(kQuad, picture, true);
    gpu.EndPass();
    ASSERT_TRUE(gpu.BeginPass(platform::Target::BackBuffer, scene, 0xFF000000u));
    gpu.DrawQuad(kQuad, scene, true);
    gpu.DrawQuad(kQuad, picture, true);
    gpu.EndPass();
    gpu.Present();
}

// The real window at 1024x768 with the backend on it and a scene target.
class OpenGlBackend : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        window = platform::MakeSdlWindow();
        ASSERT_TRUE(window->SetMode(1024, 768, false));
        gpu = platform::MakeOpenGlBackend();
        ASSERT_TRUE(gpu->Init(&store, window.get(), 1024, 768));
        scene = store.CreateRenderTarget(1024, 768);
    }

    std::unique_ptr<platform::Window> window;
    platform::TextureStore store;
    std::unique_ptr<platform::GpuBackend> gpu;
    platform::TextureHandle scene = 0;
};

TEST_F(OpenGlBackend, WindowedSizeChangesLeaveNothingBehindOnTheGpu) {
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

// A switch of the window's size or form keeps the GL context, and with it
// the textures already uploaded: the window's context generation stays and
// the backend's reset for the new size uploads nothing again. A context made
// anew (SDL makes its window and context anew for other flags) raises the
// generation, and the textures are uploaded to it again. The pictures show
// either way.
TEST_F(OpenGlBackend, ModeSwitchesKeepTheContextAndItsTexturesUnlessANewOneIsMade) {
    const platform::TextureHandle picture =
        store.Create(8, 8, std::vector<uint32_t>(64, 0xFFFF0000u), false);
    gpu->SetCaptureOnPresent(true);
    const auto drawnAndShown = [&](const char* what, int uploads) {
        gUploads = 0;
        DrawFrame(*gpu, scene, picture);
        EXPECT_EQ(gUploads, uploads) << what;
        int w = 0, h = 0;
        const std::vector<uint32_t> shown = gpu->ReadBackBuffer(&w, &h);
        ASSERT_GT(w, 10) << what;
        EXPECT_EQ(shown[static_cast<size_t>(10) * w + 10], 0xFFFF0000u) << what;
    };
    const auto setMode = [&](int w, int h, bool fullScreen) {
        ASSERT_TRUE(window->SetMode(w, h, fullScreen));
        store.ResizeRenderTarget(scene, w, h);
        gpu->Reset(w, h);
    };
    drawnAndShown("the first frame", 1);
    const unsigned generation = window->ContextGeneration();

    const struct {
        const char* what;
        int w, h;
        bool fullScreen;
    } switches[] = {
        {"a larger window", 1280, 1024, false},
        {"full screen", window->DesktopWidth(), window->DesktopHeight(), true},
        {"a window again", 1024, 768, false},
    };
    for (const auto& to : switches) {
        setMode(to.w, to.h, to.fullScreen);
        EXPECT_EQ(window->ContextGeneration(), generation) << to.what;
        drawnAndShown(to.what, 0);
    }

    // SDL's window and context made anew behind the window's back, then again
    // at the window's next mode set, which drops that frame flag.
    ASSERT_NE(SDL_SetVideoMode(1024, 768, 0, SDL_OPENGL | SDL_NOFRAME), nullptr);
    setMode(1280, 1024, false);
    EXPECT_NE(window->ContextGeneration(), generation);
    drawnAndShown("a new context", 1);
}

// A 16x16 picture of opaque colours. With `hole`, one texel that none of the
// draws below samples (they show the picture's top-left quarter) is clear, so
// the picture is no longer opaque while every drawn pixel stays the same.
std::vector<uint32_t> Picture(bool hole) {
    std::vector<uint32_t> px(16 * 16);
    uint32_t seed = 12345u;
    for (uint32_t& p : px) {
        seed = seed * 1664525u + 1013904223u;
        p = 0xFF000000u | (seed >> 8);
    }
    if (hole) px[12 * 16 + 12] = 0x00FFFFFFu;
    return px;
}

// Draws the picture's top-left quarter in ordinary transparency in several
// ways (point, linear and anisotropic filtering; shown at its size, enlarged,
// shrunk, turned, half a quad; tinted) over a translucent backdrop into the
// back buffer of a frame, and reads the frame back. Picture 0: the backdrop
// alone.
std::vector<uint32_t> DrawPictureFrame(platform::GpuBackend& gpu, platform::TextureHandle scene,
                                       platform::TextureHandle picture, const platform::View& view) {
    platform::BlendState transparency;
    transparency.alphaBlend = true;
    transparency.src = platform::BlendFactor::SrcAlpha;
    transparency.dst = platform::BlendFactor::InvSrcAlpha;
    transparency.colorOp = platform::ColorOp::Modulate;
    struct Draw {
        platform::Filter filter;
        float x, y, size, angle;
        uint32_t colour;
        bool both;
    };
    const Draw draws[] = {
        {platform::Filter::Point, 10, 10, 8, 0.0f, 0xFFFFFFFFu, true},
        {platform::Filter::Linear, 30, 10, 8, 0.0f, 0xFFFFFFFFu, true},
        {platform::Filter::Linear, 50, 10, 45, 0.0f, 0xFF80C0FFu, true},
        {platform::Filter::Anisotropic, 110, 10, 5, 0.0f, 0xFFFFFFFFu, true},
        {platform::Filter::Linear, 150, 60, 40, 0.7f, 0xFFFFE0A0u, true},
        {platform::Filter::Linear, 210, 10, 37, 0.0f, 0xFFFFFFFFu, false},
    };
    const uint32_t backdrop = 0x80FF8040u;
    const platform::Vertex back[4] = {{0, 0, 0, backdrop, 0, 0},
                                      {0, 120, 0, 0x40FFFFFFu, 0, 1},
                                      {260, 120, 0, backdrop, 1, 1},
                                      {260, 0, 0, 0xC0000000u, 1, 0}};
    if (!gpu.BeginPass(platform::Target::BackBuffer, scene, 0xFF203040u)) return {};
    gpu.SetView(view);
    gpu.SetBlend(transparency);
    gpu.DrawQuad(back, 0, true);
    for (const Draw& d : draws) {
        if (picture == 0) break;
        gpu.SetFilter(d.filter);
        const float ox[4] = {0, 0, d.size, d.size};
        const float oy[4] = {0, d.size, d.size, 0};
        const float u[4] = {0, 0, 0.5f, 0.5f};
        const float v[4] = {0, 0.5f, 0.5f, 0};
        platform::Vertex q[4];
        for (int i = 0; i < 4; ++i) {
            const float c = std::cos(d.angle), s = std::sin(d.angle);
            q[i] = {d.x + ox[i] * c - oy[i] * s, d.y + ox[i] * s + oy[i] * c, 0, d.colour, u[i], v[i]};
        }
        gpu.DrawQuad(q, picture, d.both);
    }
    gpu.EndPass();
    return gpu.ReadBackBuffer(nullptr, nullptr);
}

int Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += (a[i] & 0xFFFFFFu) != (b[i] & 0xFFFFFFu);
    return n;
}

TEST_F(OpenGlBackend, OpaqueImagesUnblendedAndClearPixelsSkippedGiveTheSamePixels) {
    const platform::TextureHandle opaque = store.Create(16, 16, Picture(false), false);
    const platform::TextureHandle holed = store.Create(16, 16, Picture(true), false);

    const platform::View views[] = {{1.0f, 0.0f, 0.0f}, {1.40625f, 240.0f, 0.0f}};
    for (const platform::View& view : views) {
        SCOPED_TRACE(view.scale);
        // The holed picture is blended as before: the reference pixels.
        const std::vector<uint32_t> blended = DrawPictureFrame(*gpu, scene, holed, view);
        ASSERT_FALSE(blended.empty());
        EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST)) << "clear pixels of a blended image are blended";
        // The backdrop and the pictures cover far more than the quads' corners.
        EXPECT_GT(Differing(blended, std::vector<uint32_t>(blended.size(), 0xFF203040u)), 20000);
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
        const std::vector<uint32_t> drawn = DrawPictureFrame(*gpu, scene, opaque, view);
        EXPECT_FALSE(glIsEnabled(GL_BLEND)) << "the opaque picture was blended";
        EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
        EXPECT_EQ(Differing(drawn, blended), 0);
    }

    // Once a pixel of it turns clear, the picture is blended again.
    uint32_t* px = store.Lock(opaque);
    ASSERT_NE(px, nullptr);
    px[12 * 16 + 12] = 0x00FFFFFFu;
    ASSERT_TRUE(store.Unlock(opaque));
    const std::vector<uint32_t> again = DrawPictureFrame(*gpu, scene, opaque, views[0]);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(Differing(again, DrawPictureFrame(*gpu, scene, holed, views[0])), 0);

    // A picture with nothing but clear pixels, blended (the skipped pixels),
    // leaves the frame as the backdrop alone left it.
    std::vector<uint32_t> clearPixels = Picture(false);
    for (uint32_t& p : clearPixels) p &= 0x00FFFFFFu;
    const platform::TextureHandle clear = store.Create(16, 16, clearPixels, false);
    const std::vector<uint32_t> backdrop = DrawPictureFrame(*gpu, scene, 0, views[1]);
    EXPECT_EQ(Differing(DrawPictureFrame(*gpu, scene, clear, views[1]), backdrop), 0);
}

}  // namespace

namespace {

// Ending the back buffer's pass leaves its drawing to the present: a software
// driver draws when flushed, and the loading pass ends that pass while it
// holds the loader lock. The scene's pass still hands its drawing over when
// it ends, which also shows that the flushes are counted at all.
TEST_F(OpenGlBackend, EndingTheBackBufferPassLeavesTheDrawingToThePresent) {
    const platform::TextureHandle picture =
        store.Create(8, 8, std::vector<uint32_t>(64, 0xFFFF0000u), false);
    ASSERT_TRUE(gpu->BeginPass(platform::Target::Scene, scene, 0xFF000000u));
    gpu->DrawQuad(kQuad, picture, true);
    gFlushes = 0;
    gpu->EndPass();
    EXPECT_EQ(gFlushes, 1) << "the scene's pass";

    ASSERT_TRUE(gpu->BeginPass(platform::Target::BackBuffer, scene, 0xFF000000u));
    gpu->DrawQuad(kQuad, picture, true);
    gFlushes = 0;
    gpu->EndPass();
    EXPECT_EQ(gFlushes, 0) << "the back buffer's pass";
    // The present still shows the drawing.
    gpu->SetCaptureOnPresent(true);
    gpu->Present();
    int w = 0, h = 0;
    const std::vector<uint32_t> shown = gpu->ReadBackBuffer(&w, &h);
    EXPECT_GT(std::count(shown.begin(), shown.end(), 0xFFFF0000u), 0);
}

}  // namespace
