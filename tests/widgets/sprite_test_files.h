#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/image_files.h"
#include "support/stored_zip.h"

// Small files for sprite, font and frame tests, written into the test's own
// folder.
namespace spritetest {

// A w x h PNG of one ARGB colour, and the bytes of such a PNG.
using testsupport::PngBytes;
using testsupport::WritePng;
// A zip archive of stored (uncompressed, unencrypted) entries.
inline void WriteZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    testsupport::WriteStoredZip(path, entries);
}

}  // namespace spritetest
