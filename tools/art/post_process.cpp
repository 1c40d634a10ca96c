// Finishes a rendered image for the game's packs.
//   art_post <in.png> <out.png|out.jpg> <wrap: - | x | y | xy> [jpeg quality]
// wrap: makes the image repeat without a seam along the given axes. The
//   image is cross-faded with a copy of itself shifted by half its size, so
//   the wrap edge lands inside continuous content; the middle stays as drawn.
//   (Stitched noise and blurs in the renderer are not exactly periodic.)
// out.jpg: written as baseline JPEG, composited over white first (JPEG has
//   no alpha, and a stray translucent pixel must not turn black).
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Weight of the image as drawn at position i of n: 0 at both wrap edges,
// 1 in the middle half, smooth in between.
double keepWeight(int i, int n)
{
    const double t = (i + 0.5) / n;           // 0..1
    const double d = std::min(t, 1.0 - t) * 4; // 0 at the edges, 1 at a quarter in
    if (d >= 1.0)
        return 1.0;
    return d * d * (3 - 2 * d);
}

std::vector<float> wrapAxis(const std::vector<float>& src, int w, int h, bool alongX)
{
    std::vector<float> out(src.size());
    const int n = alongX ? w : h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int i = alongX ? x : y;
            const double a = keepWeight(i, n);
            const int sx = alongX ? (x + w / 2) % w : x;
            const int sy = alongX ? y : (y + h / 2) % h;
            for (int c = 0; c < 4; ++c) {
                const size_t p = (static_cast<size_t>(y) * w + x) * 4 + c;
                const size_t q = (static_cast<size_t>(sy) * w + sx) * 4 + c;
                out[p] = static_cast<float>(a * src[p] + (1 - a) * src[q]);
            }
        }
    return out;
}

bool endsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4 || argc > 5) {
        std::fprintf(stderr, "usage: %s <in.png> <out.png|out.jpg> <-|x|y|xy> [jpeg quality]\n", argv[0]);
        return 2;
    }
    const std::string out = argv[2];
    const std::string wrap = argv[3];
    if (wrap != "-" && wrap != "x" && wrap != "y" && wrap != "xy") {
        std::fprintf(stderr, "art_post: wrap must be -, x, y or xy\n");
        return 2;
    }
    const int quality = argc == 5 ? std::atoi(argv[4]) : 90;
    if (quality < 1 || quality > 100) {
        std::fprintf(stderr, "art_post: quality must be 1..100\n");
        return 2;
    }
    int w = 0, h = 0, n = 0;
    unsigned char* rgba = stbi_load(argv[1], &w, &h, &n, 4);
    if (!rgba) {
        std::fprintf(stderr, "art_post: cannot read %s: %s\n", argv[1], stbi_failure_reason());
        return 1;
    }
    // Work in premultiplied alpha so transparent pixels do not bleed colour.
    std::vector<float> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        const float a = rgba[i + 3] / 255.0f;
        for (int c = 0; c < 3; ++c)
            px[i + c] = rgba[i + c] * a;
        px[i + 3] = rgba[i + 3];
    }
    stbi_image_free(rgba);
    if (wrap.find('x') != std::string::npos)
        px = wrapAxis(px, w, h, true);
    if (wrap.find('y') != std::string::npos)
        px = wrapAxis(px, w, h, false);

    const bool jpeg = endsWith(out, ".jpg") || endsWith(out, ".jpeg");
    std::vector<unsigned char> bytes(static_cast<size_t>(w) * h * (jpeg ? 3 : 4));
    for (size_t i = 0, count = static_cast<size_t>(w) * h; i < count; ++i) {
        const float a = px[i * 4 + 3];
        for (int c = 0; c < 3; ++c) {
            // premultiplied colour -> straight (PNG) or over white (JPEG)
            float v = jpeg ? px[i * 4 + c] + (255.0f - a) : (a > 0 ? px[i * 4 + c] * 255.0f / a : 0.0f);
            bytes[i * (jpeg ? 3 : 4) + c] = static_cast<unsigned char>(std::lround(std::fmin(255.0f, std::fmax(0.0f, v))));
        }
        if (!jpeg)
            bytes[i * 4 + 3] = static_cast<unsigned char>(std::lround(std::fmin(255.0f, std::fmax(0.0f, a))));
    }
    const int ok = jpeg ? stbi_write_jpg(out.c_str(), w, h, 3, bytes.data(), quality)
                        : stbi_write_png(out.c_str(), w, h, 4, bytes.data(), w * 4);
    if (!ok) {
        std::fprintf(stderr, "art_post: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
