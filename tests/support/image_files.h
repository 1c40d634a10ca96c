#pragma once
// Plain PNG images for tests, written into the test's own folder.
#include <cstdint>
#include <string>

namespace testsupport {

// Writes a w x h PNG of one ARGB colour, creating parent folders; the test
// fails when it cannot be written.
void WritePng(const std::string& path, int w, int h, uint32_t argb = 0xFFFFFFFF);
// The bytes of such a PNG (made through a scratch file in the working
// directory, removed again).
std::string PngBytes(int w, int h, uint32_t argb = 0xFFFFFFFF);

}  // namespace testsupport
