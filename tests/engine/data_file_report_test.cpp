#include "engine/data_file_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "support/stderr_capture.h"

namespace {

// Each file and problem is told once per run, whatever the detail.
TEST(DataFileReport, EachFileAndProblemOnce) {
    struct Call {
        const char* file;
        const char* problem;
        const char* detail;
        const char* written;  // "" when nothing is written
    };
    const std::vector<Call> calls = {
        {"DATA/menu", "cannot be opened", "Not a zip archive",
         "Warning: DATA/menu cannot be opened (Not a zip archive): its images are drawn blank.\n"},
        {"DATA/menu", "cannot be opened", "Not a zip archive", ""},
        {"DATA/menu", "cannot be opened", "another detail", ""},
        {"DATA/menu", "has missing or damaged entries", "",
         "Warning: DATA/menu has missing or damaged entries: its images are drawn blank.\n"},
        {"DATA/book", "cannot be opened", "Not a zip archive",
         "Warning: DATA/book cannot be opened (Not a zip archive): its images are drawn blank.\n"},
    };
    VUZ::ForgetDataFileReportsForTests();
    for (const Call& c : calls) {
        SCOPED_TRACE(std::string(c.file) + " " + c.problem + " " + c.detail);
        testsupport::StderrCapture stderrCapture;
        const bool written = VUZ::ReportDataFile(c.file, c.problem, c.detail, "its images are drawn blank");
        EXPECT_EQ(stderrCapture.Take(), c.written);
        EXPECT_EQ(written, *c.written != 0);
    }
    VUZ::ForgetDataFileReportsForTests();
    testsupport::StderrCapture stderrCapture;
    EXPECT_TRUE(VUZ::ReportDataFile("DATA/menu", "cannot be opened", "", "x"));
    EXPECT_EQ(stderrCapture.Take(), "Warning: DATA/menu cannot be opened: x.\n");
}

TEST(DataFileReport, XmlProblems) {
    struct Case {
        std::string bytes;
        const char* problem;
    };
    const std::vector<Case> cases = {
        {"", "it is empty"},
        {"  \n<!-- only a comment -->\n", "it holds no XML element"},
        {"<a><b></a>", "Start-end tags mismatch at byte 8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        pugi::xml_document doc;
        const pugi::xml_parse_result r = doc.load_buffer(c.bytes.data(), c.bytes.size());
        ASSERT_FALSE(r);
        EXPECT_EQ(VUZ::XmlProblem(r, c.bytes.size()), c.problem);
    }
}

}  // namespace
