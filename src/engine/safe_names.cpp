#include "engine/safe_names.h"

#include "platform/fs.h"

namespace VUZ {

std::string SafeFolderName(const char* name, const char* fallback) {
    if (!name || !*name) return fallback;
    const std::string s(name);
    if (s == "." || s == "..") return fallback;
    for (unsigned char c : s) {
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return fallback;
    }
    return s;
}

bool IsSafeExitTarget(const std::string& name, const std::string& dir) {
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (end - start == 2 && name.compare(start, 2, "..") == 0) return false;
        start = end + 1;
    }
    return platform::IsRegularFile(dir + "/" + name);
}

}  // namespace VUZ
