/*
 * Collects every file below folder whose last extension is ".tmp", in directory-iteration order. A
 * missing folder makes the iterator throw.
 */
#include "support/temporary_files.h"

namespace testsupport {

std::vector<std::filesystem::path> TemporaryFilesLeft(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> left;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
        if (e.path().extension() == ".tmp") left.push_back(e.path());
    return left;
}

}  // namespace testsupport
