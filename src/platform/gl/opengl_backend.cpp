// The OpenGL backend's passes and draw calls: quads batched while their
// states and texture stay the same, lines, point sprites and reading back
// what was drawn.
#include "platform/gl/opengl_backend.h"

#include <cmath>
#include <cstring>

#include "platform/gl/opaque_draw.h"
#include "platform/gl/texture_wrap.h"
#include "platform/window.h"

namespace platform {

namespace {

// Reorders 0xAARRGGBB into glColor4ub's red, green, blue, alpha; each cast keeps the low byte, so
// 0x80FF0000 gives 255, 0, 0, 128.
void Colour(uint32_t argb) {
    glColor4ub(static_cast<GLubyte>(argb >> 16), static_cast<GLubyte>(argb >> 8),
               static_cast<GLubyte>(argb), static_cast<GLubyte>(argb >> 24));
}

}  // namespace

bool OpenGlBackend::BeginPass(Target target, TextureHandle scene, uint32_t clear) {
    if (!ready_) return false;
    // After the window's context was made anew, textures and the scene target are rebuilt first;
    // if that fails the pass does not begin.
    if (window_->ContextGeneration() != generation_ && !Rebuild()) return false;
    sceneHandle_ = scene;
    // Textures the store freed since the last pass lose their GL copies here, on the thread that
    // owns the context.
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
    // Whether cleared just now or already clear, the target holds only this colour until the first
    // draw calls Drawing().
    if (target == Target::Scene) {
        sceneOnlyClear_ = true;
        sceneClear_ = clear;
    } else {
        backOnlyClear_ = true;
        backClear_ = clear;
    }
    inPass_ = true;
    // ApplyView flips the projection for the scene target, so it runs at every pass start even
    // when the view is unchanged.
    ApplyView();
    return true;
}

void OpenGlBackend::EndPass() {
    // Batched quads are drawn before the pass closes, so none reach a later pass with other
    // states.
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

void OpenGlBackend::Present() {
    if (!ready_) return;
    // The frame is read before the swap, after which the back buffer's content is undefined;
    // ReadBackBuffer hands out this copy.
    if (capture_) lastFrame_ = ReadCurrent(GL_BACK, &lastW_, &lastH_);
    window_->SwapBuffers();
}

void OpenGlBackend::DrawQuad(const Vertex c[4], TextureHandle texture, bool both) {
    if (!inPass_) return;
    // Dropped before Drawing(), so the back buffer still counts as holding only its clear colour.
    if (RedrawsTheClearColour(c, texture)) return;
    Drawing();
    // Quads already batched are drawn under the old blend or view before Flush sends the new ones.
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
    // The wrap parameters belong to the texture, so a quad needing other wrapping than the batch
    // cannot join it.
    const int wrapKey = WrapForCoordinates(us, vs).Key();
    // The pending batch is drawn with what is bound now before the new texture, content version,
    // filter or wrap takes over.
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
    // Triangles 0-2-1 and 0-3-2 share the diagonal 0–2; with both false only corners 0, 2 and 1
    // are added.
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

void OpenGlBackend::DrawLine(const Vertex ends[2]) {
    if (!inPass_) return;
    Drawing();
    // Lines are drawn at once in immediate mode, so the batch goes first to keep call order, then
    // the states are brought up to date.
    DrawBatch();
    Flush();
    Blending(blend_.alphaBlend);
    // Binding handle 0 turns texturing off, so the line takes its vertex colours alone.
    Bind(0);
    glBegin(GL_LINES);
    for (int i = 0; i < 2; ++i) {
        Colour(ends[i].color);
        glVertex2f(ends[i].x, ends[i].y);
    }
    glEnd();
}

void OpenGlBackend::DrawPoints(const PointVertex* p, int count, TextureHandle texture, float px) {
    if (!inPass_ || count <= 0) return;
    Drawing();
    DrawBatch();
    Flush();
    Blending(blend_.alphaBlend);
    // Points use the chosen filter as it is; the 1:1 switch to point sampling made for quads does
    // not apply.
    drawFilter_ = filter_;
    Bind(texture);
    if (blend_.pointSprites) {
        glEnable(GL_POINT_SPRITE);
        glTexEnvi(GL_POINT_SPRITE, GL_COORD_REPLACE, GL_TRUE);
    }
    // Sizes below one pixel are raised to 1.
    glPointSize(px > 1.0f ? px : 1.0f);
    glBegin(GL_POINTS);
    for (int i = 0; i < count; ++i) {
        Colour(p[i].color);
        glVertex2f(p[i].x, p[i].y);
    }
    glEnd();
    if (blend_.pointSprites) glDisable(GL_POINT_SPRITE);
}

std::vector<uint32_t> OpenGlBackend::ReadBackBuffer(int* w, int* h) {
    DrawBatch();
    // Outside a pass the frame captured at the last Present is returned, since after the swap the
    // back buffer no longer holds it.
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

void OpenGlBackend::Drawing() {
    if (target_ == Target::Scene)
        sceneOnlyClear_ = false;
    else
        backOnlyClear_ = false;
}

bool OpenGlBackend::RedrawsTheClearColour(const Vertex c[4], TextureHandle texture) const {
    // Only a copy of the scene texture onto a back buffer untouched since its clear qualifies.
    if (target_ != Target::BackBuffer || !backOnlyClear_ || texture == 0 || texture != sceneHandle_)
        return false;
    // The scene must also hold only its clear colour, the same one, fully opaque: both cleared to
    // 0xFF000000 with nothing drawn paints black over black.
    if (!sceneOnlyClear_ || sceneClear_ != backClear_ || (backClear_ >> 24) != 0xFF) return false;
    if (blend_.colorOp != ColorOp::Modulate) return false;
    if (blend_.alphaBlend && (blend_.src != BlendFactor::SrcAlpha || blend_.dst != BlendFactor::InvSrcAlpha))
        return false;
    for (int i = 0; i < 4; ++i)
        if (c[i].color != 0xFFFFFFFFu) return false;
    return true;
}

bool OpenGlBackend::TexelForPixel(const Vertex c[4], TextureHandle texture) const {
    if (texture == 0) return false;
    // The corners must form an upright rectangle: 0 and 1 share x, 2 and 3 share x, 0 and 3 share
    // y, 1 and 2 share y, and u, v follow the same pattern.
    if (c[0].x != c[1].x || c[2].x != c[3].x || c[0].y != c[3].y || c[1].y != c[2].y) return false;
    if (c[0].u != c[1].u || c[2].u != c[3].u || c[0].v != c[3].v || c[1].v != c[2].v) return false;
    int tw = 0, th = 0;
    // The scene texture has the back buffer's size; a texture the store no longer knows is never
    // taken as 1:1.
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
    // Example: x 10 to 74 at scale 1, offset 0, u 0 to 0.5 on a 128-wide texture: all ends are
    // whole and |64 − 0| equals |74 − 10|, so the axis matches; a zero-size rectangle fails.
    return whole(x0) && whole(x1) && whole(y0) && whole(y1) && whole(u0) && whole(v0) &&
           std::fabs(u1 - u0) == std::fabs(x1 - x0) && std::fabs(v1 - v0) == std::fabs(y1 - y0) &&
           x1 != x0 && y1 != y0;
}

void OpenGlBackend::DrawBatch() {
    // An empty batch still clears batchBound_, so the next quad binds its texture again.
    if (batch_.empty()) {
        batchBound_ = false;
        return;
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    const GLsizei stride = sizeof(BatchVertex);
    // All three arrays point into one interleaved vector, with BatchVertex's size as the stride.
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

std::vector<uint32_t> OpenGlBackend::ReadCurrent(GLenum buffer, int* w, int* h) {
    std::vector<uint32_t> rows(static_cast<size_t>(backW_) * backH_);
    // Reading needs the default framebuffer; during a scene pass the scene target is bound again
    // afterwards.
    fbo_.bind(GL_FRAMEBUFFER, 0);
    glReadBuffer(buffer);
    glReadPixels(0, 0, backW_, backH_, GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
    if (inPass_ && target_ == Target::Scene) fbo_.bind(GL_FRAMEBUFFER, fbo);
    // GL gives the bottom row first.
    std::vector<uint32_t> out(rows.size());
    // Rows are reversed: with height 600, row 0 of the result comes from read row 599.
    for (int y = 0; y < backH_; ++y)
        std::memcpy(&out[static_cast<size_t>(y) * backW_],
                    &rows[static_cast<size_t>(backH_ - 1 - y) * backW_],
                    sizeof(uint32_t) * backW_);
    if (w) *w = backW_;
    if (h) *h = backH_;
    return out;
}

std::unique_ptr<GpuBackend> MakeOpenGlBackend() { return std::make_unique<OpenGlBackend>(); }

}  // namespace platform
