// Horizontal and vertical sliders: dragging, steps, ranges and drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "controls_fixture.h"
#include "widgets/button_map4.h"
#include "widgets/slider.h"
#include "widgets/slider_vertical.h"

namespace controls_test {
namespace {

// The slider image: four 32x32 frames. With length 232 at (100, 100) the knob
// travels from A = 116 to B = 316 (T = 200), so v = (mouse - 116) / 2.
constexpr float kX = 100.0f, kY = 100.0f, kLength = 232.0f;
constexpr int kA = 116, kB = 316;

struct Box {
    float left, top, right, bottom;
};

Box Bounds(const platform::DrawCall& d) {
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const auto& v : d.vertices) {
        b.left = std::min(b.left, v.x);
        b.right = std::max(b.right, v.x);
        b.top = std::min(b.top, v.y);
        b.bottom = std::max(b.bottom, v.y);
    }
    return b;
}

class SliderTest : public ControlsTest {
protected:
    void SetUp() override {
        WriteImage("slider.png", 128, 32);
        WriteImage("minus.png", 128, 32);
        WriteImage("plus.png", 128, 32);
    }
    // Press at (x, y), hold and move to each of the given x, release at the
    // last; the results of every update.
    template <class S>
    std::vector<int> Drag(S& s, int x, int y, std::initializer_list<int> path) {
        std::vector<int> results;
        MoveTo(x, y);
        LeftDown();
        results.push_back(s.Update(0, 0.0f));
        EndFrame();
        for (int px : path) {
            MoveTo(px, y);
            results.push_back(s.Update(0, 0.0f));
            EndFrame();
        }
        LeftUp();
        results.push_back(s.Update(0, 0.0f));
        EndFrame();
        results.push_back(s.Update(0, 0.0f));
        EndFrame();
        return results;
    }
    // A press and release over a step button, one frame each; the results.
    template <class S>
    int Click(S& s, const JBUTTONMAP4& button) {
        MoveTo(static_cast<int>(button.pos.x), static_cast<int>(button.pos.y));
        LeftDown();
        int r = s.Update(0, 0.0f);
        EndFrame();
        LeftUp();
        r += s.Update(0, 0.0f);
        EndFrame();
        return r;
    }
    void Setup(VUZ::JSLIDER& s) {
        s.SetTotalSize(kLength);
        s.SetPos(kX, kY);
    }
};

TEST_F(SliderTest, PressAndReleaseOnTheKnobWithoutMovingReportsNothing) {
    VUZ::JSLIDER_E s("slider.png", "minus.png", "plus.png");
    Setup(s);
    EXPECT_EQ(Drag(s, kA, 100, {kA, kA}), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_FLOAT_EQ(s.GetValue(), 0.0f);
}

TEST_F(SliderTest, DragFollowsTheMouseAndPinsAtTheEnds) {
    VUZ::JSLIDER_E s("slider.png", "minus.png", "plus.png");
    Setup(s);
    s.SetMaxMin(10, 20);
    // Press on the knob, move to the middle, past the end, past the start.
    EXPECT_EQ(Drag(s, kA, 100, {216, 500, 216, 0}), (std::vector<int>{0, 1, 1, 1, 1, 0, 0}));
    EXPECT_FLOAT_EQ(s.position, 0.0f);
    EXPECT_FLOAT_EQ(s.GetValue(), 10.0f);
    EXPECT_FLOAT_EQ(s.knob.x, kA);

    Drag(s, kA, 100, {500});
    EXPECT_FLOAT_EQ(s.position, 100.0f);
    EXPECT_FLOAT_EQ(s.GetValue(), 20.0f);
    EXPECT_FLOAT_EQ(s.knob.x, kB);

    Drag(s, kB, 100, {216});
    EXPECT_FLOAT_EQ(s.position, 50.0f);
    EXPECT_FLOAT_EQ(s.GetValue(), 15.0f);
    EXPECT_FALSE(s.dragging);
}

TEST_F(SliderTest, ReleaseFrameMovesTheKnobToo) {
    VUZ::JSLIDER_E s("slider.png", "minus.png", "plus.png");
    Setup(s);
    MoveTo(kA, 100);
    LeftDown();
    s.Update(0, 0.0f);
    EndFrame();
    MoveTo(156, 100);
    LeftUp();
    EXPECT_EQ(s.Update(0, 0.0f), 1);
    EXPECT_FLOAT_EQ(s.GetValue(), 20.0f);
}

TEST_F(SliderTest, StepsKeepTheFractionOfADrag) {
    VUZ::JSLIDER_E s("slider.png", "minus.png", "plus.png");
    Setup(s);
    Drag(s, kA, 100, {191});
    EXPECT_FLOAT_EQ(s.GetValue(), 37.5f);
    EXPECT_EQ(Click(s, *s.plus), 1);
    EXPECT_FLOAT_EQ(s.GetValue(), 38.5f);
    EXPECT_FLOAT_EQ(s.knob.x, kA + 38.5f * 2.0f);
    EXPECT_EQ(Click(s, *s.minus), 1);
    EXPECT_EQ(Click(s, *s.minus), 1);
    EXPECT_FLOAT_EQ(s.GetValue(), 36.5f);

    // From 99.5 a step up still goes (the value is below the maximum) and the
    // knob stops at the end of its travel.
    Drag(s, static_cast<int>(s.knob.x), 100, {315});
    EXPECT_FLOAT_EQ(s.GetValue(), 99.5f);
    EXPECT_EQ(Click(s, *s.plus), 1);
    EXPECT_FLOAT_EQ(s.GetValue(), 100.5f);
    EXPECT_FLOAT_EQ(s.knob.x, kB);
    EXPECT_EQ(Click(s, *s.plus), 0);
}

TEST_F(SliderTest, StepButtonsSitBesideTheCaps) {
    VUZ::JSLIDER_E s("slider.png", "minus.png", "plus.png");
    Setup(s);
    // Frame width 32: minus at X - 32/8, plus at X + L + 32/4.
    EXPECT_FLOAT_EQ(s.minus->pos.x, 96.0f);
    EXPECT_FLOAT_EQ(s.plus->pos.x, 340.0f);
    EXPECT_FLOAT_EQ(s.plus->pos.y, 100.0f);
    EXPECT_EQ(Click(s, *s.minus), 0);  // already at the minimum
}

TEST_F(SliderTest, PlainSliderStepsOnItsCapsAndPrefersTheKnob) {
    VUZ::JSLIDER s("slider.png");
    Setup(s);
    s.SetValue(50);
    EXPECT_FLOAT_EQ(s.GetValue(), 50.0f);
    // The end cap's centre is X + L = 332.
    MoveTo(332, 100);
    LeftDown();
    EXPECT_EQ(s.Update(0, 0.0f), 1);
    EXPECT_FLOAT_EQ(s.GetValue(), 51.0f);
    EndFrame();
    EXPECT_EQ(s.Update(0, 0.0f), 0);  // held: no repeat
    LeftUp();
    EndFrame();

    // With the knob at the start, a press hitting knob and start cap drags.
    s.SetValue(0);
    MoveTo(108, 100);
    LeftDown();
    EXPECT_EQ(s.Update(0, 0.0f), 0);
    EXPECT_TRUE(s.dragging);
    EXPECT_FLOAT_EQ(s.GetValue(), 0.0f);
}

TEST_F(SliderTest, SetValueTakesPercentHorizontallyAndAValueVertically) {
    VUZ::JSLIDER h("slider.png");
    Setup(h);
    h.SetValue(30);
    EXPECT_FLOAT_EQ(h.GetValue(), 30.0f);
    EXPECT_FLOAT_EQ(h.knob.x, kA + 60.0f);

    JVSLIDER_E v("slider.png", "minus.png", "plus.png");
    v.SetTotalSize(kLength);
    v.SetPos(500.0f, 100.0f);
    v.SetMaxMin(0, 12);
    v.SetValue(3);
    EXPECT_FLOAT_EQ(v.position, 25.0f);
    EXPECT_EQ(v.GetValue(), 3);
    EXPECT_FLOAT_EQ(v.knob.y, kA + 50.0f);
    EXPECT_FLOAT_EQ(v.knob.x, 500.0f);
}

TEST_F(SliderTest, EmptyRangeNeitherStepsNorDividesByZero) {
    JVSLIDER_E v("slider.png", "minus.png", "plus.png");
    v.SetTotalSize(kLength);
    v.SetPos(500.0f, 100.0f);
    v.SetMaxMin(0, 0);
    EXPECT_EQ(Click(v, *v.down), 0);
    EXPECT_EQ(Click(v, *v.up), 0);
    EXPECT_EQ(v.GetValue(), 0);

    // A drag moves the knob but keeps the value.
    MoveTo(500, kA);
    LeftDown();
    v.Update(0, 0.0f);
    EndFrame();
    MoveTo(500, 216);
    EXPECT_EQ(v.Update(0, 0.0f), 1);
    EXPECT_FLOAT_EQ(v.value, 0.0f);
    EXPECT_FLOAT_EQ(v.knob.y, 216.0f);
    LeftUp();
    v.Update(0, 0.0f);
    EndFrame();
    v.Update(0, 0.0f);  // the drag ends in the first update without the button
    EndFrame();

    // A value outside an empty range: the position is 0, never infinite.
    v.SetValue(5);
    EXPECT_FLOAT_EQ(v.position, 0.0f);
    EXPECT_EQ(Click(v, *v.up), 1);
    EXPECT_EQ(v.GetValue(), 4);
    EXPECT_FLOAT_EQ(v.position, 0.0f);
    EXPECT_FLOAT_EQ(v.knob.y, kA);
}

TEST_F(SliderTest, TravelOfZeroOrLessGivesPositionZero) {
    VUZ::JSLIDER_E s("slider.png", "minus.png", "plus.png");
    s.SetTotalSize(20.0f);  // shorter than one frame: the travel is negative
    s.SetPos(kX, kY);
    Drag(s, static_cast<int>(s.knob.x), 100, {150, 0});
    EXPECT_FLOAT_EQ(s.position, 0.0f);
    EXPECT_FLOAT_EQ(s.GetValue(), 0.0f);
    EXPECT_TRUE(std::isfinite(s.knob.x));
}

TEST_F(SliderTest, SetTotalSizeLeavesTheKnobUntilTheNextSetPos) {
    VUZ::JSLIDER_E s("slider.png", "minus.png", "plus.png");
    Setup(s);
    s.SetValue(50);
    EXPECT_FLOAT_EQ(s.knob.x, 216.0f);
    s.SetTotalSize(432.0f);
    EXPECT_FLOAT_EQ(s.knob.x, 216.0f);
    EXPECT_FLOAT_EQ(s.plus->pos.x, 540.0f);  // the buttons follow at once
    s.SetPos(kX, kY);
    EXPECT_FLOAT_EQ(s.knob.x, 316.0f);
}

TEST_F(SliderTest, HorizontalDrawsCapsTrackAndKnobOverTheirSpans) {
    VUZ::JSLIDER_E s("slider.png", "minus.png", "plus.png");
    Setup(s);
    s.SetValue(50);
    engine.ClearDraws();
    EXPECT_EQ(s.Render(0), 1);
    ASSERT_EQ(engine.draws().size(), 6u);  // four parts and two buttons
    const Box expect[] = {
        {84, 84, 116, 116},    // start cap
        {116, 84, 316, 116},   // track
        {316, 84, 348, 116},   // end cap
        {200, 84, 232, 116},   // knob at 216
    };
    const float leftU[] = {0.0f, 0.25f, 0.5f, 0.75f};
    for (int i = 0; i < 4; ++i) {
        const Box b = Bounds(engine.draws()[i]);
        EXPECT_FLOAT_EQ(b.left, expect[i].left) << i;
        EXPECT_FLOAT_EQ(b.right, expect[i].right) << i;
        EXPECT_FLOAT_EQ(b.top, expect[i].top) << i;
        EXPECT_FLOAT_EQ(b.bottom, expect[i].bottom) << i;
        EXPECT_FLOAT_EQ(engine.draws()[i].vertices[0].u, leftU[i]) << i;
    }
}

TEST_F(SliderTest, VerticalDrawsTurnedPartsAndNothingWithoutARange) {
    JVSLIDER_E v("slider.png", "minus.png", "plus.png");
    v.SetTotalSize(kLength);
    v.SetPos(500.0f, 100.0f);
    v.SetMaxMin(0, 0);
    engine.ClearDraws();
    EXPECT_EQ(v.Render(0), 0);  // maximum 0: nothing drawn
    EXPECT_TRUE(engine.draws().empty());

    v.SetMaxMin(0, 4);
    v.SetValue(2);
    v.Render(0);
    ASSERT_EQ(engine.draws().size(), 6u);
    const Box expect[] = {
        {484, 84, 516, 116},
        {484, 116, 516, 316},
        {484, 316, 516, 348},
        {484, 200, 516, 232},
    };
    for (int i = 0; i < 4; ++i) {
        const Box b = Bounds(engine.draws()[i]);
        EXPECT_NEAR(b.left, expect[i].left, 1e-3) << i;
        EXPECT_NEAR(b.right, expect[i].right, 1e-3) << i;
        EXPECT_NEAR(b.top, expect[i].top, 1e-3) << i;
        EXPECT_NEAR(b.bottom, expect[i].bottom, 1e-3) << i;
    }
}

TEST_F(SliderTest, VerticalDragResetsItsButtonsAndStepsByButtons) {
    JVSLIDER_E v("slider.png", "minus.png", "plus.png");
    v.SetTotalSize(kLength);
    v.SetPos(500.0f, 100.0f);
    v.SetMaxMin(0, 4);
    EXPECT_FLOAT_EQ(v.up->pos.y, 96.0f);
    EXPECT_FLOAT_EQ(v.down->pos.y, 340.0f);
    EXPECT_EQ(Click(v, *v.down), 1);
    EXPECT_EQ(v.GetValue(), 1);
    EXPECT_FLOAT_EQ(v.knob.y, kA + 50.0f);

    v.down->SetState(2);
    MoveTo(500, static_cast<int>(v.knob.y));
    LeftDown();
    v.Update(0, 0.0f);
    EXPECT_EQ(v.down->GetState(), 0);
    EndFrame();
    MoveTo(500, kB);
    EXPECT_EQ(v.Update(0, 0.0f), 1);
    EXPECT_EQ(v.GetValue(), 4);
}

TEST_F(SliderTest, StepTracesOnlyFromTheVerticalBar) {
    JVSLIDER_E v("slider.png", "minus.png", "plus.png");
    v.SetTotalSize(kLength);
    v.SetPos(500.0f, 100.0f);
    v.SetMaxMin(0, 4);
    VUZ::JSLIDER_E h("slider.png", "minus.png", "plus.png");
    Setup(h);

    ::testing::internal::CaptureStdout();
    Click(v, *v.down);
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("++b v=0 rv=0\n++a v=0 rv=1\n"), std::string::npos) << out;

    ::testing::internal::CaptureStdout();
    Click(h, *h.plus);
    out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("++"), std::string::npos) << out;
    EXPECT_FLOAT_EQ(h.GetValue(), 1.0f);
}

}  // namespace
}  // namespace controls_test
