// An "icon.png" in the game folder that is there but cannot be used: the
// window comes up without it and says which file and why, for the player's
// report; a good icon or none says nothing.
#include "platform/window.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/image.h"
#include "support/permissions_bind.h"
#include "support/temp_folder.h"

namespace {

std::optional<platform::UnusableFile> IconProblemOfANewWindow() {
    auto w = platform::MakeSdlWindow();
    EXPECT_TRUE(w->SetMode(1024, 768, false));
    return w->UnusableIcon();
}

// A 16x16 icon the window can use.
bool WriteGoodIcon() {
    platform::Image icon;
    icon.width = icon.height = 16;
    icon.pixels.assign(16 * 16, 0xFF102030u);
    return platform::SaveImageFile("icon.png", icon);
}

TEST(SdlWindowIconProblem, DamagedIconIsNamed) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    testsupport::WriteFile("icon.png", std::string("\x89PNG\r\n\x1a\n", 8) + "cut short");
    const std::optional<platform::UnusableFile> problem = IconProblemOfANewWindow();
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->file, "icon.png");
    EXPECT_EQ(problem->problem, "is not an image the game can read");
    EXPECT_EQ(problem->detail, "");
}

TEST(SdlWindowIconProblem, UnreadableIconIsNamed) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    ASSERT_TRUE(WriteGoodIcon());
    ASSERT_EQ(::chmod("icon.png", 0), 0);
    testsupport::PermissionsBind bind;
    const std::optional<platform::UnusableFile> problem = IconProblemOfANewWindow();
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->file, "icon.png");
    EXPECT_EQ(problem->problem, "cannot be read");
    EXPECT_EQ(problem->detail, "Permission denied");
}

TEST(SdlWindowIconProblem, GoodIconOrNoneSaysNothing) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    EXPECT_FALSE(IconProblemOfANewWindow().has_value());
    ASSERT_TRUE(WriteGoodIcon());
    EXPECT_FALSE(IconProblemOfANewWindow().has_value());
}

}  // namespace
