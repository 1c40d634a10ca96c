#include <gtest/gtest.h>

#include <limits>

#include "platform/gl/texture_wrap.h"

namespace {

TEST(TextureWrap, RepeatsOnlyTheAxesWhoseCoordinatesLeaveTheImage) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float u0, u1, v0, v1;
        bool s, t;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 0.0f, 1.0f, false, false},        // the whole image
        {0.25f, 0.5f, 0.0f, 1.0f, false, false},       // one frame of a strip
        {0.005f, 0.995f, 0.005f, 0.995f, false, false},
        {0.0f, 1.00001f, 0.0f, 1.0f, false, false},    // rounding of a full quad
        {0.0f, 3.5f, 0.0f, 1.0f, true, false},         // an edge repeated across
        {0.0f, 1.0f, 0.0f, 2.25f, false, true},        // an edge repeated down
        {0.0f, 4.0f, 0.0f, 3.0f, true, true},          // a tiled area
        {-0.5f, 0.5f, 0.0f, 1.0f, true, false},        // shifted texels
        {nan, 1.0f, 0.0f, 1.0f, true, false},          // nonsense repeats as before
    };
    for (const Case& c : cases) {
        const float u[4] = {c.u0, c.u0, c.u1, c.u1};
        const float v[4] = {c.v0, c.v1, c.v1, c.v0};
        const platform::TextureWrap w = platform::WrapForCoordinates(u, v);
        EXPECT_EQ(w.s, c.s) << c.u0 << ".." << c.u1;
        EXPECT_EQ(w.t, c.t) << c.v0 << ".." << c.v1;
    }
}

TEST(TextureWrap, KeysTellTheFourStatesApart) {
    platform::TextureWrap a, b;
    a.s = false;
    b.t = false;
    EXPECT_NE(a.Key(), b.Key());
    EXPECT_EQ(platform::TextureWrap{}.Key(), 3);
    EXPECT_EQ((platform::TextureWrap{false, false}.Key()), 0);
}

}  // namespace
