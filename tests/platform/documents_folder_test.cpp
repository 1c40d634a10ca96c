// The per-user data folder as the environment names it: what the game may
// make of it (private folders, never the home folder itself) and why it
// cannot start without one.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/fs.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::CurrentTestFolder;
using testsupport::ScopedEnv;

mode_t ModeOf(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

struct ProblemCase {
    const char* name;
    std::optional<std::string> xdg;
    std::optional<std::string> home;  // "@" stands for the test's folder
    std::string problem;              // "@" likewise
};
void PrintTo(const ProblemCase& c, std::ostream* os) { *os << c.name; }

std::optional<std::string> InTestFolder(const std::optional<std::string>& s) {
    if (!s) return s;
    std::string out = *s;
    if (const size_t at = out.find('@'); at != std::string::npos) out.replace(at, 1, CurrentTestFolder().string());
    return out;
}

class DocumentsFolderProblems : public testing::TestWithParam<ProblemCase> {};

TEST_P(DocumentsFolderProblems, SaysWhy) {
    const ProblemCase& c = GetParam();
    fs::create_directories(CurrentTestFolder() / "home");
    testsupport::WriteFile(CurrentTestFolder() / "home" / "file", "x");
    ScopedEnv xdg("XDG_DATA_HOME", InTestFolder(c.xdg));
    ScopedEnv home("HOME", InTestFolder(c.home));
    EXPECT_EQ(platform::DocumentsFolderProblem(), *InTestFolder(c.problem));
    // Nothing is made where there is no folder to use.
    if (!c.problem.empty()) {
        EXPECT_FALSE(platform::MakeDocumentsFolder());
        EXPECT_FALSE(fs::exists(CurrentTestFolder() / "gone"));
        EXPECT_FALSE(fs::exists(CurrentTestFolder() / "home" / "u"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentsFolderProblems,
    testing::Values(
        ProblemCase{"HomeThere", std::nullopt, std::string("@/home"), ""},
        ProblemCase{"XdgMissingIsMadeLater", std::string("@/gone/share"), std::nullopt, ""},
        ProblemCase{"NoHome", std::nullopt, std::nullopt, "neither XDG_DATA_HOME nor HOME is set"},
        ProblemCase{"EmptyHome", std::string(""), std::string(""), "neither XDG_DATA_HOME nor HOME is set"},
        ProblemCase{"RelativeHome", std::nullopt, std::string("home/u"),
                    "neither XDG_DATA_HOME nor HOME is an absolute path (HOME is \"home/u\")"},
        ProblemCase{"MissingHome", std::nullopt, std::string("@/gone/u"),
                    "the home folder @/gone/u (HOME) does not exist"},
        ProblemCase{"HomeIsAFile", std::nullopt, std::string("@/home/file/"),
                    "the home folder @/home/file (HOME) is not a folder"}),
    [](const testing::TestParamInfo<ProblemCase>& info) { return info.param.name; });

// Under an existing home, the missing levels of ~/.local/share are made,
// each readable by the user alone; the home folder keeps its mode.
TEST(DocumentsFolder, LevelsBelowTheHomeAreMadePrivate) {
    const fs::path home = CurrentTestFolder() / "home";
    fs::create_directories(home);
    ::chmod(home.c_str(), 0755);
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    ScopedEnv homeVar("HOME", home.string() + "/");
    ASSERT_TRUE(platform::MakeDocumentsFolder());
    EXPECT_EQ(ModeOf(home), 0755u);
    EXPECT_EQ(ModeOf(home / ".local"), 0700u);
    EXPECT_EQ(ModeOf(home / ".local" / "share"), 0700u);
    // Folders already there are left as they are.
    ::chmod((home / ".local").c_str(), 0750);
    ASSERT_TRUE(platform::MakeDocumentsFolder());
    EXPECT_EQ(ModeOf(home / ".local"), 0750u);
}

// XDG_DATA_HOME names the folder whole: every missing level is made, private.
TEST(DocumentsFolder, MissingXdgFolderIsMadePrivate) {
    const fs::path data = CurrentTestFolder() / "new" / "share";
    ScopedEnv xdg("XDG_DATA_HOME", data.string());
    ASSERT_TRUE(platform::MakeDocumentsFolder());
    EXPECT_EQ(ModeOf(data.parent_path()), 0700u);
    EXPECT_EQ(ModeOf(data), 0700u);
}

TEST(DocumentsFolder, PrivateFolderIsTheOwnersAlone) {
    ASSERT_TRUE(platform::MakePrivateDirectory("mine"));
    EXPECT_EQ(ModeOf("mine"), 0700u);
    EXPECT_TRUE(platform::MakePrivateDirectory("mine"));  // there already
    testsupport::WriteFile("afile", "x");
    EXPECT_FALSE(platform::MakePrivateDirectory("afile"));
}

}  // namespace
