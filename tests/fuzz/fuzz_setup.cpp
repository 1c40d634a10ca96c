#include "fuzz_setup.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fuzz {
namespace {

std::string MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "jigsaw-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    std::filesystem::create_directories(pattern + "/xdg");
    setenv("XDG_DATA_HOME", (pattern + "/xdg").c_str(), 1);
    std::filesystem::current_path(pattern);
    return pattern + "/";
}

}  // namespace

const std::string& Folder() {
    // Made once and kept to the end: the clean-up at exit still reads it.
    static const std::string* folder = [] {
        auto* f = new std::string(MakeFolder());
        std::atexit([] {
            std::error_code ec;
            std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
            std::filesystem::remove_all(*folder, ec);
        });
        return f;
    }();
    return *folder;
}

std::string WriteInput(const std::string& path, const uint8_t* data, size_t size) {
    Folder();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
    return path;
}

}  // namespace fuzz
