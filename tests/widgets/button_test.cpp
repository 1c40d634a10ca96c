// Push, four-frame, check-box and action buttons driven by scripted input.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "controls_fixture.h"
#include "engine/game.h"
#include "engine/sound.h"
#include "support/temp_folder.h"
#include "support/wav_maker.h"
#include "widgets/button.h"
#include "widgets/button_act.h"
#include "widgets/button_check.h"
#include "widgets/button_map4.h"
#include "widgets/font.h"

namespace controls_test {
namespace {

// One frame of scripted input: where the mouse is and what the left button
// does before the update; the result the update must give.
struct Step {
    int x, y;
    int left;  // +1 goes down, -1 goes up, 0 nothing
    int expect;
};

struct ClickCase {
    const char* name;
    bool enabled;
    std::vector<Step> steps;
};

constexpr int kIn = 100, kOut = 300;

const ClickCase kClickCases[] = {
    {"PressAndReleaseOver", true, {{kIn, kIn, +1, 0}, {kIn, kIn, 0, 0}, {kIn, kIn, -1, 1}, {kIn, kIn, 0, 0}}},
    {"PressAndReleaseNextFrame", true, {{kIn, kIn, +1, 0}, {kIn, kIn, -1, 1}}},
    {"PressOutsideReleaseOver", true, {{kOut, kOut, +1, 0}, {kIn, kIn, 0, 0}, {kIn, kIn, -1, 0}}},
    {"LeaveWhileHeldCancels", true, {{kIn, kIn, +1, 0}, {kOut, kIn, 0, 0}, {kIn, kIn, 0, 0}, {kIn, kIn, -1, 0}}},
    {"ReleaseOutside", true, {{kIn, kIn, +1, 0}, {kOut, kOut, -1, 0}}},
    {"DisabledStillClicks", false, {{kIn, kIn, +1, 0}, {kIn, kIn, -1, 1}}},
    {"DisabledLeaveCancels", false, {{kIn, kIn, +1, 0}, {kOut, kOut, 0, 0}, {kIn, kIn, -1, 0}}},
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class FourFrameClick : public ControlsTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(FourFrameClick, ReportsClicksOnlyForPressAndReleaseOverIt) {
    WriteImage("b4.png", 160, 20);  // four 40x20 frames
    JBUTTONMAP4 button("b4.png");
    button.SetPos(kIn, kIn);
    button.Activate(GetParam().enabled);
    int frame = 0;
    for (const Step& s : GetParam().steps) {
        MoveTo(s.x, s.y);
        if (s.left != 0) engine.MouseButton(1, s.left > 0);
        EXPECT_EQ(button.Update(0, 0.0f), s.expect) << "frame " << frame;
        if (!GetParam().enabled) {
            EXPECT_FLOAT_EQ(button.quad.v[0].u, 0.75f);  // the disabled frame shows throughout
        }
        EndFrame();
        ++frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, FourFrameClick, ::testing::ValuesIn(kClickCases),
                         [](const auto& info) { return std::string(info.param.name); });

using FourFrameButton = ControlsTest;

TEST_F(FourFrameButton, ShowsTheFrameOfItsState) {
    WriteImage("b4.png", 160, 20);
    JBUTTONMAP4 button("b4.png");
    button.SetPos(kIn, kIn);
    EXPECT_EQ(button.frameSize.x, 40);
    EXPECT_FLOAT_EQ(button.quad.v[3].u, 0.25f);

    MoveTo(kIn, kIn);
    button.Update(0, 0.0f);
    EXPECT_EQ(button.GetState(), 1);
    EXPECT_FLOAT_EQ(button.quad.v[0].u, 0.25f);
    EndFrame();

    LeftDown();
    button.Update(0, 0.0f);
    EXPECT_EQ(button.GetState(), 2);
    EXPECT_FLOAT_EQ(button.quad.v[0].u, 0.5f);
    EndFrame();

    // The release frame keeps the pressed frame on screen; the state reads 0.
    LeftUp();
    EXPECT_EQ(button.Update(0, 0.0f), 1);
    EXPECT_EQ(button.GetState(), 0);
    EXPECT_FLOAT_EQ(button.quad.v[0].u, 0.5f);
    EndFrame();

    button.Activate(false);
    EXPECT_FLOAT_EQ(button.quad.v[0].u, 0.75f);
    EXPECT_FLOAT_EQ(button.quad.v[3].u, 1.0f);
}

TEST_F(FourFrameButton, ScaledButtonIsHitOnlyInItsUnscaledFrame) {
    WriteImage("b4.png", 160, 20);
    JBUTTONMAP4 button("b4.png");
    button.SetPos(kIn, kIn);
    button.SetSize(2.0f);
    EXPECT_FLOAT_EQ(button.scale.x, 0.5f);
    EXPECT_EQ(button.GetW(), 40);
    MoveTo(kIn + 30, kIn);  // on the drawn button, outside the unscaled frame
    button.Update(0, 0.0f);
    EXPECT_EQ(button.GetState(), 0);
    MoveTo(kIn + 19, kIn + 9);
    button.Update(0, 0.0f);
    EXPECT_EQ(button.GetState(), 1);
}

using PushButton = ControlsTest;

TEST_F(PushButton, ResultCodes) {
    WriteImage("p.png", 40, 20);
    JBUTTON button("p.png");
    button.SetPos(kIn, kIn);
    EXPECT_EQ(button.hitWidth, 40);
    EXPECT_EQ(button.hitHeight, 20);

    struct Case {
        int x;
        bool left, right, dbl;
        int expect;
    };
    const Case cases[] = {
        {kIn, true, false, false, 1},  {kIn, false, true, false, 2}, {kIn, true, true, false, 1},
        {kIn, false, false, true, 3},  {kIn, false, false, false, 0}, {kOut, true, false, false, 0},
        {kOut, false, false, true, 0},
    };
    for (const Case& c : cases) {
        MoveTo(c.x, kIn);
        if (c.left) LeftDown();
        if (c.right) RightDown();
        if (c.dbl) input()->EventMouseDblClick();
        EXPECT_EQ(button.Update(0, 0.0f), c.expect) << c.x << c.left << c.right << c.dbl;
        EndFrame();
        if (c.left) LeftUp();
        if (c.right) RightUp();
        EndFrame();
        EndFrame();
    }
}

TEST_F(PushButton, HeldButtonDoesNotRepeat) {
    WriteImage("p.png", 40, 20);
    JBUTTON button("p.png");
    button.SetPos(kIn, kIn);
    MoveTo(kIn, kIn);
    LeftDown();
    EXPECT_EQ(button.Update(0, 0.0f), 1);
    EndFrame();
    EXPECT_EQ(button.Update(0, 0.0f), 0);
}

TEST_F(PushButton, HitRectangleScalesWithTheButton) {
    WriteImage("p.png", 40, 20);
    JBUTTON button("p.png");
    button.SetPos(kIn, kIn);
    MoveTo(kIn + 30, kIn + 15);
    EXPECT_FALSE(button.IsMouseInButton());
    button.SetSize(2.0f);
    EXPECT_TRUE(button.IsMouseInButton());
    MoveTo(kIn + 40, kIn);  // exactly on the scaled right edge: outside
    EXPECT_FALSE(button.IsMouseInButton());
}

using CheckBox = ControlsTest;

TEST_F(CheckBox, TogglesOnThePressWithinItsRadius) {
    WriteImage("chk.png", 40, 20);  // box and tick, 20x20 each: radius 10
    JBUTTONCHK box("chk.png");
    box.SetPos(kIn, kIn);
    EXPECT_EQ(box.hitRadius, 10);

    MoveTo(kIn + 9, kIn);
    LeftDown();
    EXPECT_EQ(box.Update(0, 0.0f), 1);
    EXPECT_EQ(box.GetState(), 1);
    EndFrame();
    EXPECT_EQ(box.Update(0, 0.0f), 0);  // held: no second toggle
    LeftUp();
    EXPECT_EQ(box.Update(0, 0.0f), 0);  // release does nothing
    EXPECT_EQ(box.GetState(), 1);
    EndFrame();

    MoveTo(kIn + 10, kIn);  // exactly at the radius: outside
    LeftDown();
    EXPECT_EQ(box.Update(0, 0.0f), 0);
    EXPECT_EQ(box.GetState(), 1);
    EndFrame();
    LeftUp();
    EndFrame();

    MoveTo(kIn, kIn - 5);
    LeftDown();
    EXPECT_EQ(box.Update(0, 0.0f), 1);
    EXPECT_EQ(box.GetState(), 0);
}

TEST_F(CheckBox, DrawsBoxThenTick) {
    WriteImage("chk.png", 40, 20);
    JBUTTONCHK box("chk.png");
    box.SetPos(kIn, kIn);
    struct Case {
        int ticked;
        bool drawBox;
        std::vector<float> leftU;  // left texel of each quad drawn
    };
    const Case cases[] = {
        {0, true, {0.0f}}, {1, true, {0.0f, 0.5f}}, {0, false, {0.0f}}, {1, false, {0.5f}},
    };
    for (const Case& c : cases) {
        box.ticked = c.ticked;
        box.drawBox = c.drawBox;
        engine.ClearDraws();
        box.Render(0);
        ASSERT_EQ(engine.draws().size(), c.leftU.size()) << c.ticked << c.drawBox;
        for (size_t i = 0; i < c.leftU.size(); ++i) {
            const auto& v = engine.draws()[i].vertices;
            EXPECT_FLOAT_EQ(v[0].u, c.leftU[i]);
            // One half wide (20 px), centred on the position.
            EXPECT_FLOAT_EQ(v[0].x, 90.0f);
            EXPECT_FLOAT_EQ(v[3].x, 110.0f);
        }
    }
}

int g_plainCalls = 0;
void PlainClick() { ++g_plainCalls; }
int g_lastId = -1;
void IdClick(void* button) { g_lastId = static_cast<BUTTONACT*>(button)->id; }

using ActionButton = ControlsTest;

TEST_F(ActionButton, CallsItsFunctionOnAClickAlsoWhileDisabled) {
    WriteImage("b4.png", 160, 20);
    g_plainCalls = 0;
    g_lastId = -1;
    BUTTONACT plain("b4.png", PlainClick);
    BUTTONACT withId("b4.png", IdClick, 7);
    plain.SetPos(kIn, kIn);
    withId.SetPos(kIn, kIn);
    withId.Activate(false);
    MoveTo(kIn, kIn);
    LeftDown();
    EXPECT_EQ(plain.Update(0, 0.0f), 0);
    EXPECT_EQ(withId.Update(0, 0.0f), 0);
    EndFrame();
    LeftUp();
    EXPECT_EQ(plain.Update(0, 0.0f), 1);
    EXPECT_EQ(withId.Update(0, 0.0f), 1);
    EXPECT_EQ(g_plainCalls, 1);
    EXPECT_EQ(g_lastId, 7);
    EndFrame();
    EXPECT_EQ(plain.Update(0, 0.0f), 0);
    EXPECT_EQ(g_plainCalls, 1);
}

TEST_F(ActionButton, OverSoundAgainAfterEveryClick) {
    VUZ::ST_SS* sounds = engine.game()->GetSoundSystem();
    if (!sounds || !sounds->IsOpen()) GTEST_SKIP() << "no audio device, not even the dummy one";
    testsupport::WriteFile("over.wav", testsupport::MakeWav(2205, 50));
    std::unique_ptr<VUZ::ST_A> over(sounds->GetSound("over.wav"));
    ASSERT_TRUE(over && over->Loaded());
    // A repeating sound: every start takes a further channel while the
    // earlier ones still play, so each start shows as a new channel.
    over->setRepeat(true);
    int channel = over->Channel();
    ASSERT_EQ(channel, -1);
    auto started = [&]() {
        const int now = over->Channel();
        const bool changed = now != channel && now >= 0;
        channel = now;
        return changed;
    };

    WriteImage("b4.png", 160, 20);
    BUTTONACT button("b4.png", static_cast<void (*)()>(nullptr));
    button.SetOver(over.get());
    button.SetPos(kIn, kIn);
    MoveTo(kIn, kIn);
    // Each frame: the left button's action, whether the over sound started in
    // it, and whether it has played for the current stay in hover afterwards.
    struct Frame {
        int left;
        bool starts;
        bool played;
    };
    const Frame frames[] = {{0, true, true},    {0, false, true}, {+1, false, false},
                            {-1, false, false}, {0, true, true},  {0, false, true}};
    int i = 0;
    for (const Frame& f : frames) {
        if (f.left != 0) engine.MouseButton(1, f.left > 0);
        button.Update(0, 0.0f);
        EXPECT_EQ(started(), f.starts) << "frame " << i;
        EXPECT_EQ(button.overPlayed, f.played) << "frame " << i++;
        EndFrame();
    }
}

// The window tells the pointer left it while it rested on the button: the
// hover and its tip end, though the last position lies on the button; when
// the pointer comes back they come back.
TEST_F(ActionButton, LeavingTheWindowEndsTheHoverAndTheTip) {
    WriteImage("b4.png", 160, 20);
    VUZ::JFONT font(WriteFont(20).c_str());
    engine.SetDt(0.01f);
    BUTTONACT button("b4.png", static_cast<void (*)()>(nullptr));
    button.SetPos(kIn, kIn);
    button.tip = "Hi";
    button.tipFont = &font;
    MoveTo(kIn, kIn);
    engine.window().SetPointer(kIn, kIn, 0);
    auto frame = [&] {
        engine.StepUpdate();
        button.Update(0, 0.0f);
    };
    frame();
    frame();
    ASSERT_TRUE(button.tipShown);
    ASSERT_EQ(button.GetState(), JBUTTONMAP4::STATE_HOVER);

    platform::WindowEvent e;
    e.type = platform::WindowEvent::Type::MouseLeave;
    engine.WindowEvent(e);
    frame();
    EXPECT_EQ(button.GetState(), JBUTTONMAP4::STATE_NORMAL);
    frame();  // the tip follows the state of the frame before
    EXPECT_FALSE(button.tipShown);
    frame();
    EXPECT_FALSE(button.tipShown);

    e.type = platform::WindowEvent::Type::MouseEnter;
    engine.WindowEvent(e);
    frame();
    frame();
    EXPECT_TRUE(button.tipShown);
}

TEST_F(ActionButton, TipShowsFromTheSecondHoverFrameOnlyWithTextAndFont) {
    WriteImage("b4.png", 160, 20);
    VUZ::JFONT font(WriteFont(20).c_str());
    engine.SetDt(0.01f);
    BUTTONACT button("b4.png", static_cast<void (*)()>(nullptr));
    button.SetPos(kIn, kIn);
    MoveTo(kIn, kIn);
    button.tip = "Hi";
    for (int i = 0; i < 3; ++i) {  // no font: never shown
        engine.StepUpdate();
        button.Update(0, 0.0f);
        EXPECT_FALSE(button.tipShown);
    }
    button.tipFont = &font;
    MoveTo(kOut, kOut);
    button.Update(0, 0.0f);
    EndFrame();
    MoveTo(kIn, kIn);
    engine.StepUpdate();
    button.Update(0, 0.0f);
    EXPECT_FALSE(button.tipShown);  // first hover frame
    engine.StepUpdate();
    button.Update(0, 0.0f);
    EXPECT_TRUE(button.tipShown);

    engine.ClearDraws();
    button.RenderTip();
    // A filled box with its four edges, then the two letters.
    const auto& d = engine.draws();
    ASSERT_EQ(d.size(), 7u);
    EXPECT_EQ(d[0].texture, 0u);
    EXPECT_EQ(GlyphsDrawn(d, font.page->GetTexture()), u"Hi");
    // "Hi" is 2 x (10 + 5) = 30 wide; the frame 20 high, the font's line 20.
    // The box straddles the button's top edge (y - 10): from x - 15 - 5 to
    // x + 15 + 8 + 5 and from the edge - 14 to the edge + 18.
    EXPECT_FLOAT_EQ(d[0].vertices[0].x, kIn - 20);
    EXPECT_FLOAT_EQ(d[0].vertices[0].y, kIn - 24);
    EXPECT_FLOAT_EQ(d[0].vertices[2].x, kIn + 28);
    EXPECT_FLOAT_EQ(d[0].vertices[2].y, kIn + 8);
    EXPECT_EQ(d[0].vertices[0].color, 0x88000000u);
    EXPECT_EQ(d[1].vertices[0].color, 0xFFFFCC00u);
    // The tip is centred on the top edge.
    EXPECT_FLOAT_EQ(d[5].vertices[0].x, kIn - 15);
    EXPECT_FLOAT_EQ(d[5].vertices[0].y, kIn - 10 - 10);

    MoveTo(kOut, kOut);
    button.Update(0, 0.0f);
    EndFrame();
    button.Update(0, 0.0f);
    EXPECT_FALSE(button.tipShown);
}

}  // namespace
}  // namespace controls_test
