#pragma once
// A small texture with its own pixels, for the raster and cutting tests.
// Header-only: it builds on the widgets library, which test_support does not
// link.
#include <cstddef>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "widgets/raster_tools.h"

namespace testsupport {

struct PixelTexture {
    int w, h;
    std::vector<uint32_t> px;
    PixelTexture(int width, int height, uint32_t fill = 0)
        : w(width), h(height), px(size_t(width) * height, fill) {}
    GAMETOOLS::PixelBuffer buf() { return GAMETOOLS::PixelBuffer(px.data(), w, h); }
    uint32_t& at(int x, int y) { return px[size_t(y) * w + x]; }
    // The (x, y) of every pixel of colour c.
    std::set<std::pair<int, int>> with(uint32_t c) const {
        std::set<std::pair<int, int>> s;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (px[size_t(y) * w + x] == c) s.insert({x, y});
        return s;
    }
};

}  // namespace testsupport
