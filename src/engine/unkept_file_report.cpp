#include "engine/unkept_file_report.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <utility>

#include "platform/fs.h"

namespace VUZ {

namespace {

std::mutex gLock;
// File and reason of every report made in this run.
std::set<std::pair<std::string, std::string>> gTold;

}  // namespace

void ReportUnkeptFile(const std::string& path, const std::string& what, int err) {
    if (platform::IsFenced(path)) return;
    std::lock_guard<std::mutex> hold(gLock);
    const std::string reason = err != 0 ? std::strerror(err) : std::string();
    if (!gTold.emplace(path, reason).second) return;
    std::fprintf(stderr, "Error: %s will not be kept (cannot write %s%s%s); the game goes on.\n",
                 what.c_str(), path.c_str(), reason.empty() ? "" : ": ", reason.c_str());
}

void ForgetUnkeptFileReportsForTests() {
    std::lock_guard<std::mutex> hold(gLock);
    gTold.clear();
}

}  // namespace VUZ
