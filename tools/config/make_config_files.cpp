// Writes the shipped "resource.xml", "config.xml" and "strings.xml" into the
// game folder.
//   make_config_files <game folder>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "shipped_files.h"

namespace {

bool WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    const auto partial = std::filesystem::path(file.string() + ".partial");
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(partial, file, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <game folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::vector<std::pair<const char*, std::function<std::optional<std::string>()>>> files = {
        {"resource.xml", shipped::ShippedResource},
        {"config.xml", shipped::ShippedConfig},
        {"strings.xml", shipped::ShippedStrings},
    };
    for (const auto& [name, make] : files) {
        const auto text = make();
        if (!text || !WriteFile(dir / name, *text)) {
            std::fprintf(stderr, "make_config_files: cannot make %s\n", name);
            return 1;
        }
    }
    return 0;
}
