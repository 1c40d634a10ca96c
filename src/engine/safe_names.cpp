/*
 * Checks names before they reach the file system. SafeFolderName passes a name only when it is one
 * plain path component. IsSafeExitTarget accepts a relative name only if none of its components is
 * "..", it names a regular file, and, once links are resolved, that file still lies under dir.
 */
#include "engine/safe_names.h"

#include <filesystem>
#include <system_error>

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
        // A component is the text between slashes, so "a/../b" fails at its second component,
        // while the empty component in "a//b" passes.
        if (end - start == 2 && name.compare(start, 2, "..") == 0) return false;
        start = end + 1;
    }
    if (!platform::IsRegularFile(dir + "/" + name)) return false;
    // Links must not lead out of the folder: the file itself has to lie inside.
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::canonical(dir, ec);
    if (ec) return false;
    const std::filesystem::path file = std::filesystem::canonical(dir + "/" + name, ec);
    if (ec) return false;
    const std::filesystem::path rel = file.lexically_relative(base);
    return !rel.empty() && *rel.begin() != "..";
}

}  // namespace VUZ
