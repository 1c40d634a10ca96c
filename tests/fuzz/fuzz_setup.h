#pragma once
// Shared by the fuzz harnesses: every harness runs in a temporary folder of
// its own (working directory and XDG_DATA_HOME), removed at exit, and writes
// each input to a file there for the reader under test.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Makes the folder and enters it (once); its path, ending with '/'.
const std::string& Folder();
// Writes the bytes to `path` (relative to the folder, or absolute); the path.
std::string WriteInput(const std::string& path, const uint8_t* data, size_t size);

}  // namespace fuzz
