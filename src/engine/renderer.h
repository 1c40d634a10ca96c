#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/particle_block.h"
#include "engine/points.h"
#include "engine/quad.h"
#include "platform/gpu_backend.h"
#include "platform/texture_store.h"

namespace platform {
class Window;
struct Image;
}

namespace VUZ {

// The renderer: device, the two passes of every frame (scene into an
// off-screen target of the back buffer's size, then the overlay on the back
// buffer, which first copies the scene 1:1), the video mode, the letterbox
// that maps the design size into the back buffer, textures, drawing and the
// blend presets. The GPU work itself is done by a platform backend.
class JINGFX {
public:
    // A point of the particle batch: position, then the colour.
    struct JCUSTOMPARTIC {
        float x, y, z;
        uint32_t color;
    };
    static constexpr int kPointBatch = 500;

    // Frame states.
    enum { FRAME_IDLE = 0, FRAME_SCENE = 1, FRAME_SCENE_DONE = 2, FRAME_POST = 3 };

    JINGFX(platform::GpuBackend* gpu, platform::Window* window);
    JINGFX(const JINGFX&) = delete;
    JINGFX& operator=(const JINGFX&) = delete;

    // --- Device, passes and video mode -----------------------------------
    // Creates the device on the (open) window: 0, or -2 when none can be made.
    int Init(platform::Window* window);
    // 0 scene pass open, 2 device was reset (draw nothing this frame),
    // -1 lost or wrong state.
    int BeginFrame();
    int EndFrame();
    int BeginPostFrame();
    // Ends the overlay pass and presents the frame.
    int EndPostFrame();
    // The same in two steps: FinishPostFrame ends the overlay pass (0, or -1
    // in the wrong state) and PresentFrame shows the finished frame. A caller
    // that draws under a lock presents after leaving it: the present may wait
    // for the display.
    int FinishPostFrame();
    void PresentFrame();
    void ResetDevice();
    void ChangeVideoMode(int w, int h, bool fullScreen);
    void SetQuality(int quality);
    // Adapter modes of 8-bit channels whose width >= height at exactly 60 Hz.
    void fGetAvailableResolution(std::vector<JST::iPOINT>& out);
    void SetDefaultView();
    void SetAdaptScreen(int w, int h);
    void SetWorldScale(float sx, float sy, bool resetFirst);
    void SetWorldPosition(float x, float y, float z);
    void SetWorldRotation(float x, float y, float angle, bool resetFirst);
    void SetView(float, float, float, float) {}
    void Set2DView();
    void SetBackBuffer(int w, int h);
    int GetBackWidth() const;
    int GetBackHeight() const;
    // The scene texture: after the scene pass it holds the finished play layer.
    unsigned long GetScreen() const { return sceneTex; }
    // Texture filtering on or off for the draws that follow (see FilterForDraw).
    void SetAnisotropic(bool on);
    void GetScreenShot();
    void SetClearColor(uint32_t argb) { clearColor = argb; }
    int GetFrameState() const { return frameState; }

    // --- Blend modes -------------------------------------------------------
    // 1 when the mode is already current, 0 otherwise (also for modes above 5,
    // which change nothing).
    int SetBlendMode(JENUM::BLEND_MODE mode);
    JENUM::BLEND_MODE GetBlendMode() const { return blendMode; }

    // --- Textures ----------------------------------------------------------
    unsigned long TextureLoad(const char* path);
    unsigned long TextureLoadZip(const char* pack, const char* name, const char* password);
    // An image file already in memory; name is only for traces.
    unsigned long TextureLoadMemory(const void* data, size_t size, const char* name);
    // An image already decoded (its pixels are taken); name is only for
    // traces. Records its size as the last texture size; the default texture
    // when it cannot be made.
    unsigned long TextureFromImage(platform::Image&& image, const char* name);
    // Through the file-system object's pack selection: from the selected pack
    // with its password when one is selected, else as a plain file path.
    unsigned long TextureLoadSelected(const char* name);
    unsigned long TextureLoadJA(const char* path);
    unsigned long TextureLoadJA(const char*, const char*) { return defaultTex; }
    // An empty (transparent black) w x h texture; 0 when it cannot be made.
    unsigned long TextureCreate(int w, int h);
    // Pixels of the texture, 0xAARRGGBB, rows *pitch bytes apart (width * 4);
    // null on failure. Records its size as the last texture size.
    uint32_t* TextureLock(unsigned long tex, int* pitch = nullptr);
    int TextureUnlock(unsigned long tex);
    // -1 for the default texture (kept) and for unknown handles; 0 when freed.
    int TextureFree(unsigned long tex);
    int GetTextureW(unsigned long tex) const;
    int GetTextureH(unsigned long tex) const;
    JST::iPOINT GetTextureWH(unsigned long tex) const;
    unsigned long GetDefaultTexture() const { return defaultTex; }
    int LastTexWidth() const { return lastTex.x; }
    int LastTexHeight() const { return lastTex.y; }
    platform::TextureStore& Textures() { return store; }

