/*
 * Writes one warning line to standard error per file and problem pair, using a process-wide record
 * of the pairs already told. It also reads XML data files whole. A read failure or a parse failure
 * becomes the problem and detail that a report takes.
 */
#include "engine/data_file_report.h"

#include <cstdio>
#include <utility>

#include "engine/told_once.h"
#include "platform/fs.h"

namespace VUZ {
namespace {

ToldOnce& TheReports() {
    // Never destroyed: a loader thread may still report while the process ends.
    static auto* reports = new ToldOnce();
    return *reports;
}

}  // namespace

bool ReportDataFile(const std::string& file, const std::string& problem, const std::string& detail,
                    const std::string& instead) {
    if (!TheReports().First(file, problem)) return false;
    std::string line = "Warning: " + file + " " + problem;
    if (!detail.empty()) line += " (" + detail + ")";
    line += ": " + instead + ".\n";
    // The line is built in full, written with one fwrite and flushed, so it shows at once even
    // when standard error is buffered.
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    return true;
}

std::string XmlProblem(const pugi::xml_parse_result& result, size_t size) {
    if (result.status == pugi::status_no_document_element) {
        // An empty file and a file holding no element both end as no document element, and the
        // byte count tells the two apart.
        if (size == 0) return "it is empty";
        return "it holds no XML element";
    }
    return std::string(result.description()) + " at byte " + std::to_string(result.offset);
}

bool ReadXmlDataFile(const std::string& path, pugi::xml_document& doc, DataFileProblem* why) {
    // Cleared first, so a failure never leaves an earlier document in doc.
    doc.reset();
    std::string bytes;
    DataFileProblem found;
    if (!platform::ReadWholeFile(path, bytes, platform::kMaxXmlFileBytes)) {
        found.problem = "cannot be read";
        found.detail = platform::WhyNotReadable(path, platform::kMaxXmlFileBytes);
    } else if (const pugi::xml_parse_result parsed = doc.load_buffer(bytes.data(), bytes.size()); !parsed) {
        found.problem = "is not well-formed XML";
        found.detail = XmlProblem(parsed, bytes.size());
        // Drops any partial tree from the failed parse, so doc is empty whenever the result is
        // false.
        doc.reset();
    } else {
        return true;
    }
    // why is written only on failure and is left untouched on success.
    if (why) *why = std::move(found);
    return false;
}

void ForgetDataFileReportsForTests() { TheReports().Forget(); }

}  // namespace VUZ
