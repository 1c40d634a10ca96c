#include "engine/kept_aside.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/data_file_report.h"
#include "platform/fs.h"

namespace VUZ {

namespace {
// More numbers than anyone keeps; past them the file stays where it is.
constexpr int kMostAside = 1000;
}  // namespace

std::string KeepAside(const std::string& path) {
    for (int n = 1; n < kMostAside; ++n) {
        const std::string aside = path + ".bad" + (n == 1 ? std::string() : std::to_string(n));
        if (platform::FileExists(aside)) continue;
        if (std::rename(path.c_str(), aside.c_str()) == 0) {
            std::printf("%s moved to %s\n", path.c_str(), aside.c_str());
            return aside;
        }
        const int err = errno;
        std::printf("%s cannot be moved to %s: %s\n", path.c_str(), aside.c_str(), std::strerror(err));
        errno = err;
        return std::string();
    }
    errno = EEXIST;
    return std::string();
}

std::string KeptAsideText(const std::string& aside, int err, WhenNotKeptAside whenNot) {
    if (!aside.empty()) return "it is kept as " + aside;
    const char* fate = whenNot == WhenNotKeptAside::WrittenOver ? "it is written over" : "it stays as it is";
    return std::string(fate) + " (it cannot be moved aside: " + std::strerror(err) + ")";
}

std::string ReportAndKeepAside(const std::string& path, const std::string& problem, const std::string& detail,
                               const std::string& instead, WhenNotKeptAside whenNot) {
    if (!platform::IsRegularFile(path)) {
        ReportDataFile(path, problem, detail, instead);
        errno = 0;
        return std::string();
    }
    const std::string aside = KeepAside(path);
    const int err = errno;
    ReportDataFile(path, problem, detail, instead + "; " + KeptAsideText(aside, err, whenNot));
    errno = aside.empty() ? err : 0;
    return aside;
}

}  // namespace VUZ