    // --- Drawing -----------------------------------------------------------
    // The quad with its hot spot (hotX, hotY) at (x, y), scaled by sx and sy
    // (sy 0: sx), turned by angle radians (clockwise on screen) about the hot spot.
    void RenderVUZ4(VUZ4* q, float x, float y, float sx, float sy, float angle, int hotX, int hotY);
    void RenderVUZ4(VUZ4* q);
    void RenderVUZ3(VUZ3* q);
    void RenderVUZ3(VUZ3* q, float x, float y, float sx, float sy, float angle, int hotX, int hotY);
    int RenderJPARTIC(JINPARTICSYS* sys);
    void RenderLine(float x1, float y1, float x2, float y2, unsigned long color);
    void RenderBox(float left, float top, float right, float bottom, unsigned long lineColor,
                   unsigned long fillColor);
    void RenderPoint(float x, float y, unsigned long color, float side);
    void RenderBuffer(int both);
    static float ConvertLayer(int layer);
    static uint32_t FlToDw(float f);
    // Point-sprite size in pixels for a size in units, as the camera shows it.
    float PointPixels(float size) const;

    // --- Fields read directly by other subsystems ---------------------------
    int designW = 0, designH = 0;    // design size, 0 = none
    int offsetX = 0, offsetY = 0;    // letterbox offset in pixels
    float scaleX = 1.0f, scaleY = 1.0f;
    int scaledW = 0, scaledH = 0;    // design size times the scale
    JST::iPOINT lastTex{0, 0};       // last loaded, created or locked texture size

    // Back buffer and last applied video mode.
    int backW = 0, backH = 0;
    int modeW = 0, modeH = 0;
    bool modeFull = false;
    bool modeValid = false;

private:
    void ApplyWorld();
    bool Filtering() const;
    void UseFilter(platform::Filter f);
    void FilterForDraw(bool shrinks);
    // Whether the scratch quad, as the world maps it to pixels, shows the
    // texture smaller than it is along some axis.
    bool ScratchShrinks(unsigned long tex) const;
    // Texels a pixel beyond which a draw counts as shrinking (float noise of
    // corner positions stays below it).
    static constexpr double kShrinkLimit = 1.001;
    void SetScratchColor(uint32_t color);
    void CreateResources();
    unsigned long LoadDecoded(const void* data, size_t size, const char* name, bool fromPack);

    platform::GpuBackend* gpu;
    platform::Window* window;
    platform::TextureStore store;
    bool deviceReady = false;
    platform::Vertex scratch[4];
    JCUSTOMPARTIC points[kPointBatch];
    int multisample = 0;
    int quality = 0;
    // World transform: pixel = design * worldScale + worldOffset.
    float worldScaleX = 1.0f, worldScaleY = 1.0f;
    float worldOffX = 0.0f, worldOffY = 0.0f;
    JENUM::BLEND_MODE blendMode = static_cast<JENUM::BLEND_MODE>(-1);
    int frameState = FRAME_IDLE;
    uint32_t clearColor = 0;
    unsigned long defaultTex = 0;
    unsigned long sceneTex = 0;
    bool anisotropic = false;
    int sentFilter = -1;  // the filter last given to the backend, -1 none
    unsigned long boundTexture = 0;
    bool pointSpritesOn = false;  // no preset switches them off again
    platform::ColorOp lastColorOp = platform::ColorOp::Modulate;  // preset 4 keeps it
};

}  // namespace VUZ
