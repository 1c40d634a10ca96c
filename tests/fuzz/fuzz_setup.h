#pragma once
// Shared by the fuzz harnesses: every harness that reads files has a temporary
// folder of its own (its XDG_DATA_HOME, and its working directory while an
// input runs), removed when the harness ends, however it ends, and writes each
// input to a file there for the reader under test. libFuzzer's own paths (the
// corpus, seed files, artifacts) keep meaning what they meant in the folder
// the harness was started in.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Makes the folder (once); its absolute path, ending with '/'.
const std::string& Folder();
// Writes the bytes to `path` (relative to the folder, or absolute); the
// absolute path.
std::string WriteInput(const std::string& path, const uint8_t* data, size_t size);

// Makes the folder the working directory for the guard's life, for readers
// that take their files from the working directory, and then goes back to the
// folder the harness was started in before libFuzzer goes on.
class InFolder {
public:
    InFolder();
    ~InFolder();
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;
};

}  // namespace fuzz
