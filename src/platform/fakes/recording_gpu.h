/*
 * Public fields are the test's side: logs that grow with each call, counters, and switches set
 * before a call to make Init or BeginPass fail or TestDevice report a status. Private fields hold
 * the states last set, which Base copies into every DrawCall.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/gpu_backend.h"

// A GPU backend for tests: does no drawing, keeps a log of every call with
// the states in force, and can be told to fail or to lose the device.
namespace platform {

// One logged draw: vertices are filled for Quad, Triangle and Line, points and pointSize only for
// Points.
struct DrawCall {
    enum class Kind { Quad, Triangle, Line, Points };
    Kind kind = Kind::Quad;
    Target target = Target::BackBuffer;  // the pass it was drawn in
    TextureHandle texture = 0;           // 0: untextured
    BlendState blend;
    Filter filter = Filter::Point;
    View view;
    std::vector<Vertex> vertices;        // quad: 4 corners; line: 2 ends
    std::vector<PointVertex> points;     // points
    float pointSize = 0.0f;
};

// One BeginPass that succeeded, in call order.
struct PassRecord {
    Target target = Target::BackBuffer;
    uint32_t clearColor = 0;
};

class RecordingGpu : public GpuBackend {
public:
    // Test side.
    std::vector<DrawCall> draws;
    std::vector<PassRecord> passes;
    std::vector<BlendState> blendChanges;  // every SetBlend call
    std::vector<Filter> filterChanges;     // every SetFilter call
    int presentCount = 0;
    std::function<void()> onPresent;  // called at every present
    int resetCount = 0;
    int initCount = 0;
    int lastResetWidth = 0, lastResetHeight = 0;
    bool failInit = false;
    bool failBeginPass = false;
    // Returned as is by TestDevice; Reset turns NeedsReset back to Ok.
    DeviceStatus status = DeviceStatus::Ok;
    int maxAnisotropy = 16;
    // Empties the logs and presentCount only: the Init and Reset counts, the last reset size, the
    // switches and the current states stay.
    void Clear() {
        draws.clear();
        passes.clear();
        blendChanges.clear();
        filterChanges.clear();
        presentCount = 0;
    }

    bool inPass() const { return inPass_; }
    const BlendState& currentBlend() const { return blend_; }
    Filter currentFilter() const { return filter_; }
    const View& currentView() const { return view_; }
    int backWidth() const { return backW_; }
    int backHeight() const { return backH_; }

    // GpuBackend.
    bool Init(TextureStore* store, Window* window, int backWidth, int backHeight) override;
    DeviceStatus TestDevice() override { return status; }
    void Reset(int backWidth, int backHeight) override;
    int MaxAnisotropy() const override { return maxAnisotropy; }
    std::string DriverName() const override { return "recording"; }
    std::string Description() const override { return "Recording test device"; }
    bool BeginPass(Target target, TextureHandle sceneTexture, uint32_t clearColor) override;
    // Only inPass is cleared; the target and states stay, so a draw after it still carries the
    // last pass's target.
    void EndPass() override { inPass_ = false; }
    void Present() override {
        ++presentCount;
        // Runs after presentCount is raised, so it sees the new count.
        if (onPresent) onPresent();
    }
    void SetView(const View& view) override { view_ = view; }
    // Every call is logged, also one that repeats the state in force.
    void SetBlend(const BlendState& state) override { blend_ = state; blendChanges.push_back(state); }
    void SetFilter(Filter filter) override {
        filter_ = filter;
        filterChanges.push_back(filter);
    }
    void DrawQuad(const Vertex corners[4], TextureHandle texture, bool bothTriangles) override;
    void DrawLine(const Vertex ends[2]) override;
    void DrawPoints(const PointVertex* points, int count, TextureHandle texture,
                    float pixelSize) override;
    std::vector<uint32_t> ReadBackBuffer(int* width, int* height) override;

private:
    DrawCall Base(DrawCall::Kind kind, TextureHandle texture) const;
    TextureStore* store_ = nullptr;
    bool inPass_ = false;
    Target target_ = Target::BackBuffer;
    BlendState blend_;
    Filter filter_ = Filter::Point;
    View view_;
    // Set by a successful Init and by every Reset; 0 until then.
    int backW_ = 0, backH_ = 0;
};

}  // namespace platform
