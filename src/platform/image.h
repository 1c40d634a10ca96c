#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Image files: decoding (PNG, JPEG, BMP, TGA, ...) into 0xAARRGGBB words and
// writing them back out.
namespace platform {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // top row first, 0xAARRGGBB
};

// Size of an image without decoding its pixels. False when not an image.
bool ImageInfoFromMemory(const void* data, size_t size, int* width, int* height);
bool DecodeImage(const void* data, size_t size, Image& out);
bool LoadImageFile(const std::string& path, Image& out);
// Writes a PNG or a BMP (by the name's ending; PNG otherwise).
bool SaveImageFile(const std::string& path, const Image& image);

}  // namespace platform
