// The GPU backend on OpenGL (compatibility profile) through the SDL window's
// context. Used from the main thread only: textures live in the texture store
// as CPU pixels and are uploaded when they are next bound.
#include <SDL/SDL.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "platform/gpu_backend.h"
#include "platform/opaque_draw.h"
#include "platform/texture_wrap.h"
#include "platform/window.h"

namespace platform {

namespace {

struct FboApi {
    PFNGLGENFRAMEBUFFERSPROC gen = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC del = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bind = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DPROC texture2D = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC check = nullptr;

    bool Load() {
        gen = reinterpret_cast<PFNGLGENFRAMEBUFFERSPROC>(Proc("glGenFramebuffers", "glGenFramebuffersEXT"));
        del = reinterpret_cast<PFNGLDELETEFRAMEBUFFERSPROC>(Proc("glDeleteFramebuffers", "glDeleteFramebuffersEXT"));
        bind = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(Proc("glBindFramebuffer", "glBindFramebufferEXT"));
        texture2D = reinterpret_cast<PFNGLFRAMEBUFFERTEXTURE2DPROC>(
            Proc("glFramebufferTexture2D", "glFramebufferTexture2DEXT"));
        check = reinterpret_cast<PFNGLCHECKFRAMEBUFFERSTATUSPROC>(
            Proc("glCheckFramebufferStatus", "glCheckFramebufferStatusEXT"));
        return gen && del && bind && texture2D && check;
    }
    static void* Proc(const char* a, const char* b) {
        void* p = SDL_GL_GetProcAddress(a);
        return p ? p : SDL_GL_GetProcAddress(b);
    }
};

GLenum Factor(BlendFactor f) {
    switch (f) {
        case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
        case BlendFactor::InvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::One: return GL_ONE;
    }
    return GL_ONE;
}

void Colour(uint32_t argb) {
    glColor4ub(static_cast<GLubyte>(argb >> 16), static_cast<GLubyte>(argb >> 8),
               static_cast<GLubyte>(argb), static_cast<GLubyte>(argb >> 24));
}

class OpenGlBackend : public GpuBackend {
public:
    bool Init(TextureStore* store, Window* window, int w, int h) override {
        store_ = store;
        window_ = window;
        backW_ = w;
        backH_ = h;
        if (!window_ || !window_->IsOpen()) return false;
        return Rebuild();
    }

    DeviceStatus TestDevice() override { return DeviceStatus::Ok; }

    void Reset(int w, int h) override {
        batch_.clear();
        batchBound_ = false;
        backW_ = w;
        backH_ = h;
        if (!ready_) return;
        if (window_->ContextGeneration() != generation_) {
            Rebuild();
            return;
        }
        // Same context: drop every GPU copy and the scene target, then make
        // them again at the new size.
        for (auto& kv : textures_) glDeleteTextures(1, &kv.second.name);
        textures_.clear();
        MakeSceneTarget();
        ApplyStates();
    }

    int MaxAnisotropy() const override { return maxAniso_; }
    std::string DriverName() const override { return driver_.empty() ? "OpenGL" : driver_; }
    std::string Description() const override { return description_; }

