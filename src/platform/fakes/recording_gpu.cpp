/*
 * Implements the recording backend. Init and Reset keep the back-buffer size and count their
 * calls. BeginPass logs each pass and sets the target. Each draw is built by Base from the states
 * in force, gets its own copy of its vertices or points, and is appended to draws. Nothing is
 * drawn, and a read-back yields no pixels.
 */
#include "platform/fakes/recording_gpu.h"

namespace platform {

// Init is counted even when failInit makes it fail; a failed Init leaves the store and the size as
// they were.
bool RecordingGpu::Init(TextureStore* store, Window*, int backWidth, int backHeight) {
    ++initCount;
    if (failInit) return false;
    store_ = store;
    backW_ = backWidth;
    backH_ = backHeight;
    return true;
}

void RecordingGpu::Reset(int backWidth, int backHeight) {
    ++resetCount;
    lastResetWidth = backW_ = backWidth;
    lastResetHeight = backH_ = backHeight;
    // Only NeedsReset turns back to Ok; any other status set by the test stays.
    if (status == DeviceStatus::NeedsReset) status = DeviceStatus::Ok;
}

bool RecordingGpu::BeginPass(Target target, TextureHandle, uint32_t clearColor) {
    // With failBeginPass nothing is logged, and inPass and the target keep their old values.
    if (failBeginPass) return false;
    inPass_ = true;
    target_ = target;
    passes.push_back({target, clearColor});
    return true;
}

// Copies the target, blend, filter and view last set, so each DrawCall shows what was in force at
// the draw, also one made outside a pass.
DrawCall RecordingGpu::Base(DrawCall::Kind kind, TextureHandle texture) const {
    DrawCall d;
    d.kind = kind;
    d.target = target_;
    d.texture = texture;
    d.blend = blend_;
    d.filter = filter_;
    d.view = view_;
    return d;
}

void RecordingGpu::DrawQuad(const Vertex corners[4], TextureHandle texture, bool bothTriangles) {
    // With bothTriangles false the call is logged as Triangle, but all four corners are still
    // copied.
    DrawCall d = Base(bothTriangles ? DrawCall::Kind::Quad : DrawCall::Kind::Triangle, texture);
    d.vertices.assign(corners, corners + 4);
    draws.push_back(std::move(d));
}

void RecordingGpu::DrawLine(const Vertex ends[2]) {
    DrawCall d = Base(DrawCall::Kind::Line, 0);
    d.vertices.assign(ends, ends + 2);
    draws.push_back(std::move(d));
}

void RecordingGpu::DrawPoints(const PointVertex* points, int count, TextureHandle texture,
                              float pixelSize) {
    DrawCall d = Base(DrawCall::Kind::Points, texture);
    d.points.assign(points, points + count);
    d.pointSize = pixelSize;
    draws.push_back(std::move(d));
}

std::vector<uint32_t> RecordingGpu::ReadBackBuffer(int* width, int* height) {
    // Either pointer may be null; a given one is set to 0 to match the empty result.
    if (width) *width = 0;
    if (height) *height = 0;
    return {};
}

}  // namespace platform
