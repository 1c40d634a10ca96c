#pragma once
// The renderer on the recording GPU backend and a fake window, no display.
#include <gtest/gtest.h>

#include "engine/renderer.h"
#include "platform/fakes/fake_window.h"
#include "platform/fakes/recording_gpu.h"

namespace renderertest {

class RendererTest : public ::testing::Test {
protected:
    void Open(int w, int h) {
        window.SetMode(w, h, false);
        ASSERT_EQ(gfx.Init(&window), 0);
        gpu.Clear();
    }
    platform::FakeWindow window{1920, 1080};
    platform::RecordingGpu gpu;
    VUZ::JINGFX gfx{&gpu, &window};
};

}  // namespace renderertest