    bool BeginPass(Target target, TextureHandle scene, uint32_t clear) override {
        if (!ready_) return false;
        if (window_->ContextGeneration() != generation_ && !Rebuild()) return false;
        sceneHandle_ = scene;
        for (TextureHandle h : store_->TakeFreed()) {
            auto it = textures_.find(h);
            if (it != textures_.end()) {
                glDeleteTextures(1, &it->second.name);
                textures_.erase(it);
            }
        }
        target_ = target;
        if (target == Target::Scene) {
            fbo_.bind(GL_FRAMEBUFFER, fbo);
        } else {
            fbo_.bind(GL_FRAMEBUFFER, 0);
            glDrawBuffer(GL_BACK);
        }
        glViewport(0, 0, backW_, backH_);
        // A scene target that still holds nothing but this clear colour (the
        // previous scene pass drew nothing) needs no clearing again.
        const bool alreadyClear = target == Target::Scene && sceneOnlyClear_ && sceneClear_ == clear;
        if (!alreadyClear) {
            glClearColor(((clear >> 16) & 0xFF) / 255.0f, ((clear >> 8) & 0xFF) / 255.0f,
                         (clear & 0xFF) / 255.0f, ((clear >> 24) & 0xFF) / 255.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        if (target == Target::Scene) {
            sceneOnlyClear_ = true;
            sceneClear_ = clear;
        } else {
            backOnlyClear_ = true;
            backClear_ = clear;
        }
        inPass_ = true;
        ApplyView();
        return true;
    }

    void EndPass() override {
        DrawBatch();
        inPass_ = false;
        // The scene is handed over now; the back buffer's drawing goes with
        // the present, so that ending the pass does not wait for it (a
        // software driver draws when flushed, and the loading pass ends its
        // pass under the loader lock).
        if (target_ == Target::Scene) {
            fbo_.bind(GL_FRAMEBUFFER, 0);
            glFlush();
        }
    }

    void Present() override {
        if (!ready_) return;
        if (capture_) lastFrame_ = ReadCurrent(GL_BACK, &lastW_, &lastH_);
        window_->SwapBuffers();
    }

    // States are only recorded here (the loader thread may choose a blend
    // preset); they reach OpenGL before the next draw, on the main thread.
    void SetView(const View& view) override {
        view_ = view;
        viewDirty_ = true;
    }

    void SetBlend(const BlendState& st) override {
        blend_ = st;
        blendDirty_ = true;
    }

    void SetFilter(Filter f) override { filter_ = f; }

    // Each quad is its own draw as far as the renderer can tell: quads are
    // drawn in call order, each with the states and texture content in force
    // at its call. Consecutive quads that share all of them are handed to
    // OpenGL together.
    void DrawQuad(const Vertex c[4], TextureHandle texture, bool both) override {
        if (!inPass_) return;
        if (RedrawsTheClearColour(c, texture)) return;
        Drawing();
        if (blendDirty_ || viewDirty_) {
            DrawBatch();
            Flush();
        }
        float us[4], vs[4];
        for (int i = 0; i < 4; ++i) {
            us[i] = c[i].u;
            vs[i] = c[i].v;
        }
        // Linear filtering of a quad that lays its texels 1:1 on whole pixels
        // samples texel centres only: the nearest texel is the same picture
        // for a quarter of the reads.
        drawFilter_ = filter_ == Filter::Linear && TexelForPixel(c, texture) ? Filter::Point : filter_;
        const int wrapKey = WrapForCoordinates(us, vs).Key();
        if (!batchBound_ || texture != batchTex_ || !UpToDate(texture) || wrapKey != batchWrap_) {
            DrawBatch();
            Bind(texture);
            SetWrap(texture, wrapKey);
            batchTex_ = texture;
            batchWrap_ = wrapKey;
            batchBound_ = true;
        }
        // An opaque image in ordinary transparency comes out as it is: drawn
        // without blending, a software renderer neither reads the target nor
        // keeps what the image covers. The texture as bound decides.
        const bool blend = blend_.alphaBlend && !(BlendKeepsOpaqueSource(blend_, c, both ? 4 : 3) && BoundOpaque(texture));
        if (blend != blendOn_) {
            DrawBatch();  // what was batched keeps its blending
            Blending(blend);
            batchBound_ = true;  // the texture stays bound
        }
        static const int kOrder[6] = {0, 2, 1, 0, 3, 2};
        for (int i = 0; i < (both ? 6 : 3); ++i) {
            const Vertex& v = c[kOrder[i]];
            BatchVertex b;
            b.x = v.x;
            b.y = v.y;
            b.u = v.u;
            b.v = v.v;
            b.rgba[0] = static_cast<GLubyte>(v.color >> 16);
            b.rgba[1] = static_cast<GLubyte>(v.color >> 8);
            b.rgba[2] = static_cast<GLubyte>(v.color);
            b.rgba[3] = static_cast<GLubyte>(v.color >> 24);
            batch_.push_back(b);
        }
    }

    void DrawLine(const Vertex ends[2]) override {
        if (!inPass_) return;
        Drawing();
        DrawBatch();
        Flush();
        Blending(blend_.alphaBlend);
        Bind(0);
        glBegin(GL_LINES);
        for (int i = 0; i < 2; ++i) {
            Colour(ends[i].color);
            glVertex2f(ends[i].x, ends[i].y);
        }
        glEnd();
    }

    void DrawPoints(const PointVertex* p, int count, TextureHandle texture, float px) override {
        if (!inPass_ || count <= 0) return;
        Drawing();
        DrawBatch();
        Flush();
        Blending(blend_.alphaBlend);
        drawFilter_ = filter_;
        Bind(texture);
        if (blend_.pointSprites) {
            glEnable(GL_POINT_SPRITE);
            glTexEnvi(GL_POINT_SPRITE, GL_COORD_REPLACE, GL_TRUE);
        }
        glPointSize(px > 1.0f ? px : 1.0f);
        glBegin(GL_POINTS);
        for (int i = 0; i < count; ++i) {
            Colour(p[i].color);
            glVertex2f(p[i].x, p[i].y);
        }
        glEnd();
        if (blend_.pointSprites) glDisable(GL_POINT_SPRITE);
    }

    std::vector<uint32_t> ReadBackBuffer(int* w, int* h) override {
        DrawBatch();
        if (capture_ && !lastFrame_.empty() && !inPass_) {
            if (w) *w = lastW_;
            if (h) *h = lastH_;
            return lastFrame_;
        }
        if (!ready_) {
            if (w) *w = 0;
            if (h) *h = 0;
            return {};
        }
        return ReadCurrent(GL_BACK, w, h);
    }

    void SetCaptureOnPresent(bool on) override { capture_ = on; }

private:
    struct GpuTexture {
        GLuint name = 0;
        unsigned version = 0;
        int filterKey = -1;
        int wrapKey = -1;
        bool opaque = false;  // every texel of the uploaded content is opaque
    };

    // The target of the pass is about to change: it no longer holds only
    // its clear colour.
    void Drawing() {
        if (target_ == Target::Scene)
            sceneOnlyClear_ = false;
        else
            backOnlyClear_ = false;
    }

    // Whether a quad would only paint the back buffer's clear colour over a
    // back buffer that holds nothing else: the scene copy of a scene pass that
    // drew nothing, under an opaque clear colour. Such a quad changes no pixel.
    bool RedrawsTheClearColour(const Vertex c[4], TextureHandle texture) const {
        if (target_ != Target::BackBuffer || !backOnlyClear_ || texture == 0 || texture != sceneHandle_)
            return false;
        if (!sceneOnlyClear_ || sceneClear_ != backClear_ || (backClear_ >> 24) != 0xFF) return false;
        if (blend_.colorOp != ColorOp::Modulate) return false;
        if (blend_.alphaBlend && (blend_.src != BlendFactor::SrcAlpha || blend_.dst != BlendFactor::InvSrcAlpha))
            return false;
        for (int i = 0; i < 4; ++i)
            if (c[i].color != 0xFFFFFFFFu) return false;
        return true;
    }

    // Whether the quad is an upright rectangle whose corners lie on whole
    // pixels and whose texels match its pixels one to one, edges on edges.
    bool TexelForPixel(const Vertex c[4], TextureHandle texture) const {
        if (texture == 0) return false;
        if (c[0].x != c[1].x || c[2].x != c[3].x || c[0].y != c[3].y || c[1].y != c[2].y) return false;
        if (c[0].u != c[1].u || c[2].u != c[3].u || c[0].v != c[3].v || c[1].v != c[2].v) return false;
        int tw = 0, th = 0;
        if (texture == sceneHandle_) {
            tw = backW_;
            th = backH_;
        } else if (!store_->With(texture, [&](const TextureData& d) {
                       tw = d.width;
                       th = d.height;
                   })) {
            return false;
        }
        auto whole = [](double v) { return v == std::floor(v); };
        const double x0 = static_cast<double>(c[0].x) * view_.scale + view_.offsetX;
        const double x1 = static_cast<double>(c[2].x) * view_.scale + view_.offsetX;
        const double y0 = static_cast<double>(c[0].y) * view_.scale + view_.offsetY;
        const double y1 = static_cast<double>(c[2].y) * view_.scale + view_.offsetY;
        const double u0 = static_cast<double>(c[0].u) * tw, u1 = static_cast<double>(c[2].u) * tw;
        const double v0 = static_cast<double>(c[0].v) * th, v1 = static_cast<double>(c[2].v) * th;
        return whole(x0) && whole(x1) && whole(y0) && whole(y1) && whole(u0) && whole(v0) &&
               std::fabs(u1 - u0) == std::fabs(x1 - x0) && std::fabs(v1 - v0) == std::fabs(y1 - y0) &&
               x1 != x0 && y1 != y0;
    }

    // Clamps the axes a quad does not repeat (see texture_wrap.h); the
    // texture is bound.
    void SetWrap(TextureHandle h, int key) {
        if (h == 0 || h == sceneHandle_) return;
        auto it = textures_.find(h);
        if (it == textures_.end() || it->second.name == 0 || it->second.wrapKey == key) return;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, (key & 1) ? GL_REPEAT : GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, (key & 2) ? GL_REPEAT : GL_CLAMP_TO_EDGE);
        it->second.wrapKey = key;
    }

    bool Rebuild() {
        // A new mode. The window system may have kept the context (X keeps
        // it when only the size changes): delete what it may still hold. In a
        // new context nothing has been made yet, and deleting names it does
        // not know does nothing.
        batch_.clear();
        batchBound_ = false;
        for (auto& kv : textures_) glDeleteTextures(1, &kv.second.name);
        textures_.clear();
        if (fbo && fbo_.del) fbo_.del(1, &fbo);
        if (sceneTex_) glDeleteTextures(1, &sceneTex_);
        fbo = 0;
        sceneTex_ = 0;
        generation_ = window_->ContextGeneration();
        if (!fbo_.Load()) {
            std::fprintf(stderr, "OpenGL: no framebuffer objects\n");
            ready_ = false;
            return false;
        }
        const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        const char* v = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
        const char* ver = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        driver_ = std::string("OpenGL ") + (ver ? ver : "");
        description_ = std::string(v ? v : "") + " " + (r ? r : "");
        const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        maxAniso_ = 1;
        if (ext && std::strstr(ext, "GL_EXT_texture_filter_anisotropic")) {
            GLfloat m = 1.0f;
            glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &m);
            maxAniso_ = static_cast<int>(m);
            anisoExt_ = true;
        }
        ready_ = MakeSceneTarget();
        ApplyStates();
        return ready_;
    }

