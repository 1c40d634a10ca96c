#pragma once
#include <filesystem>
#include <string>

namespace testsupport {

// A fresh folder under the system temporary directory, removed with everything
// in it when the object goes away.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The folder the running test works in: its working directory. XDG_DATA_HOME
// points at "xdg" inside it, so per-user files never touch the real home.
const std::filesystem::path& CurrentTestFolder();

// Writes bytes to a file, creating parent folders.
void WriteFile(const std::filesystem::path& file, const std::string& bytes);
// Reads a whole file; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& file);

}  // namespace testsupport
