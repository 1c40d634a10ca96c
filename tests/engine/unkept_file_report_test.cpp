// Telling the player that a file of theirs cannot be written: not again for
// a folder put out of use (once per file and reason: told_once_reports_test).
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/unkept_file_report.h"
#include "platform/fs.h"

#include "support/stderr_capture.h"

namespace {

// A folder put out of use was told when it was; its files are not told again.
TEST(UnkeptFileReportTest, FilesOfAFolderOutOfUseAreNotToldAgain) {
    platform::FenceFolder("/d/Player/");
    testsupport::StderrCapture stderrCapture;
    VUZ::ReportUnkeptFile("/d/Player/set.bin", "the settings", ENOENT);
    VUZ::ReportUnkeptFile("/d/LC.pzl", "the choice of player", ENOENT);
    EXPECT_EQ(stderrCapture.Take(), std::string("Error: the choice of player will not be kept (cannot write "
                                                "/d/LC.pzl: ") +
                                        std::strerror(ENOENT) + "); the game goes on.\n");
}

}  // namespace
