// The two reports that tell the player a thing once per run: a data file of
// the game folder that cannot be used, and a file of the player's that cannot
// be written. One rule through both: once per file and reason, whatever else
// the report says; another reason or another file is told; a new run (the
// record forgotten) tells again.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/data_file_report.h"
#include "engine/unkept_file_report.h"

#include "support/stderr_capture.h"

namespace {

// A report of the table: a file, one of a front end's three reasons and one
// of its two asides (what the report says besides, not part of what is told
// once: a data file's detail, what an unkept file held).
struct Report {
    const char* file;
    int reason;
    int aside;
};

// One front end of the rule: how it reports, and the line it writes.
struct FrontEnd {
    const char* name;
    std::function<void()> forget;
    // True or false when the front end says whether it wrote its line.
    std::function<std::optional<bool>(const Report&)> report;
    std::function<std::string(const Report&)> line;
};

const char* const kProblems[] = {"cannot be opened", "has missing or damaged entries", "is not well-formed XML"};
const char* const kDetails[] = {"Not a zip archive", ""};
const int kErrors[] = {ENOSPC, EFBIG, 0};  // 0: no reason known
const char* const kWhats[] = {"the settings", "the choice of player"};

const FrontEnd kFrontEnds[] = {
    {"a data file that cannot be used", VUZ::ForgetDataFileReportsForTests,
     [](const Report& r) -> std::optional<bool> {
         return VUZ::ReportDataFile(r.file, kProblems[r.reason], kDetails[r.aside], "its images are drawn blank");
     },
     [](const Report& r) {
         std::string line = std::string("Warning: ") + r.file + " " + kProblems[r.reason];
         if (*kDetails[r.aside] != 0) line += std::string(" (") + kDetails[r.aside] + ")";
         return line + ": its images are drawn blank.\n";
     }},
    {"a file of the player's that cannot be written", VUZ::ForgetUnkeptFileReportsForTests,
     [](const Report& r) -> std::optional<bool> {
         VUZ::ReportUnkeptFile(r.file, kWhats[r.aside], kErrors[r.reason]);
         return std::nullopt;
     },
     [](const Report& r) {
         std::string line = std::string("Error: ") + kWhats[r.aside] + " will not be kept (cannot write " + r.file;
         if (kErrors[r.reason] != 0) line += std::string(": ") + std::strerror(kErrors[r.reason]);
         return line + "); the game goes on.\n";
     }},
};

TEST(ToldOnceReports, EachFileAndReasonIsToldOncePerRun) {
    struct Call {
        Report report;
        bool told;
    };
    struct Case {
        const char* name;
        std::vector<Call> calls;  // each case a new run
    };
    const char* a = "/d/a.bin";
    const char* b = "/d/b.xml";
    const Case cases[] = {
        {"a repeat", {{{a, 0, 0}, true}, {{a, 0, 0}, false}, {{a, 0, 0}, false}}},
        {"the same file and reason, said otherwise", {{{a, 0, 0}, true}, {{a, 0, 1}, false}}},
        {"another reason", {{{a, 0, 0}, true}, {{a, 1, 0}, true}, {{a, 0, 0}, false}, {{a, 1, 1}, false}}},
        {"another file", {{{a, 0, 0}, true}, {{b, 0, 0}, true}, {{b, 0, 1}, false}}},
        {"the third reason, then the first", {{{a, 2, 1}, true}, {{a, 2, 1}, false}, {{a, 0, 1}, true}}},
    };
    for (const FrontEnd& front : kFrontEnds) {
        SCOPED_TRACE(front.name);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            front.forget();
            for (const Call& call : c.calls) {
                SCOPED_TRACE(std::string(call.report.file) + " reason " + std::to_string(call.report.reason) +
                             " aside " + std::to_string(call.report.aside));
                testsupport::StderrCapture stderrCapture;
                const std::optional<bool> written = front.report(call.report);
                EXPECT_EQ(stderrCapture.Take(), call.told ? front.line(call.report) : "");
                if (written) {
                    EXPECT_EQ(*written, call.told);
                }
            }
        }
        front.forget();
    }
}

}  // namespace
