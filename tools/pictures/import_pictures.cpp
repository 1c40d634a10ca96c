// Imports puzzle pictures from wallpaper photographs: crops each source to
// the puzzle's shape around a chosen focus, scales it to the picture size
// and to the thumbnail size (same aspect), and writes both as opaque JPEGs.
// Run by hand when the picture set changes; its output is kept in data/.
//   import_pictures <list file> <picture folder> <thumbnail folder>
//
// Each line of the list: <entry name> <shape L|P|S> <focus x> <focus y> <zoom> <source file>
// with the focus as a fraction of the source size and zoom >= 1 cropping
// tighter than the largest crop of that shape. '#' starts a comment.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "picture_shapes.h"
#include "stb_image.h"
#include "stb_image_resize.h"
#include "stb_image_write.h"

namespace {

constexpr int kJpegQuality = 85;
// The cut treats a pixel without any colour as empty; keep every channel
// a little above zero.
constexpr unsigned char kDarkest = 3;

struct Job {
    std::string name;
    char shape = 'L';
    double fx = 0.5, fy = 0.5, zoom = 1.0;
    std::string source;
};

struct ImageFree {
    void operator()(unsigned char* p) const { stbi_image_free(p); }
};

bool Scale(const std::vector<unsigned char>& src, int sw, int sh, std::vector<unsigned char>& dst,
           int dw, int dh) {
    dst.assign(size_t(dw) * dh * 3, 0);
    return stbir_resize_uint8_srgb(src.data(), sw, sh, 0, dst.data(), dw, dh, 0, 3,
                                   STBIR_ALPHA_CHANNEL_NONE, 0) != 0;
}

bool WriteJpeg(const std::filesystem::path& file, std::vector<unsigned char> rgb, int w, int h) {
    for (auto& c : rgb) c = std::max(c, kDarkest);
    return stbi_write_jpg(file.string().c_str(), w, h, 3, rgb.data(), kJpegQuality) != 0;
}

bool Import(const Job& job, const std::filesystem::path& pictureDir,
            const std::filesystem::path& thumbDir) {
    const auto shape = picturetool::ShapeOf(job.shape);
    if (!shape) {
        std::fprintf(stderr, "%s: unknown shape %c\n", job.name.c_str(), job.shape);
        return false;
    }
    int w = 0, h = 0, n = 0;
    std::unique_ptr<unsigned char, ImageFree> pixels(stbi_load(job.source.c_str(), &w, &h, &n, 3));
    if (!pixels) {
        std::fprintf(stderr, "%s: cannot read %s\n", job.name.c_str(), job.source.c_str());
        return false;
    }
    // Largest crop of the target aspect, then tighter by the zoom factor.
    const double aspect = double(shape->pictureW) / shape->pictureH;
    double cw = w, ch = w / aspect;
    if (ch > h) {
        ch = h;
        cw = h * aspect;
    }
    const double zoom = std::max(1.0, job.zoom);
    cw /= zoom;
    ch /= zoom;
    const int cropW = std::max(1, int(std::floor(cw)));
    const int cropH = std::max(1, int(std::floor(ch)));
    int x0 = int(std::lround(job.fx * w - cropW / 2.0));
    int y0 = int(std::lround(job.fy * h - cropH / 2.0));
    x0 = std::clamp(x0, 0, w - cropW);
    y0 = std::clamp(y0, 0, h - cropH);

    std::vector<unsigned char> crop(size_t(cropW) * cropH * 3);
    for (int y = 0; y < cropH; ++y)
        std::copy_n(pixels.get() + (size_t(y0 + y) * w + x0) * 3, size_t(cropW) * 3,
                    crop.begin() + std::ptrdiff_t(size_t(y) * cropW * 3));

    std::vector<unsigned char> picture, thumb;
    if (!Scale(crop, cropW, cropH, picture, shape->pictureW, shape->pictureH) ||
        !Scale(picture, shape->pictureW, shape->pictureH, thumb, shape->thumbW, shape->thumbH)) {
        std::fprintf(stderr, "%s: scaling failed\n", job.name.c_str());
        return false;
    }
    if (!WriteJpeg(pictureDir / job.name, picture, shape->pictureW, shape->pictureH) ||
        !WriteJpeg(thumbDir / job.name, thumb, shape->thumbW, shape->thumbH)) {
        std::fprintf(stderr, "%s: cannot write\n", job.name.c_str());
        return false;
    }
    std::printf("%-22s %c  %dx%d from %dx%d at (%d,%d) of %s\n", job.name.c_str(), job.shape,
                shape->pictureW, shape->pictureH, cropW, cropH, x0, y0, job.source.c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <list file> <picture folder> <thumbnail folder>\n", argv[0]);
        return 2;
    }
    std::ifstream list(argv[1]);
    if (!list) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    std::filesystem::create_directories(argv[2]);
    std::filesystem::create_directories(argv[3]);
    std::string line;
    int failures = 0;
    while (std::getline(list, line)) {
        const auto hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        Job job;
        if (!(in >> job.name)) continue;
        if (!(in >> job.shape >> job.fx >> job.fy >> job.zoom >> job.source)) {
            std::fprintf(stderr, "bad line: %s\n", line.c_str());
            ++failures;
            continue;
        }
        if (!Import(job, argv[2], argv[3])) ++failures;
    }
    return failures == 0 ? 0 : 1;
}