    bool MakeSceneTarget() {
        if (fbo) fbo_.del(1, &fbo);
        if (sceneTex_) glDeleteTextures(1, &sceneTex_);
        fbo = 0;
        sceneTex_ = 0;
        glGenTextures(1, &sceneTex_);
        glBindTexture(GL_TEXTURE_2D, sceneTex_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, backW_ > 0 ? backW_ : 1, backH_ > 0 ? backH_ : 1,
                     0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        sceneFilterKey_ = -1;
        sceneOnlyClear_ = false;  // its first content is undefined
        fbo_.gen(1, &fbo);
        fbo_.bind(GL_FRAMEBUFFER, fbo);
        fbo_.texture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneTex_, 0);
        const bool ok = fbo_.check(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        fbo_.bind(GL_FRAMEBUFFER, 0);
        glBindTexture(GL_TEXTURE_2D, 0);
        boundName_ = 0;
        if (!ok) std::fprintf(stderr, "OpenGL: scene target incomplete\n");
        return ok;
    }

    void ApplyStates() {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        glDisable(GL_CULL_FACE);
        glDisable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, 0.0f);
        glDisable(GL_TEXTURE_2D);
        texturing_ = false;
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        ApplyBlend();
    }

    struct BatchVertex {
        GLfloat x, y, u, v;
        GLubyte rgba[4];
    };

