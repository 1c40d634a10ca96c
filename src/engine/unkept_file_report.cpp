#include "engine/unkept_file_report.h"

#include <cstdio>
#include <cstring>

#include "engine/told_once.h"
#include "platform/fs.h"

namespace VUZ {

namespace {

// File and reason of every report made in this run. Never destroyed: a
// loader thread may still write a file while the process ends.
ToldOnce& Told() {
    static auto* told = new ToldOnce();
    return *told;
}

}  // namespace

void ReportUnkeptFile(const std::string& path, const std::string& what, int err) {
    if (platform::IsFenced(path)) return;
    const std::string reason = err != 0 ? std::strerror(err) : std::string();
    if (!Told().First(path, reason)) return;
    std::fprintf(stderr, "Error: %s will not be kept (cannot write %s%s%s); the game goes on.\n",
                 what.c_str(), path.c_str(), reason.empty() ? "" : ": ", reason.c_str());
}

void ReportUnreplacedFile(const std::string& path, const std::string& what, const std::string& why) {
    if (!Told().First(path, "not written over: " + why)) return;
    std::fprintf(stderr, "Error: %s will not be kept (%s is not written over: %s); the game goes on.\n",
                 what.c_str(), path.c_str(), why.c_str());
}

void ForgetUnkeptFileReportsForTests() { Told().Forget(); }

}  // namespace VUZ
