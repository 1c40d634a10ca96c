// The window's small system queries and the pointer move to the middle of
// the screen, on the fake window.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>

#include "engine/app_window.h"
#include "support/fake_engine.h"

namespace {

// GetMousePos reads the window it is given, while the button queries take no window yet follow the
// pointer state set on the fake window, so each SetPointer call flips them.
TEST(SystemQueries, PointerAndButtonsComeFromTheGameWindow) {
    testsupport::FakeEngine engine;
    platform::FakeWindow& w = engine.window();
    w.SetPointer(300, 200, platform::Window::kRightButton);
    int x = -1, y = -1;
    VUZ::isys.GetMousePos(&w, &x, &y);
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 200);
    EXPECT_FALSE(VUZ::isys.isLButtonDown());
    EXPECT_TRUE(VUZ::isys.isRButtonDown());
    w.SetPointer(0, 0, platform::Window::kLeftButton);
    EXPECT_TRUE(VUZ::isys.isLButtonDown());
    EXPECT_FALSE(VUZ::isys.isRButtonDown());

    // The pointer goes to the window's corner plus (x + 800, y + 600).
    VUZ::MouseGoMiddleScreen(12, -30);
    // The fake window's corner sits at the origin, so the pointer lands at 12 + 800 = 812 and -30
    // + 600 = 570.
    EXPECT_EQ(w.pointerX, 812);
    EXPECT_EQ(w.pointerY, 570);

    const VUZ::ERECT r = VUZ::isys.GetERect(&w);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, w.ClientWidth());
    EXPECT_EQ(r.bottom, w.ClientHeight());
    // A rectangle of zero width would pass the equalities above, so its right edge must also be
    // above zero.
    EXPECT_GT(r.right, 0);
}

TEST(SystemQueries, WithoutAWindowTheyTraceAndGiveZeros) {
    testing::internal::CaptureStdout();
    int x = 5, y = 5;
    // x and y start at 5, so the zeros show the outputs are written even for a null window; each
    // query also prints a trace line on standard output.
    VUZ::isys.GetMousePos(nullptr, &x, &y);
    const VUZ::ERECT r = VUZ::isys.GetERect(nullptr);
    const std::string trace = testing::internal::GetCapturedStdout();
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(r.right, 0);
    EXPECT_EQ(r.bottom, 0);
    EXPECT_NE(trace.find("Error iSys::GetMousePos\n"), std::string::npos);
    EXPECT_NE(trace.find("ERECT BAD\n"), std::string::npos);
}

TEST(SystemQueries, DateMemoryAndUsage) {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    ASSERT_NE(localtime_r(&now, &t), nullptr);
    JST::iPOINT3 d{0, 0, 0};
    VUZ::isys.GetData(&d);
    EXPECT_EQ(d.x, t.tm_mday);
    EXPECT_EQ(d.y, t.tm_mon + 1);
    EXPECT_EQ(d.z, t.tm_year + 1900);
    // The text form is day:month:year with no zero padding, and the caller frees it with delete[].
    const std::unique_ptr<char[]> text(VUZ::isys.GetData());
    EXPECT_EQ(std::string(text.get()),
              std::to_string(t.tm_mday) + ":" + std::to_string(t.tm_mon + 1) + ":" + std::to_string(t.tm_year + 1900));
    EXPECT_GT(VUZ::isys.GetOP(), 0);
    EXPECT_EQ(VUZ::isys.GetAppMemUsage(), 0);
}

}  // namespace