    // Whether the texture bound for the batch still shows what a new quad
    // would: same content version and filtering.
    bool UpToDate(TextureHandle h) {
        if (h == 0) return true;
        const bool mipKnown = h == sceneHandle_;
        if (mipKnown) return sceneFilterKey_ == FilterKey(false);
        auto it = textures_.find(h);
        if (it == textures_.end()) return false;
        bool same = false;
        store_->With(h, [&](const TextureData& d) {
            same = d.version == it->second.version && it->second.filterKey == FilterKey(d.mipmaps);
        });
        return same;
    }

    void DrawBatch() {
        if (batch_.empty()) {
            batchBound_ = false;
            return;
        }
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        const GLsizei stride = sizeof(BatchVertex);
        glVertexPointer(2, GL_FLOAT, stride, &batch_[0].x);
        glTexCoordPointer(2, GL_FLOAT, stride, &batch_[0].u);
        glColorPointer(4, GL_UNSIGNED_BYTE, stride, &batch_[0].rgba[0]);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        batch_.clear();
        batchBound_ = false;
    }

    void Flush() {
        if (blendDirty_) ApplyBlend();
        if (viewDirty_) ApplyView();
    }

    // Whether every texel of the texture bound for the draw is opaque; no
    // texture is opaque too (the vertex colour alone is drawn).
    bool BoundOpaque(TextureHandle h) const {
        if (h == 0) return true;
        if (h == sceneHandle_) return false;
        auto it = textures_.find(h);
        return it != textures_.end() && it->second.name != 0 && it->second.opaque;
    }

    void Blending(bool on) {
        if (on == blendOn_) return;
        blendOn_ = on;
        if (on)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);
        ClearPixelsSkipped(on && ClearSourceKeepsTarget(blend_));
    }

    // Pixels of alpha 0 would leave the target as it is: the alpha test
    // drops them, and a software renderer skips blending and writing
    // wherever a whole block of them comes up (the clear margins of pieces).
    void ClearPixelsSkipped(bool on) {
        if (on)
            glEnable(GL_ALPHA_TEST);
        else
            glDisable(GL_ALPHA_TEST);
    }

