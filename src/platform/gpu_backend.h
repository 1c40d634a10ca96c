#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/texture_store.h"

// What the renderer needs of a GPU: passes into the scene target or the back
// buffer, states, and one draw call per quad, line or batch of points. The
// OpenGL backend does it on the window's context; the recording backend keeps
// a log of every call for tests.
namespace platform {

class Window;

// Screen-space vertex: x, y in design units (the view maps them to pixels),
// z depth (unused: no depth test), ARGB colour, texture coordinates.
struct Vertex {
    float x, y, z;
    uint32_t color;
    float u, v;
};

struct PointVertex {
    float x, y, z;
    uint32_t color;
};

enum class BlendFactor { SrcAlpha, InvSrcAlpha, One };
enum class ColorOp { Modulate, Add };
// Texture filtering of a draw: Point samples the nearest texel; Linear is
// for a draw at the texture's size or larger; Anisotropic for one that shrinks
// it along some axis (mip levels, anisotropy where the device has it).
enum class Filter { Point, Linear, Anisotropic };
enum class Target { Scene, BackBuffer };
enum class DeviceStatus { Ok, Lost, NeedsReset };

// The states one blend preset sets.
struct BlendState {
    int preset = -1;  // the renderer's preset number, for logs
    bool alphaBlend = false;
    BlendFactor src = BlendFactor::SrcAlpha;
    BlendFactor dst = BlendFactor::InvSrcAlpha;
    ColorOp colorOp = ColorOp::Modulate;
    bool pointSprites = false;
};

// Design space to pixels: pixel = design * scale + offset.
struct View {
    float scale = 1.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
};

class GpuBackend {
public:
    virtual ~GpuBackend() = default;

    // Makes the device for a back buffer of w x h on the window (already
    // open). False when no device can be made.
    virtual bool Init(TextureStore* store, Window* window, int backWidth, int backHeight) = 0;
    virtual DeviceStatus TestDevice() = 0;
    // Rebuilds the device's objects for a back buffer of w x h: the scene
    // target at that size; textures whose copies the device lost (a new
    // context) are uploaded again on their next use, the others are kept.
    virtual void Reset(int backWidth, int backHeight) = 0;
    virtual int MaxAnisotropy() const = 0;
    virtual std::string DriverName() const = 0;
    virtual std::string Description() const = 0;

    // Begins a pass into the target, cleared to the ARGB colour. The scene
    // target is the texture sceneTexture of the store. False when it cannot begin.
    virtual bool BeginPass(Target target, TextureHandle sceneTexture, uint32_t clearColor) = 0;
    virtual void EndPass() = 0;
    virtual void Present() = 0;

    virtual void SetView(const View& view) = 0;
    virtual void SetBlend(const BlendState& state) = 0;
    virtual void SetFilter(Filter filter) = 0;

    // Two triangles (0,2,1) and (0,3,2) of the corners, or the first only.
    virtual void DrawQuad(const Vertex corners[4], TextureHandle texture, bool bothTriangles) = 0;
    virtual void DrawLine(const Vertex ends[2]) = 0;
    // Point sprites of the given size in pixels.
    virtual void DrawPoints(const PointVertex* points, int count, TextureHandle texture,
                            float pixelSize) = 0;

    // The pixels of the current back buffer (or of the last presented frame),
    // top row first, as 0xAARRGGBB; for tests and screenshots.
    virtual std::vector<uint32_t> ReadBackBuffer(int* width, int* height) = 0;
    // When on, Present keeps a copy of the frame it shows for ReadBackBuffer.
    virtual void SetCaptureOnPresent(bool) {}
};

// OpenGL (compatibility profile) on the SDL window's context.
std::unique_ptr<GpuBackend> MakeOpenGlBackend();

}  // namespace platform
