#include "engine/renderer.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/app_window.h"
#include "engine/data_file_report.h"
#include "engine/file_system.h"
#include "platform/image.h"
#include "platform/window.h"

namespace VUZ {

namespace {

void Trace(const char* text) { std::printf("%s\n", text); }

// Integer halving that rounds towards minus infinity.
int FloorHalf(int v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }

}  // namespace

JINGFX::JINGFX(platform::GpuBackend* g, platform::Window* w) : gpu(g), window(w) {
    Trace("Grafix init... ");
    Trace("========================================");
    Trace("About hardware:");
    std::printf("D3D Driver:    %s\n", gpu ? gpu->DriverName().c_str() : "");
    std::printf("Description:   %s\n", gpu ? gpu->Description().c_str() : "");
    Trace("========================================");
    std::memset(scratch, 0, sizeof(scratch));
    std::memset(points, 0, sizeof(points));
}

// ---------------------------------------------------------------------------
// Device and passes

int JINGFX::Init(platform::Window* wnd) {
    window = wnd;
    if (!gpu || !window || !window->IsOpen()) return -2;
    backW = window->ClientWidth();
    backH = window->ClientHeight();
    if (quality == 1) multisample = 4;
    if (!gpu->Init(&store, window, backW, backH)) return -2;
    modeW = backW;
    modeH = backH;
    modeFull = false;
    modeValid = true;
    CreateResources();
    std::printf("D3DSAMP_MAXANISOTROPY: %d\n", gpu->MaxAnisotropy());
    if (!defaultTex)
        defaultTex = store.Create(8, 8, std::vector<uint32_t>(64, 0xFFFFFFFFu), false);
    frameState = FRAME_IDLE;
    deviceReady = true;
    Trace("Grafix ok");
    return 0;
}

void JINGFX::CreateResources() {
    if (!sceneTex)
        sceneTex = store.CreateRenderTarget(backW, backH);
    else
        store.ResizeRenderTarget(sceneTex, backW, backH);
    SetDefaultView();
}

int JINGFX::BeginFrame() {
    if (frameState != FRAME_IDLE || !deviceReady) return -1;
    switch (gpu->TestDevice()) {
        case platform::DeviceStatus::Lost:
            return -1;
        case platform::DeviceStatus::NeedsReset:
            ResetDevice();
            return 2;
        case platform::DeviceStatus::Ok:
            break;
    }
    if (!gpu->BeginPass(platform::Target::Scene, sceneTex, clearColor)) return -1;
    frameState = FRAME_SCENE;
    return 0;
}

int JINGFX::EndFrame() {
    if (frameState != FRAME_SCENE) return -1;
    frameState = FRAME_SCENE_DONE;
    gpu->EndPass();
    return 0;
}

int JINGFX::BeginPostFrame() {
    if (frameState != FRAME_SCENE_DONE) return -1;
    if (!gpu->BeginPass(platform::Target::BackBuffer, sceneTex, clearColor)) {
        Trace("Rendering cancel");
        frameState = FRAME_IDLE;
        return -1;
    }
    frameState = FRAME_POST;
    const float W = static_cast<float>(backW), H = static_cast<float>(backH);
    const float xs[4] = {0.0f, 0.0f, W, W}, ys[4] = {0.0f, H, H, 0.0f};
    const float us[4] = {0.0f, 0.0f, 1.0f, 1.0f}, vs[4] = {0.0f, 1.0f, 1.0f, 0.0f};
    for (int i = 0; i < 4; ++i) scratch[i] = {xs[i], ys[i], 0.0f, 0xFFFFFFFFu, us[i], vs[i]};
    boundTexture = sceneTex;
    SetBlendMode(JENUM::BLEND_ALPHA);
    SetDefaultView();
    RenderBuffer(1);
    SetAdaptScreen(designW, designH);
    return 0;
}

int JINGFX::EndPostFrame() {
    if (FinishPostFrame() != 0) return -1;
    PresentFrame();
    return 0;
}

int JINGFX::FinishPostFrame() {
    if (frameState != FRAME_POST) return -1;
    gpu->EndPass();
    frameState = FRAME_IDLE;
    return 0;
}

void JINGFX::PresentFrame() { gpu->Present(); }

void JINGFX::ResetDevice() {
    gpu->Reset(backW, backH);
    CreateResources();
    // The device forgot its states; put back those of the current preset and
    // the filtering, so that nothing depends on which mode comes next.
    const JENUM::BLEND_MODE keep = blendMode;
    blendMode = static_cast<JENUM::BLEND_MODE>(-1);
    if (keep >= 0 && keep <= 5) SetBlendMode(keep);
    sentFilter = -1;
    SetAnisotropic(anisotropic);
}

void JINGFX::ChangeVideoMode(int w, int h, bool full) {
    if (modeValid && w == modeW && h == modeH && full == modeFull) return;
    Trace("ChangeVideoMode...");
    for (int i = 1; i <= 7; ++i) std::printf("ChangeVideoMode...%d\n", i);
    Trace("ChangeVideoMode...9");
    Trace("ChangeVideoMode...10");
    backW = w;
    backH = h;
    modeW = w;
    modeH = h;
    modeFull = full;
    modeValid = true;
    Trace("ChangeVideoMode...11");
    isys.SetFocusWindow(window);
    Trace("ChangeVideoMode...11.5");
    if (deviceReady) gpu->Reset(w, h);
    Trace("ChangeVideoMode...12");
    if (deviceReady) CreateResources();
    Trace("ChangeVideoMode...12.3");
    Trace("ChangeVideoMode...12.6");
    Trace("ChangeVideoMode...13");
    for (int i = 17; i <= 23; ++i) std::printf("ChangeVideoMode...%d\n", i);
    if (deviceReady) {
        const JENUM::BLEND_MODE keep = blendMode;
        blendMode = static_cast<JENUM::BLEND_MODE>(-1);
        if (keep >= 0 && keep <= 5) SetBlendMode(keep);
        sentFilter = -1;
        SetAnisotropic(anisotropic);
    }
    SetDefaultView();
    isys.SetFocusWindow(window);
    Trace("change video mode ok");
}

void JINGFX::SetQuality(int q) {
    if (q == 0) {
        quality = 0;
        multisample = 0;
    } else if (q == 1) {
        quality = 1;
        multisample = 4;
    }
}

void JINGFX::fGetAvailableResolution(std::vector<JST::iPOINT>& out) {
    out.clear();
    if (!window) return;
    for (const platform::DisplayMode& m : window->ListModes()) {
        if (m.bitsPerPixel == 32 && m.width >= m.height && m.refresh == 60)
            out.push_back(JST::iPOINT(m.width, m.height));
    }
}

// ---------------------------------------------------------------------------
// Camera and letterbox

void JINGFX::ApplyWorld() {
    platform::View v;
    v.scale = worldScaleX;
    v.offsetX = worldOffX;
    v.offsetY = worldOffY;
    gpu->SetView(v);
}

void JINGFX::SetDefaultView() {
    worldScaleX = worldScaleY = 1.0f;
    worldOffX = worldOffY = 0.0f;
    ApplyWorld();
}

void JINGFX::Set2DView() { SetDefaultView(); }

void JINGFX::SetWorldScale(float sx, float sy, bool resetFirst) {
    if (resetFirst) {
        worldScaleX = worldScaleY = 1.0f;
        worldOffX = worldOffY = 0.0f;
    }
    worldScaleX *= sx;
    worldScaleY *= sy;
    worldOffX *= sx;
    worldOffY *= sy;
    ApplyWorld();
}

void JINGFX::SetWorldPosition(float x, float y, float) {
    worldOffX += x;
    worldOffY += y;
    ApplyWorld();
}

void JINGFX::SetWorldRotation(float, float, float, bool resetFirst) {
    // Nothing turns the whole world; only the reset part is kept.
    if (resetFirst) SetDefaultView();
}

void JINGFX::SetAdaptScreen(int w, int h) {
    designW = w;
    designH = h;
    if (w <= 0 || h <= 0) {
        // No design size: draw 1:1.
        scaleX = scaleY = 1.0f;
        scaledW = backW;
        scaledH = backH;
        offsetX = offsetY = 0;
        SetDefaultView();
        return;
    }
    float sx = 1.0f + static_cast<float>(backW - w) / static_cast<float>(w);
    float sy = 1.0f + static_cast<float>(backH - h) / static_cast<float>(h);
    if (sx != 1.0f || sy != 1.0f) {
        const float s = sx < sy ? sx : sy;
        sx = sy = s;
    }
    scaleX = sx;
    scaleY = sy;
    scaledW = static_cast<int>(static_cast<float>(w) * sx);
    scaledH = static_cast<int>(static_cast<float>(h) * sy);
    offsetX = FloorHalf(backW - scaledW);
    offsetY = FloorHalf(backH - scaledH);
    SetDefaultView();
    if (sx != 1.0f) SetWorldScale(sx, sy, false);
    if (offsetX != 0 || offsetY != 0)
        SetWorldPosition(static_cast<float>(offsetX), static_cast<float>(offsetY), 0.0f);
}

void JINGFX::SetBackBuffer(int w, int h) {
    if (w > 0 && h > 0) {
        backW = w;
        backH = h;
    }
}

int JINGFX::GetBackWidth() const { return designW != 0 ? designW : backW; }
int JINGFX::GetBackHeight() const { return designH != 0 ? designH : backH; }

void JINGFX::SetAnisotropic(bool on) {
    anisotropic = on;
    UseFilter(Filtering() ? platform::Filter::Linear : platform::Filter::Point);
}

bool JINGFX::Filtering() const {
    // Letterboxed, everything is resampled: filtering is on whatever was asked.
    return anisotropic || (designW != 0 && designH != 0 && designW != backW && designH != backH);
}

void JINGFX::UseFilter(platform::Filter f) {
    if (static_cast<int>(f) == sentFilter) return;
    sentFilter = static_cast<int>(f);
    gpu->SetFilter(f);
}

// With filtering on, a draw that shrinks its texture along some axis gets the
// anisotropic filter; one that shows it at its size or larger gets plain
// linear filtering, which looks the same there and costs a software renderer
// far less. With filtering off every draw is point sampled.
void JINGFX::FilterForDraw(bool shrinks) {
    if (!Filtering())
        UseFilter(platform::Filter::Point);
    else
        UseFilter(shrinks ? platform::Filter::Anisotropic : platform::Filter::Linear);
}

bool JINGFX::ScratchShrinks(unsigned long tex) const {
    int tw = 0, th = 0;
    if (!store.Size(tex, &tw, &th)) return false;
    // The affine map from screen pixels to texels over the first triangle
    // (corners 0, 1 and 2 are drawn in every case); the texture is shrunk when
    // that map stretches some direction by more than one texel a pixel, that is
    // when its larger singular value exceeds 1.
    const platform::Vertex& c0 = scratch[0];
    const platform::Vertex& c1 = scratch[1];
    const platform::Vertex& c2 = scratch[2];
    const double ax = (c1.x - c0.x) * worldScaleX, ay = (c1.y - c0.y) * worldScaleY;
    const double bx = (c2.x - c0.x) * worldScaleX, by = (c2.y - c0.y) * worldScaleY;
    const double su = (c1.u - c0.u) * tw, sv = (c1.v - c0.v) * th;
    const double tu = (c2.u - c0.u) * tw, tv = (c2.v - c0.v) * th;
    const double det = ax * by - ay * bx;
    if (std::fabs(det) < 1e-9) return false;  // covers no pixels
    const double j00 = (su * by - tu * ay) / det, j01 = (tu * ax - su * bx) / det;
    const double j10 = (sv * by - tv * ay) / det, j11 = (tv * ax - sv * bx) / det;
    const double f = j00 * j00 + j01 * j01 + j10 * j10 + j11 * j11;
    const double d = j00 * j11 - j01 * j10;
    const double largest = (f + std::sqrt(std::fmax(f * f - 4.0 * d * d, 0.0))) / 2.0;
    return largest > kShrinkLimit * kShrinkLimit;
}

void JINGFX::GetScreenShot() {
    platform::Image img;
    img.pixels = gpu->ReadBackBuffer(&img.width, &img.height);
    if (!img.pixels.empty()) platform::SaveImageFile("screenshot.bmp", img);
}

// ---------------------------------------------------------------------------
// Blend presets

int JINGFX::SetBlendMode(JENUM::BLEND_MODE mode) {
    if (mode == blendMode) return 1;
    if (mode < 0 || mode > 5) return 0;
    platform::BlendState st;
    st.preset = mode;
    st.alphaBlend = mode != JENUM::BLEND_OPAQUE;
    st.src = platform::BlendFactor::SrcAlpha;
    switch (mode) {
        case 0:
        case 1:
        case 4:
            st.dst = platform::BlendFactor::InvSrcAlpha;
            break;
        default:
            st.dst = platform::BlendFactor::One;
            break;
    }
    if (mode == JENUM::BLEND_ADD_COLOR)
        lastColorOp = platform::ColorOp::Add;
    else if (mode != JENUM::BLEND_POINT_ALPHA)
        lastColorOp = platform::ColorOp::Modulate;
    st.colorOp = lastColorOp;
    if (mode == 4 || mode == 5) pointSpritesOn = true;
    st.pointSprites = pointSpritesOn;
    blendMode = mode;
    gpu->SetBlend(st);
    return 0;
}

// ---------------------------------------------------------------------------
// Textures

unsigned long JINGFX::TextureLoad(const char* path) {
    platform::Image img;
    if (!path || !platform::LoadImageFile(path, img)) {
        std::printf("\n\nTextue not load %s\n", path ? path : "");
        if (!defaultTex && window) window->MessageBox("defaultTexture not exist!!!", "errrrrror");
        return defaultTex;
    }
    const unsigned long h = store.Create(img.width, img.height, std::move(img.pixels), true);
    if (!h) {
        std::printf("\n\nTextue not load %s\n", path);
        return defaultTex;
    }
    lastTex = JST::iPOINT(img.width, img.height);
    return h;
}

unsigned long JINGFX::LoadDecoded(const void* data, size_t size, const char* name, bool fromPack) {
    int w = 0, h = 0;
    if (platform::ImageInfoFromMemory(data, size, &w, &h)) lastTex = JST::iPOINT(w, h);
    platform::Image img;
    unsigned long tex = 0;
    if (platform::DecodeImage(data, size, img))
        tex = store.Create(img.width, img.height, std::move(img.pixels), true);
    if (!tex) {
        if (fromPack)
            std::printf("Zip textue not load 2 %s\n", name ? name : "");
        else
            std::printf("\n\nTextue not load %s\n", name ? name : "");
        return defaultTex;
    }
    return tex;
}

namespace {

const char* const kImagesInstead = "those images are drawn plain white";

}  // namespace

unsigned long JINGFX::TextureLoadZip(const char* pack, const char* name, const char* password) {
    // A file object of our own, so the shared one's entry state is untouched.
    iFile f;
    const char* p = pack ? pack : "";
    const char* n = name ? name : "";
    if (!pack || f.ZipOpen(pack) != 1) {
        // The password is never written out.
        std::printf("Zip open failed zip %s ! name %s\n", p, n);
        std::printf("Zip textue not load 1 %s\n", n);
        if (*p) ReportDataFile(p, "cannot be opened", f.ZipError(), "its images are drawn plain white");
        return defaultTex;
    }
    if (!name || f.ZipFindFile(name) != 1) {
        std::printf("\n\n\nZip find fail %s %s\n", p, n);
        f.ZipClearData();
        f.ZipCloze();
        std::printf("Zip textue not load 3 %s\n", n);
        if (*n)
            ReportDataFile(p, "lacks images the game names", std::string("such as \"") + n + "\"", kImagesInstead);
        return defaultTex;
    }
    if (f.ZipReadFile(password ? password : "") != 1) {
        f.ZipCloze();
        ReportDataFile(p, "holds images that cannot be read", f.ZipError(), kImagesInstead);
        return defaultTex;
    }
    const unsigned long tex = LoadDecoded(f.ZipData(), f.ZipDataSize(), n, true);
    if (tex == defaultTex)
        ReportDataFile(p, "holds images that cannot be read", std::string(n) + ": no image the game can read",
                       kImagesInstead);
    f.ZipClearData();
    f.ZipCloze();
    return tex;
}

unsigned long JINGFX::TextureLoadMemory(const void* data, size_t size, const char* name) {
    return LoadDecoded(data, size, name, false);
}

unsigned long JINGFX::TextureLoadSelected(const char* name) {
    if (ifile.curPack) return TextureLoadZip(ifile.curPack, name, ifile.curPass);
    return TextureLoad(name);
}

unsigned long JINGFX::TextureLoadJA(const char* path) {
    platform::Image img;
    if (!path || !platform::LoadImageFile(path, img)) {
        std::printf("\n\nTextue not load %s\n", path ? path : "");
        return defaultTex;
    }
    const uint32_t key = img.pixels[0];
    const int kb = int(key & 0xFF) + 10, kg = int((key >> 8) & 0xFF) + 10,
              kr = int((key >> 16) & 0xFF) + 10;
    for (uint32_t& px : img.pixels) {
        if (int(px & 0xFF) < kb && int((px >> 8) & 0xFF) < kg && int((px >> 16) & 0xFF) < kr)
            px &= 0x00FFFFFFu;
    }
    const unsigned long h = store.Create(img.width, img.height, std::move(img.pixels), false);
    if (!h) return defaultTex;
    lastTex = JST::iPOINT(img.width, img.height);
    return h;
}

unsigned long JINGFX::TextureCreate(int w, int h) {
    const unsigned long tex = store.Create(w, h, {}, false);
    if (tex) lastTex = JST::iPOINT(w, h);
    return tex;
}

uint32_t* JINGFX::TextureLock(unsigned long tex, int* pitch) {
    int w = 0, h = 0;
    if (!store.Size(tex, &w, &h)) return nullptr;
    lastTex = JST::iPOINT(w, h);
    if (pitch) *pitch = w * 4;
    return store.Lock(tex);
}

int JINGFX::TextureUnlock(unsigned long tex) { return store.Unlock(tex) ? 0 : -1; }

int JINGFX::TextureFree(unsigned long tex) {
    if (tex == defaultTex || tex == sceneTex) return -1;
    return store.Free(tex) ? 0 : -1;
}

int JINGFX::GetTextureW(unsigned long tex) const {
    int w = 0, h = 0;
    return store.Size(tex, &w, &h) ? w : -1;
}

int JINGFX::GetTextureH(unsigned long tex) const {
    int w = 0, h = 0;
    return store.Size(tex, &w, &h) ? h : -1;
}

JST::iPOINT JINGFX::GetTextureWH(unsigned long tex) const {
    int w = 0, h = 0;
    if (!store.Size(tex, &w, &h)) return JST::iPOINT(-1, -1);
    return JST::iPOINT(w, h);
}

// ---------------------------------------------------------------------------
// Drawing

float JINGFX::ConvertLayer(int layer) {
    if (layer < 0) layer = 0;
    if (layer > 100) layer = 100;
    return static_cast<float>(layer) / 100.0f;
}

uint32_t JINGFX::FlToDw(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

float JINGFX::PointPixels(float size) const {
    // Point sprites are scaled by distance with factors 0, 0, 1: the size in
    // pixels is the viewport height times size over the eye distance of the
    // pixel camera, (H + 1) / 2 / tan(pi/8).
    const double h = backH > 0 ? backH : 1;
    const double d = (h + 1.0) / 2.0 / std::tan(M_PI / 8.0);
    return static_cast<float>(h * size / d);
}

void JINGFX::SetScratchColor(uint32_t color) {
    for (auto& v : scratch) v.color = color;
}

void JINGFX::RenderBuffer(int both) {
    if (boundTexture) FilterForDraw(ScratchShrinks(boundTexture));
    gpu->DrawQuad(scratch, boundTexture, both == 1);
}

void JINGFX::RenderVUZ4(VUZ4* q, float x, float y, float sx, float sy, float angle, int hotX,
                        int hotY) {
    if (!q) return;
    const float z = ConvertLayer(q->layer);
    const float s_y = sy != 0.0f ? sy : sx;
    const float width = q->v[3].x - q->v[0].x;
    const float height = q->v[1].y - q->v[0].y;
    const float left = -static_cast<float>(hotX) * sx;
    const float right = (width - static_cast<float>(hotX)) * sx;
    const float top = -static_cast<float>(hotY) * s_y;
    const float bottom = (height - static_cast<float>(hotY)) * s_y;
    const float ox[4] = {left, left, right, right};
    const float oy[4] = {top, bottom, bottom, top};
    const uint32_t col = static_cast<uint32_t>(q->col);
    if (angle == 0.0f) {
        for (int i = 0; i < 4; ++i)
            scratch[i] = {x + ox[i], y + oy[i], z, col, q->v[i].u, q->v[i].v};
    } else {
        const float c = std::cos(angle), s = std::sin(angle);
        for (int i = 0; i < 4; ++i) {
            const float rx = ox[i] * c - oy[i] * s;
            const float ry = ox[i] * s + oy[i] * c;
            scratch[i] = {x + rx, y + ry, z, col, q->v[i].u, q->v[i].v};
        }
    }
    boundTexture = q->tex;
    SetBlendMode(q->blend);
    RenderBuffer(1);
}

void JINGFX::RenderVUZ4(VUZ4* q) {
    if (!q) return;
    const float z = ConvertLayer(q->layer);
    for (int i = 0; i < 4; ++i)
        scratch[i] = {q->v[i].x, q->v[i].y, z, static_cast<uint32_t>(q->col), q->v[i].u, q->v[i].v};
    boundTexture = q->tex;
    SetBlendMode(q->blend);
    RenderBuffer(1);
}

void JINGFX::RenderVUZ3(VUZ3* q) {
    if (!q) return;
    const float z = ConvertLayer(q->layer);
    // Corners 0, 1, 2 as the first triangle (0, 2, 1) of the scratch quad.
    const int map[4] = {0, 2, 1, 1};
    for (int i = 0; i < 4; ++i) {
        const VUZVERTEX& v = q->v[map[i]];
        scratch[i] = {v.x, v.y, z, static_cast<uint32_t>(q->col), v.u, v.v};
    }
    boundTexture = q->tex;
    SetBlendMode(q->blend);
    RenderBuffer(0);
}

void JINGFX::RenderVUZ3(VUZ3* q, float x, float y, float sx, float sy, float angle, int hotX,
                        int hotY) {
    if (!q) return;
    VUZ3 t = *q;
    const float s_y = sy != 0.0f ? sy : sx;
    const float c = std::cos(angle), s = std::sin(angle);
    for (int i = 0; i < 3; ++i) {
        const float ox = (q->v[i].x - q->v[0].x - static_cast<float>(hotX)) * sx;
        const float oy = (q->v[i].y - q->v[0].y - static_cast<float>(hotY)) * s_y;
        t.v[i].x = x + ox * c - oy * s;
        t.v[i].y = y + ox * s + oy * c;
    }
    RenderVUZ3(&t);
}

int JINGFX::RenderJPARTIC(JINPARTICSYS* sys) {
    if (!sys || !sys->list) return 0;
    boundTexture = sys->texture;
    const float size = sys->sizeFactor * static_cast<float>(sys->baseSize);
    const float pixels = PointPixels(size);
    SetBlendMode(static_cast<JENUM::BLEND_MODE>(sys->blendMode));
    if (boundTexture) {
        // A point sprite spreads the whole texture over pixels x pixels.
        int tw = 0, th = 0;
        store.Size(boundTexture, &tw, &th);
        FilterForDraw(static_cast<float>(tw > th ? tw : th) > pixels * kShrinkLimit);
    }
    static_assert(sizeof(JCUSTOMPARTIC) == sizeof(platform::PointVertex));
    int n = 0;
    for (const JINPARTICLE* p = sys->list; p; p = p->next) {
        if (!p->alive) continue;
        points[n++] = {p->x, p->y, p->z, static_cast<uint32_t>(p->color)};
        if (n == kPointBatch) {
            gpu->DrawPoints(reinterpret_cast<const platform::PointVertex*>(points), n,
                            boundTexture, pixels);
            n = 0;
        }
    }
    if (n > 0)
        gpu->DrawPoints(reinterpret_cast<const platform::PointVertex*>(points), n, boundTexture,
                        pixels);
    return 0;
}

void JINGFX::RenderLine(float x1, float y1, float x2, float y2, unsigned long color) {
    const uint32_t c = static_cast<uint32_t>(color);
    scratch[0] = {x1, y1, 1.0f, c, 0.0f, 0.0f};
    scratch[1] = {x2, y2, 1.0f, c, 0.0f, 0.0f};
    boundTexture = 0;
    gpu->DrawLine(scratch);
}

void JINGFX::RenderBox(float left, float top, float right, float bottom, unsigned long lineColor,
                       unsigned long fillColor) {
    const uint32_t c = static_cast<uint32_t>(fillColor);
    scratch[0] = {left, top, 1.0f, c, 0.0f, 0.0f};
    scratch[1] = {left, bottom, 1.0f, c, 0.0f, 0.0f};
    scratch[2] = {right, bottom, 1.0f, c, 0.0f, 0.0f};
    scratch[3] = {right, top, 1.0f, c, 0.0f, 0.0f};
    boundTexture = 0;
    RenderBuffer(1);
    RenderLine(left, top, left, bottom, lineColor);
    RenderLine(left, top, right, top, lineColor);
    RenderLine(left, bottom, right, bottom, lineColor);
    RenderLine(right, bottom, right, top, lineColor);
}

void JINGFX::RenderPoint(float x, float y, unsigned long color, float side) {
    const uint32_t c = static_cast<uint32_t>(color);
    const float h = side / 2.0f;
    scratch[0] = {x - h, y - h, 0.0f, c, 0.0f, 0.0f};
    scratch[1] = {x - h, y + h, 0.0f, c, 0.0f, 0.0f};
    scratch[2] = {x + h, y + h, 0.0f, c, 0.0f, 0.0f};
    scratch[3] = {x + h, y - h, 0.0f, c, 0.0f, 0.0f};
    boundTexture = 0;
    SetBlendMode(JENUM::BLEND_ALPHA);
    RenderBuffer(1);
}

}  // namespace VUZ
