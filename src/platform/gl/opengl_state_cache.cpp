// The OpenGL backend's objects and states: the context's scene target and
// texture copies (uploaded when bound), and the blend, filter, wrap, view and
// texturing states as last handed to OpenGL, sent again only when they change.
#include "platform/gl/opengl_backend.h"

#include <SDL/SDL.h>

#include <cstdio>
#include <cstring>

#include "platform/gl/opaque_draw.h"
#include "platform/gl/texture_wrap.h"
#include "platform/window.h"

namespace platform {

namespace {

// A value outside the switch falls back to GL_ONE.
GLenum Factor(BlendFactor f) {
    switch (f) {
        case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
        case BlendFactor::InvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::One: return GL_ONE;
    }
    return GL_ONE;
}

}  // namespace

// Each entry point is tried by its core name, then its EXT name; framebuffer objects count as
// present only when all five are found.
bool FboApi::Load() {
    gen = reinterpret_cast<PFNGLGENFRAMEBUFFERSPROC>(Proc("glGenFramebuffers", "glGenFramebuffersEXT"));
    del = reinterpret_cast<PFNGLDELETEFRAMEBUFFERSPROC>(Proc("glDeleteFramebuffers", "glDeleteFramebuffersEXT"));
    bind = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(Proc("glBindFramebuffer", "glBindFramebufferEXT"));
    texture2D = reinterpret_cast<PFNGLFRAMEBUFFERTEXTURE2DPROC>(
        Proc("glFramebufferTexture2D", "glFramebufferTexture2DEXT"));
    check = reinterpret_cast<PFNGLCHECKFRAMEBUFFERSTATUSPROC>(
        Proc("glCheckFramebufferStatus", "glCheckFramebufferStatusEXT"));
    return gen && del && bind && texture2D && check;
}

void* FboApi::Proc(const char* a, const char* b) {
    void* p = SDL_GL_GetProcAddress(a);
    return p ? p : SDL_GL_GetProcAddress(b);
}

// Size, store and window are kept before the open-window check, so Init sets them even when it
// fails.
bool OpenGlBackend::Init(TextureStore* store, Window* window, int w, int h) {
    store_ = store;
    window_ = window;
    backW_ = w;
    backH_ = h;
    if (!window_ || !window_->IsOpen()) return false;
    return Rebuild();
}

void OpenGlBackend::Reset(int w, int h) {
    // Batched quads are dropped without drawing, and the next quad starts a new batch.
    batch_.clear();
    batchBound_ = false;
    backW_ = w;
    backH_ = h;
    // Without a working build only the new size is kept.
    if (!ready_) return;
    if (window_->ContextGeneration() != generation_) {
        Rebuild();
        return;
    }
    // Same context: the texture copies still hold what they did; only the
    // scene target is made again at the new size.
    MakeSceneTarget();
    // Sending the fixed states again also resets the blend state and texturing_.
    ApplyStates();
}

void OpenGlBackend::SetView(const View& view) {
    // viewDirty_ makes the next DrawQuad, DrawLine or DrawPoints draw the batch under the old view
    // before ApplyView.
    view_ = view;
    viewDirty_ = true;
}

void OpenGlBackend::SetBlend(const BlendState& st) {
    blend_ = st;
    blendDirty_ = true;
}

void OpenGlBackend::SetWrap(TextureHandle h, int key) {
    // Handle 0 has no texture, and the scene texture keeps its clamped edges; bit 1 of the key
    // repeats u, bit 2 repeats v, so key 1 repeats u and clamps v.
    if (h == 0 || h == sceneHandle_) return;
    auto it = textures_.find(h);
    if (it == textures_.end() || it->second.name == 0 || it->second.wrapKey == key) return;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, (key & 1) ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, (key & 2) ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    it->second.wrapKey = key;
}

bool OpenGlBackend::Rebuild() {
    // A new context: what the old one held went with it. Deleting the old
    // names is harmless (nothing has been made in the new one yet, and
    // names it does not know are passed over) and frees them should the
    // window have kept the old context after all.
    batch_.clear();
    batchBound_ = false;
    for (auto& kv : textures_) glDeleteTextures(1, &kv.second.name);
    textures_.clear();
    if (fbo && fbo_.del) fbo_.del(1, &fbo);
    if (sceneTex_) glDeleteTextures(1, &sceneTex_);
    fbo = 0;
    sceneTex_ = 0;
    // After a failure ready_ stays false, and BeginPass and Reset return before calling Rebuild
    // again.
    generation_ = window_->ContextGeneration();
    if (!fbo_.Load()) {
        std::fprintf(stderr, "OpenGL: no framebuffer objects\n");
        ready_ = false;
        return false;
    }
    const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const char* v = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
    const char* ver = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // A null version, vendor or renderer string counts as empty.
    driver_ = std::string("OpenGL ") + (ver ? ver : "");
    description_ = std::string(v ? v : "") + " " + (r ? r : "");
    const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    maxAniso_ = 1;
    // Anisotropy is offered only when the extension is listed; the driver's maximum is truncated,
    // so 16.0 gives 16.
    if (ext && std::strstr(ext, "GL_EXT_texture_filter_anisotropic")) {
        GLfloat m = 1.0f;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &m);
        maxAniso_ = static_cast<int>(m);
        anisoExt_ = true;
    }
    // Without a complete scene target no pass can begin; the fixed states are set either way.
    ready_ = MakeSceneTarget();
    ApplyStates();
    return ready_;
}

