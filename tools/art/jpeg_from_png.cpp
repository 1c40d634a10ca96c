// Writes a PNG (or any image stb reads) as a baseline JPEG.
//   art_jpeg <in.png> <out.jpg> [quality]
// JPEG has no alpha: every pixel is composited over white first, so a stray
// translucent pixel in the source never turns black.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s <in.png> <out.jpg> [quality 1..100]\n", argv[0]);
        return 2;
    }
    int quality = argc == 4 ? std::atoi(argv[3]) : 90;
    if (quality < 1 || quality > 100) {
        std::fprintf(stderr, "art_jpeg: quality must be 1..100\n");
        return 2;
    }
    int w = 0, h = 0, n = 0;
    unsigned char* rgba = stbi_load(argv[1], &w, &h, &n, 4);
    if (!rgba) {
        std::fprintf(stderr, "art_jpeg: cannot read %s: %s\n", argv[1], stbi_failure_reason());
        return 1;
    }
    std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
    for (size_t i = 0, count = static_cast<size_t>(w) * h; i < count; ++i) {
        const unsigned a = rgba[i * 4 + 3];
        for (int c = 0; c < 3; ++c)
            rgb[i * 3 + c] = static_cast<unsigned char>((rgba[i * 4 + c] * a + 255 * (255 - a) + 127) / 255);
    }
    stbi_image_free(rgba);
    if (!stbi_write_jpg(argv[2], w, h, 3, rgb.data(), quality)) {
        std::fprintf(stderr, "art_jpeg: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
