/*
 * Turns image bytes into an Image of 0xAARRGGBB words and writes Images back out, using stb_image
 * and stb_image_write on memory only. LoadImageFile reads the whole file and hands it to
 * DecodeImage. SaveImageFile repacks the words as RGBA bytes and encodes them into a string before
 * anything is written. After each successful decode, the test hook stored in gDecoded is called.
 */
#include "platform/image.h"

#include <atomic>
#include <climits>
#include <cstring>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "platform/fs.h"
#include "platform/fakes/image_decode_for_tests.h"

namespace platform {

namespace {

// Null means no hook. It is atomic so a test may set it while decodes run on other threads.
std::atomic<ImageDecodedCall> gDecoded{nullptr};

}  // namespace

void SetImageDecodedForTests(ImageDecodedCall call) { gDecoded.store(call); }

bool ImageInfoFromMemory(const void* data, size_t size, int* width, int* height) {
    // stb takes the length as an int, so larger buffers are refused rather than truncated.
    if (!data || size == 0 || size > INT_MAX) return false;
    int w = 0, h = 0, comp = 0;
    if (!stbi_info_from_memory(static_cast<const stbi_uc*>(data), static_cast<int>(size), &w, &h,
                               &comp))
        return false;
    if (width) *width = w;
    if (height) *height = h;
    // The outputs are written even when a dimension is zero, and false is then returned.
    return w > 0 && h > 0;
}

bool DecodeImage(const void* data, size_t size, Image& out) {
    if (!data || size == 0 || size > INT_MAX) return false;
    int w = 0, h = 0, comp = 0;
    // Asking for 4 components makes stb expand every format to RGBA bytes; comp only reports the
    // file's own count.
    stbi_uc* rgba = stbi_load_from_memory(static_cast<const stbi_uc*>(data),
                                          static_cast<int>(size), &w, &h, &comp, 4);
    if (!rgba) return false;
    // The 16384 cap keeps w*h at most 2^28, so the pixel vector stays bounded.
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) {
        stbi_image_free(rgba);
        return false;
    }
    out.width = w;
    out.height = h;
    const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
    out.pixels.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const stbi_uc* p = rgba + i * 4;
        // For example, R=0x11 G=0x22 B=0x33 A=0x44 becomes 0x44112233.
        out.pixels[i] = (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) |
                        uint32_t(p[2]);
    }
    stbi_image_free(rgba);
    // The hook sees the finished image, and only on success.
    if (const ImageDecodedCall told = gDecoded.load()) told(out);
    return true;
}

bool LoadImageFile(const std::string& path, Image& out) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) return false;
    return DecodeImage(bytes.data(), bytes.size(), out);
}

namespace {
void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<size_t>(size));
}
// The tail must be given in lower case; the path's letters are folded, so ".BMP" matches ".bmp".
bool EndsWith(const std::string& s, const char* tail) {
    const size_t n = std::strlen(tail);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        char c = s[s.size() - n + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != tail[i]) return false;
    }
    return true;
}
}  // namespace

bool SaveImageFile(const std::string& path, const Image& image) {
    // A pixel vector that does not hold exactly width*height words is refused.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != size_t(image.width) * size_t(image.height))
        return false;
    std::vector<unsigned char> rgba(image.pixels.size() * 4);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        const uint32_t c = image.pixels[i];
        rgba[i * 4 + 0] = static_cast<unsigned char>(c >> 16);
        rgba[i * 4 + 1] = static_cast<unsigned char>(c >> 8);
        rgba[i * 4 + 2] = static_cast<unsigned char>(c);
        rgba[i * 4 + 3] = static_cast<unsigned char>(c >> 24);
    }
    std::string bytes;
    int ok = 0;
    if (EndsWith(path, ".bmp"))
        ok = stbi_write_bmp_to_func(Append, &bytes, image.width, image.height, 4, rgba.data());
    else
        ok = stbi_write_png_to_func(Append, &bytes, image.width, image.height, 4, rgba.data(),
                                    image.width * 4);
    // Nothing is written to path unless encoding succeeded.
    if (!ok) return false;
    return WriteFileAtomic(path, bytes);
}

}  // namespace platform
