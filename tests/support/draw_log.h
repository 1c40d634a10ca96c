#pragma once
// Reading the recording GPU's draw log in tests.
#include <vector>

#include "platform/fakes/recording_gpu.h"

namespace testsupport {

// The textured and untextured quads among the draw calls, in drawing order.
inline std::vector<platform::DrawCall> Quads(const std::vector<platform::DrawCall>& draws) {
    std::vector<platform::DrawCall> quads;
    for (const platform::DrawCall& d : draws)
        if (d.kind == platform::DrawCall::Kind::Quad) quads.push_back(d);
    return quads;
}

}  // namespace testsupport
