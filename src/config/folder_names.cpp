/*
 * Builds folder and file names from configured texts, falling back to fixed names when a text
 * could escape or break a single path level. Each name is checked for one plain path component.
 */
#include "config/folder_names.h"

#include "config/config_tables.h"
#include "config/resource_values.h"

namespace config {

// Bytes at 0x80 and above pass except C1 controls, so UTF-8 letters are kept. "Café" is accepted,
// while "A/B", ".." or a name containing a tab is refused.
bool IsPlainPathComponent(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
        // C1 control characters U+0080..U+009F (UTF-8 C2 80 .. C2 9F).
        if (c == 0xC2 && i + 1 < name.size()) {
            unsigned char next = static_cast<unsigned char>(name[i + 1]);
            if (next >= 0x80 && next <= 0x9F) return false;
        }
    }
    return true;
}

std::string CompanyFolderName() {
    std::string name = chTEXT_COMPANY_NAME ? chTEXT_COMPANY_NAME : "";
    return IsPlainPathComponent(name) ? name : kFallbackCompanyFolder;
}

std::string ProductFolderName() {
    std::string name = chTEXT_PRODUCT_NAME ? chTEXT_PRODUCT_NAME : "";
    return IsPlainPathComponent(name) ? name : kFallbackProductFolder;
}

std::string ProgressFileName() {
    std::string name = C_NAME_PROGRESS_FILE ? C_NAME_PROGRESS_FILE : "";
    const bool pzl = name.size() >= 4 && name.compare(name.size() - 4, 4, ".pzl") == 0;
    // For example, "save.pzl" or "set.bin" both become "Progress.xml".
    if (!IsPlainPathComponent(name) || name == "set.bin" || pzl) return "Progress.xml";
    return name;
}

std::string DefaultPlayerName() {
    std::string name = chTEXT_DEFAULT_NAME ? chTEXT_DEFAULT_NAME : "";
    // A looser test than IsPlainPathComponent: control characters are not checked here.
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos) {
        const char* builtIn = DefaultStringText("default_player_name");
        return builtIn ? builtIn : "";
    }
    return name;
}

}  // namespace config