bool OpenGlBackend::MakeSceneTarget() {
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
    // At least 1×1 even for a zero size; no initial pixels are given.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, backW_ > 0 ? backW_ : 1, backH_ > 0 ? backH_ : 1,
                 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    // -1 makes Bind set the filter at its first use.
    sceneFilterKey_ = -1;
    sceneOnlyClear_ = false;  // its first content is undefined
    fbo_.gen(1, &fbo);
    fbo_.bind(GL_FRAMEBUFFER, fbo);
    fbo_.texture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneTex_, 0);
    // Checked while bound; then the default framebuffer and no texture are bound again, and
    // boundName_ is reset to match.
    const bool ok = fbo_.check(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    fbo_.bind(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    boundName_ = 0;
    if (!ok) std::fprintf(stderr, "OpenGL: scene target incomplete\n");
    return ok;
}

void OpenGlBackend::ApplyStates() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_ALPHA_TEST);
    // Only alpha above 0 passes the test; the test itself stays off until ClearPixelsSkipped turns
    // it on.
    glAlphaFunc(GL_GREATER, 0.0f);
    glDisable(GL_TEXTURE_2D);
    texturing_ = false;
    // Rows of 4-byte pixels are multiples of 4 bytes, so this alignment fits both uploads and
    // reads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    ApplyBlend();
}

bool OpenGlBackend::UpToDate(TextureHandle h) {
    // No texture is always current; the scene texture has no content version, so only its filter
    // can be out of date.
    if (h == 0) return true;
    const bool mipKnown = h == sceneHandle_;
    if (mipKnown) return sceneFilterKey_ == FilterKey(false);
    auto it = textures_.find(h);
    // A texture never bound has no copy yet, so it needs a new batch and an upload.
    if (it == textures_.end()) return false;
    bool same = false;
    store_->With(h, [&](const TextureData& d) {
        // A texture the store no longer holds leaves same false.
        same = d.version == it->second.version && it->second.filterKey == FilterKey(d.mipmaps);
    });
    return same;
}

void OpenGlBackend::Flush() {
    if (blendDirty_) ApplyBlend();
    if (viewDirty_) ApplyView();
}

bool OpenGlBackend::BoundOpaque(TextureHandle h) const {
    if (h == 0) return true;
    // The scene texture's pixels are never scanned, so it never counts as opaque.
    if (h == sceneHandle_) return false;
    auto it = textures_.find(h);
    return it != textures_.end() && it->second.name != 0 && it->second.opaque;
}

void OpenGlBackend::Blending(bool on) {
    if (on == blendOn_) return;
    blendOn_ = on;
    if (on)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
    // The alpha test follows GL_BLEND: alpha-0 pixels are dropped only while blending is on and
    // the state leaves the target unchanged under them.
    ClearPixelsSkipped(on && ClearSourceKeepsTarget(blend_));
}

void OpenGlBackend::ClearPixelsSkipped(bool on) {
    if (on)
        glEnable(GL_ALPHA_TEST);
    else
        glDisable(GL_ALPHA_TEST);
}

void OpenGlBackend::ApplyBlend() {
    blendDirty_ = false;
    // blendOn_ returns to the state's own blending; DrawQuad may switch it off again for opaque
    // quads.
    blendOn_ = blend_.alphaBlend;
    if (blend_.alphaBlend)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
    ClearPixelsSkipped(ClearSourceKeepsTarget(blend_));
    glBlendFunc(Factor(blend_.src), Factor(blend_.dst));
    // Add gives GL_ADD; any other operation gives GL_MODULATE.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE,
              blend_.colorOp == ColorOp::Add ? GL_ADD : GL_MODULATE);
}

void OpenGlBackend::ApplyView() {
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
    // Offset after scale: a point p lands at p·scale + offset, the mapping TexelForPixel computes.
    glTranslatef(view_.offsetX, view_.offsetY, 0.0f);
    glScalef(view_.scale, view_.scale, 1.0f);
}

void OpenGlBackend::SetFilterParams(bool mip) {
    GLint mag = GL_NEAREST, min = GL_NEAREST;
    if (drawFilter_ != Filter::Point) {
        mag = GL_LINEAR;
        // Anisotropic on a texture without mipmaps gets plain GL_LINEAR.
        min = mip && drawFilter_ == Filter::Anisotropic ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    // The parameter stays with the texture object, so filters other than Anisotropic set it back
    // to 1.
    if (anisoExt_)
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                        drawFilter_ == Filter::Anisotropic ? static_cast<float>(maxAniso_) : 1.0f);
}

void OpenGlBackend::Texturing(bool on) {
    if (on == texturing_) return;
    texturing_ = on;
    if (on)
        glEnable(GL_TEXTURE_2D);
    else
        glDisable(GL_TEXTURE_2D);
}

void OpenGlBackend::Bind(TextureHandle h) {
    if (h == 0) {
        Texturing(false);
        return;
    }
    // The scene target has no CPU pixels: it is only bound and given its filter.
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
    // operator[] makes an empty entry for a handle met here first; it is erased below if the store
    // does not know it.
    GpuTexture& t = textures_[h];
    bool mip = false;
    const bool known = store_->With(h, [&](const TextureData& d) {
        mip = d.mipmaps;
        // A render target is not uploaded here; while it has no GL name it draws untextured below.
        if (d.renderTarget) return;
        if (t.name == 0) glGenTextures(1, &t.name);
        // A new content version uploads the whole image again, resets wrap to repeat on both axes,
        // forces the filter to be set again and recomputes opacity from the new pixels.
        if (t.version != d.version) {
            glBindTexture(GL_TEXTURE_2D, t.name);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
            t.wrapKey = TextureWrap{}.Key();
            // Set before the upload so the driver builds the mip levels from it.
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
    // The key pairs the draw filter with whether mips exist, so a texture drawn in turn with two
    // filters has its parameters set at each change.
    const int key = FilterKey(mip);
    if (key != t.filterKey) {
        SetFilterParams(mip);
        t.filterKey = key;
    }
}

}  // namespace platform
