#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Small files for sprite, font and frame tests, written into the test's own
// folder.
namespace spritetest {

// A w x h PNG of one ARGB colour.
void WritePng(const std::string& path, int w, int h, uint32_t argb = 0xFFFFFFFF);
// The bytes of such a PNG.
std::string PngBytes(int w, int h, uint32_t argb = 0xFFFFFFFF);
// A zip archive of stored (uncompressed, unencrypted) entries.
void WriteZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries);

}  // namespace spritetest
