// The per-user folder as the game starts on it: made private to the user on a
// first start, and no start at all on a home folder it cannot use.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "game_fixture.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::CurrentTestFolder;
using testsupport::ScopedEnv;

class PerUserFolder : public game_test::GameTest {
protected:
    static mode_t ModeOf(const fs::path& path) {
        struct stat st {};
        EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
        return st.st_mode & 07777;
    }
};

// A first start makes the missing levels below the home folder and the
// company and game folders, each readable by the user alone.
TEST_F(PerUserFolder, FirstStartMakesPrivateFolders) {
    const fs::path home = CurrentTestFolder() / "home";
    fs::create_directories(home);
    ::chmod(home.c_str(), 0755);
    const ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    const ScopedEnv homeVar("HOME", home.string());
    VUZ::ST_GAME* g = Make(1920, 1080);
    testing::internal::CaptureStdout();
    const int started = g->Init("Co", "Puzzles");
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(started, 0);
    const fs::path share = home / ".local" / "share";
    EXPECT_TRUE(fs::is_regular_file(share / "Co" / "Puzzles" / "game.xml"));
    for (const fs::path& made : {home / ".local", share, share / "Co", share / "Co" / "Puzzles"})
        EXPECT_EQ(ModeOf(made), 0700u) << made;
    EXPECT_EQ(ModeOf(home), 0755u);
}

// A home folder the game cannot use stops it with the reason, before
// anything is made: a relative HOME (it would lead into the game's own data
// folder, the working directory) and a HOME that does not exist (the game
// never makes the user's home).
TEST_F(PerUserFolder, UnusableHomeEndsWithStatusOneAndMakesNothing) {
    struct Case {
        const char* home;
        const char* said;
    };
    const fs::path missing = CurrentTestFolder() / "gone" / "user";
    const Case cases[] = {
        {"home/user", "No per-user folder: neither XDG_DATA_HOME nor HOME is an absolute path"},
        {missing.c_str(), "No per-user folder: the home folder .* \\(HOME\\) does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.home);
        EXPECT_EXIT(
            {
                unsetenv("XDG_DATA_HOME");
                setenv("HOME", c.home, 1);
                Make(1920, 1080)->Init("Co", "Puzzles");
            },
            ::testing::ExitedWithCode(1), c.said);
        EXPECT_FALSE(fs::exists(CurrentTestFolder() / "home"));
        EXPECT_FALSE(fs::exists(CurrentTestFolder() / "gone"));
    }
}

}  // namespace