    void ApplyBlend() {
        blendDirty_ = false;
        blendOn_ = blend_.alphaBlend;
        if (blend_.alphaBlend)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);
        ClearPixelsSkipped(ClearSourceKeepsTarget(blend_));
        glBlendFunc(Factor(blend_.src), Factor(blend_.dst));
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE,
                  blend_.colorOp == ColorOp::Add ? GL_ADD : GL_MODULATE);
    }

    void ApplyView() {
        viewDirty_ = false;
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The scene target is stored top row first (v = 0 at the top), the
        // back buffer shows row 0 at the top of the window.
        if (target_ == Target::Scene)
            glOrtho(0.0, backW_, 0.0, backH_, -2.0, 2.0);
        else
            glOrtho(0.0, backW_, backH_, 0.0, -2.0, 2.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(view_.offsetX, view_.offsetY, 0.0f);
        glScalef(view_.scale, view_.scale, 1.0f);
    }

    int FilterKey(bool mip) const { return static_cast<int>(drawFilter_) * 2 + (mip ? 1 : 0); }

    // Point: nearest texel. Linear: a draw at the texture's size or larger,
    // which never reaches the smaller mip levels, so they are not consulted.
    // Anisotropic: a draw that shrinks the texture: the mip levels, and
    // anisotropy where the driver has it.
    void SetFilterParams(bool mip) {
        GLint mag = GL_NEAREST, min = GL_NEAREST;
        if (drawFilter_ != Filter::Point) {
            mag = GL_LINEAR;
            min = mip && drawFilter_ == Filter::Anisotropic ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
        if (anisoExt_)
            glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                            drawFilter_ == Filter::Anisotropic ? static_cast<float>(maxAniso_) : 1.0f);
    }

    void Texturing(bool on) {
        if (on == texturing_) return;
        texturing_ = on;
        if (on)
            glEnable(GL_TEXTURE_2D);
        else
            glDisable(GL_TEXTURE_2D);
    }

    void Bind(TextureHandle h) {
        if (h == 0) {
            Texturing(false);
            return;
        }
        if (h == sceneHandle_ && sceneTex_) {
            Texturing(true);
            glBindTexture(GL_TEXTURE_2D, sceneTex_);
            boundName_ = sceneTex_;
            const int key = FilterKey(false);
            if (key != sceneFilterKey_) {
                SetFilterParams(false);
                sceneFilterKey_ = key;
            }
            return;
        }
        GpuTexture& t = textures_[h];
        bool mip = false;
        const bool known = store_->With(h, [&](const TextureData& d) {
            mip = d.mipmaps;
            if (d.renderTarget) return;
            if (t.name == 0) glGenTextures(1, &t.name);
            if (t.version != d.version) {
                glBindTexture(GL_TEXTURE_2D, t.name);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
                t.wrapKey = TextureWrap{}.Key();
                glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, d.mipmaps ? GL_TRUE : GL_FALSE);
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, d.width, d.height, 0, GL_BGRA,
                             GL_UNSIGNED_BYTE, d.pixels.data());
                t.version = d.version;
                t.filterKey = -1;
                t.opaque = AllOpaque(d.pixels.data(), d.pixels.size());
            }
        });
        if (!known || t.name == 0) {
            // A freed or unknown texture draws untextured.
            if (!known) textures_.erase(h);
            Texturing(false);
            return;
        }
        Texturing(true);
        glBindTexture(GL_TEXTURE_2D, t.name);
        boundName_ = t.name;
        const int key = FilterKey(mip);
        if (key != t.filterKey) {
            SetFilterParams(mip);
            t.filterKey = key;
        }
    }

    std::vector<uint32_t> ReadCurrent(GLenum buffer, int* w, int* h) {
        std::vector<uint32_t> rows(static_cast<size_t>(backW_) * backH_);
        fbo_.bind(GL_FRAMEBUFFER, 0);
        glReadBuffer(buffer);
        glReadPixels(0, 0, backW_, backH_, GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
        if (inPass_ && target_ == Target::Scene) fbo_.bind(GL_FRAMEBUFFER, fbo);
        // GL gives the bottom row first.
        std::vector<uint32_t> out(rows.size());
        for (int y = 0; y < backH_; ++y)
            std::memcpy(&out[static_cast<size_t>(y) * backW_],
                        &rows[static_cast<size_t>(backH_ - 1 - y) * backW_],
                        sizeof(uint32_t) * backW_);
        if (w) *w = backW_;
        if (h) *h = backH_;
        return out;
    }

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

}  // namespace

std::unique_ptr<GpuBackend> MakeOpenGlBackend() { return std::make_unique<OpenGlBackend>(); }

}  // namespace platform
