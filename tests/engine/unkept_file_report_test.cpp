// Telling the player that a file of theirs cannot be written: once per file
// and reason in a run, with what will not be kept and why.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "engine/unkept_file_report.h"
#include "platform/fs.h"

#include "support/stderr_capture.h"

namespace {

struct Report {
    const char* path;
    const char* what;
    int err;
};

struct Case {
    const char* name;
    std::vector<Report> reports;
    std::vector<Report> told;  // the lines expected, in order
};

std::string Line(const Report& r) {
    std::string line = std::string("Error: ") + r.what + " will not be kept (cannot write " + r.path;
    if (r.err != 0) line += std::string(": ") + std::strerror(r.err);
    return line + "); the game goes on.\n";
}

TEST(UnkeptFileReportTest, EachFileAndReasonIsToldOnce) {
    const Report fullA{"/d/a.bin", "the settings", ENOSPC};
    const Report limitA{"/d/a.bin", "the settings", EFBIG};
    const Report fullB{"/d/b.xml", "the display mode", ENOSPC};
    const Report unknownA{"/d/a.bin", "the settings", 0};
    const Case cases[] = {
        {"a repeat", {fullA, fullA, fullA}, {fullA}},
        {"another reason", {fullA, limitA, fullA}, {fullA, limitA}},
        {"another file", {fullA, fullB, fullB}, {fullA, fullB}},
        {"no reason known", {unknownA, unknownA, fullA}, {unknownA, fullA}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VUZ::ForgetUnkeptFileReportsForTests();
        testsupport::StderrCapture stderrCapture;
        for (const Report& r : c.reports) VUZ::ReportUnkeptFile(r.path, r.what, r.err);
        std::string expected;
        for (const Report& r : c.told) expected += Line(r);
        EXPECT_EQ(stderrCapture.Take(), expected);
    }
}

// A folder put out of use was told when it was; its files are not told again.
TEST(UnkeptFileReportTest, FilesOfAFolderOutOfUseAreNotToldAgain) {
    platform::FenceFolder("/d/Player/");
    testsupport::StderrCapture stderrCapture;
    VUZ::ReportUnkeptFile("/d/Player/set.bin", "the settings", ENOENT);
    VUZ::ReportUnkeptFile("/d/LC.pzl", "the choice of player", ENOENT);
    EXPECT_EQ(stderrCapture.Take(), Line({"/d/LC.pzl", "the choice of player", ENOENT}));
}

}  // namespace
