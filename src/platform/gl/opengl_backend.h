#pragma once
// The GPU backend on OpenGL (compatibility profile) through the SDL window's
// context. Used from the main thread only: textures live in the texture store
// as CPU pixels and are uploaded when they are next bound.
//
// opengl_backend.cpp holds the passes and the draw calls; opengl_state_cache.cpp
// the context's objects (scene target, texture copies) and the states as last
// handed to OpenGL.
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gpu_backend.h"

namespace platform {

// The framebuffer object entry points, core or extension.
struct FboApi {
    PFNGLGENFRAMEBUFFERSPROC gen = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC del = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bind = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DPROC texture2D = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC check = nullptr;

    bool Load();
    static void* Proc(const char* a, const char* b);
};

class OpenGlBackend : public GpuBackend {
public:
    bool Init(TextureStore* store, Window* window, int w, int h) override;
    DeviceStatus TestDevice() override { return DeviceStatus::Ok; }
    void Reset(int w, int h) override;
    int MaxAnisotropy() const override { return maxAniso_; }
    std::string DriverName() const override { return driver_.empty() ? "OpenGL" : driver_; }
    std::string Description() const override { return description_; }

    bool BeginPass(Target target, TextureHandle scene, uint32_t clear) override;
    void EndPass() override;
    void Present() override;

    // States are only recorded here (the loader thread may choose a blend
    // preset); they reach OpenGL before the next draw, on the main thread.
    void SetView(const View& view) override;
    void SetBlend(const BlendState& st) override;
    void SetFilter(Filter f) override { filter_ = f; }

    // Each quad is its own draw as far as the renderer can tell: quads are
    // drawn in call order, each with the states and texture content in force
    // at its call. Consecutive quads that share all of them are handed to
    // OpenGL together.
    void DrawQuad(const Vertex c[4], TextureHandle texture, bool both) override;
    void DrawLine(const Vertex ends[2]) override;
    void DrawPoints(const PointVertex* p, int count, TextureHandle texture, float px) override;

    std::vector<uint32_t> ReadBackBuffer(int* w, int* h) override;
    void SetCaptureOnPresent(bool on) override { capture_ = on; }

private:
    struct GpuTexture {
        GLuint name = 0;
        unsigned version = 0;
        int filterKey = -1;
        int wrapKey = -1;
        bool opaque = false;  // every texel of the uploaded content is opaque
    };

    struct BatchVertex {
        GLfloat x, y, u, v;
        GLubyte rgba[4];
    };

    // --- Passes and draw calls (opengl_backend.cpp) ------------------------
    // The target of the pass is about to change: it no longer holds only
    // its clear colour.
    void Drawing();
    // Whether a quad would only paint the back buffer's clear colour over a
    // back buffer that holds nothing else: the scene copy of a scene pass that
    // drew nothing, under an opaque clear colour. Such a quad changes no pixel.
    bool RedrawsTheClearColour(const Vertex c[4], TextureHandle texture) const;
    // Whether the quad is an upright rectangle whose corners lie on whole
    // pixels and whose texels match its pixels one to one, edges on edges.
    bool TexelForPixel(const Vertex c[4], TextureHandle texture) const;
    void DrawBatch();
    std::vector<uint32_t> ReadCurrent(GLenum buffer, int* w, int* h);

    // --- Objects and states (opengl_state_cache.cpp) -----------------------
    // Clamps the axes a quad does not repeat (see texture_wrap.h); the
    // texture is bound.
    void SetWrap(TextureHandle h, int key);
    bool Rebuild();
    bool MakeSceneTarget();
    void ApplyStates();
    // Whether the texture bound for the batch still shows what a new quad
    // would: same content version and filtering.
    bool UpToDate(TextureHandle h);
    void Flush();
    // Whether every texel of the texture bound for the draw is opaque; no
    // texture is opaque too (the vertex colour alone is drawn).
    bool BoundOpaque(TextureHandle h) const;
    void Blending(bool on);
    // Pixels of alpha 0 would leave the target as it is: the alpha test
    // drops them, and a software renderer skips blending and writing
    // wherever a whole block of them comes up (the clear margins of pieces).
    void ClearPixelsSkipped(bool on);
    void ApplyBlend();
    void ApplyView();
    int FilterKey(bool mip) const { return static_cast<int>(drawFilter_) * 2 + (mip ? 1 : 0); }
    // Point: nearest texel. Linear: a draw at the texture's size or larger,
    // which never reaches the smaller mip levels, so they are not consulted.
    // Anisotropic: a draw that shrinks the texture: the mip levels, and
    // anisotropy where the driver has it.
    void SetFilterParams(bool mip);
    void Texturing(bool on);
    void Bind(TextureHandle h);

    TextureStore* store_ = nullptr;
    Window* window_ = nullptr;
    FboApi fbo_;
    GLuint fbo = 0;
    GLuint sceneTex_ = 0;
    int sceneFilterKey_ = -1;
    TextureHandle sceneHandle_ = 0;
    unsigned generation_ = 0;
    bool ready_ = false;
    bool inPass_ = false;
    bool texturing_ = false;
    bool anisoExt_ = false;
    bool capture_ = false;
    bool blendDirty_ = true;
    bool blendOn_ = false;  // GL_BLEND as last set
    // Whether the scene target / the back buffer of the open pass hold
    // nothing but the colour they were last cleared to, and that colour.
    bool sceneOnlyClear_ = false;
    uint32_t sceneClear_ = 0;
    bool backOnlyClear_ = false;
    uint32_t backClear_ = 0;
    bool batchBound_ = false;
    TextureHandle batchTex_ = 0;
    int batchWrap_ = -1;
    std::vector<BatchVertex> batch_;
    bool viewDirty_ = true;
    int maxAniso_ = 1;
    int backW_ = 0, backH_ = 0;
    int lastW_ = 0, lastH_ = 0;
    GLuint boundName_ = 0;
    Target target_ = Target::BackBuffer;
    BlendState blend_;
    Filter filter_ = Filter::Point;
    Filter drawFilter_ = Filter::Point;  // what the draw at hand samples with
    View view_;
    std::string driver_, description_;
    std::unordered_map<TextureHandle, GpuTexture> textures_;
    std::vector<uint32_t> lastFrame_;
};

}  // namespace platform
