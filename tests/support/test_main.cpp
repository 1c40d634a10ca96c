// Shared main for every test program: each test runs in a folder of its own,
// which is its working directory and holds its XDG_DATA_HOME, so no test reads
// or writes the user's real folders or the source tree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/data_file_report.h"
#include "engine/unkept_file_report.h"
#include "platform/fs.h"
#include "support/temp_folder.h"

namespace testsupport {
namespace {

std::unique_ptr<TempFolder> g_folder;
std::filesystem::path g_path;

class PerTestFolder : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        g_folder = std::make_unique<TempFolder>();
        g_path = g_folder->path();
        std::filesystem::create_directories(g_path / "xdg");
        std::filesystem::current_path(g_path);
        setenv("XDG_DATA_HOME", (g_path / "xdg").c_str(), 1);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        std::filesystem::current_path(std::filesystem::temp_directory_path());
        g_folder.reset();
        platform::ClearFencesForTests();
        VUZ::ForgetUnkeptFileReportsForTests();
        VUZ::ForgetDataFileReportsForTests();
    }
};

}  // namespace

const std::filesystem::path& CurrentTestFolder() { return g_path; }

}  // namespace testsupport

#ifdef JIGSAW_KEEP_LIBRARIES_LOADED
// Sanitizer builds: no library is unloaded before the leak check at exit,
// which scans the globals of every loaded library. The GL driver, unloaded,
// would leave what its globals held reported as leaked, and its frames in a
// thread sanitizer report would lose the library name they are matched by.
extern "C" int dlclose(void*) { return 0; }
#endif

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::PerTestFolder);
    return RUN_ALL_TESTS();
}
