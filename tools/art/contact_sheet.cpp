// Lays every rendered art image on one PNG with its name and size, to look
// the whole set over at once.
//   art_contact_sheet <manifest.txt> <staging dir> <font.ttf> <out.png>
// Images sit on a checkerboard so transparency shows; tiled images are shown
// repeated 2x2 so seams show; very large images are shrunk to fit a cell.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One manifest row: pack and name locate the file under the staging directory, width and height
// are the expected size checked against the loaded image, frames picks the label suffix, and tiled
// is "-" or holds the letters x and/or y naming the repeating axes.
struct Entry {
    std::string pack, name, tiled;
    int width = 0, height = 0, frames = 1;
};

struct Image {
    int w = 0, h = 0;
    std::vector<unsigned char> px; // RGBA
};

// Starts as opaque white and stays fully opaque, since blend always writes alpha 255.
struct Canvas {
    int w, h;
    std::vector<unsigned char> px;
    Canvas(int width, int height) : w(width), h(height), px(static_cast<size_t>(width) * height * 4, 255) {}
    void blend(int x, int y, unsigned r, unsigned g, unsigned b, unsigned a)
    {
        // Off-canvas pixels are dropped, so callers may draw past the edges; a zero alpha leaves
        // the pixel unchanged.
        if (x < 0 || y < 0 || x >= w || y >= h || a == 0)
            return;
        unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
        // Straight-alpha over: with a=128, r=0 on a white pixel, the result is (0 + 255*127)/255 =
        // 127.
        p[0] = static_cast<unsigned char>((r * a + p[0] * (255 - a)) / 255);
        p[1] = static_cast<unsigned char>((g * a + p[1] * (255 - a)) / 255);
        p[2] = static_cast<unsigned char>((b * a + p[2] * (255 - a)) / 255);
        p[3] = 255;
    }
    void fill(int x0, int y0, int fw, int fh, unsigned r, unsigned g, unsigned b)
    {
        for (int y = y0; y < y0 + fh; ++y)
            for (int x = x0; x < x0 + fw; ++x)
                blend(x, y, r, g, b, 255);
    }
};

std::vector<Entry> readManifest(const char* path)
{
    std::vector<Entry> list;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream row(line);
        Entry e;
        // A row needs all six whitespace-separated fields with numeric sizes; a short or malformed
        // row is dropped without a message, and an unreadable manifest gives an empty list.
        if (row >> e.pack >> e.name >> e.width >> e.height >> e.frames >> e.tiled)
            list.push_back(e);
    }
    return list;
}

// Renders labels from a font file kept in memory for the object's lifetime, since the stb_truetype
// font info points into that buffer.
class Text {
public:
    explicit Text(const char* ttf)
    {
        std::ifstream in(ttf, std::ios::binary);
        data_.assign(std::istreambuf_iterator<char>(in), {});
        // Offset 0 picks the first font in the file; a missing or unparsable file leaves ok_ false
        // and draw then does nothing, so the sheet is still written, without labels.
        ok_ = !data_.empty() &&
              stbtt_InitFont(&font_, reinterpret_cast<const unsigned char*>(data_.data()), 0);
        if (ok_)
            scale_ = stbtt_ScaleForPixelHeight(&font_, 14.0f);
    }
    void draw(Canvas& c, int x, int y, const std::string& s) const
    {
        if (!ok_)
            return;
        int ascent = 0;
        stbtt_GetFontVMetrics(&font_, &ascent, nullptr, nullptr);
        // y is the top of the label; adding the scaled ascent gives the baseline that glyph
        // offsets are measured from.
        const int base = y + static_cast<int>(ascent * scale_);
        float pen = static_cast<float>(x);
        // Each byte is looked up as its own codepoint with no kerning, and the pen moves by its
        // scaled advance width.
        for (unsigned char ch : s) {
            int adv = 0, lsb = 0, gw = 0, gh = 0, ox = 0, oy = 0;
            stbtt_GetCodepointHMetrics(&font_, ch, &adv, &lsb);
            unsigned char* bmp = stbtt_GetCodepointBitmap(&font_, 0, scale_, ch, &gw, &gh, &ox, &oy);
            for (int j = 0; j < gh; ++j)
                for (int i = 0; i < gw; ++i)
                    c.blend(static_cast<int>(pen) + ox + i, base + oy + j, 30, 40, 70, bmp[j * gw + i]);
            stbtt_FreeBitmap(bmp, nullptr);
            pen += adv * scale_;
        }
    }

private:
    std::string data_;
    stbtt_fontinfo font_{};
    float scale_ = 1.0f;
    bool ok_ = false;
};

// Draws img into c with top-left (x, y) shrunk by 'shrink' (box filter by
// nearest sampling is enough for a preview), over a checkerboard.
void place(Canvas& c, const Image& img, int x, int y, int dw, int dh)
{
    // Each destination pixel first gets an opaque 8-by-8 checker square, then the image pixel
    // blended over it, so transparent areas show the checker.
    for (int j = 0; j < dh; ++j)
        for (int i = 0; i < dw; ++i) {
            const bool dark = ((i / 8) + (j / 8)) % 2;
            c.blend(x + i, y + j, dark ? 150 : 190, dark ? 150 : 190, dark ? 160 : 200, 255);
            // Nearest sampling: column i maps to source column i*w/dw in 64-bit arithmetic; for w
            // 512, dw 420, i 210 this gives 256.
            const int sx = static_cast<int>(static_cast<long long>(i) * img.w / dw) % img.w;
            const int sy = static_cast<int>(static_cast<long long>(j) * img.h / dh) % img.h;
            const unsigned char* p = &img.px[(static_cast<size_t>(sy) * img.w + sx) * 4];
            c.blend(x + i, y + j, p[0], p[1], p[2], p[3]);
        }
}

} // namespace

// Exits with 2 for bad usage, 1 for an empty manifest, a failed write or any missing image,
// otherwise 0.
int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <manifest.txt> <staging dir> <font.ttf> <out.png>\n", argv[0]);
        return 2;
    }
    const std::vector<Entry> entries = readManifest(argv[1]);
    if (entries.empty()) {
        std::fprintf(stderr, "contact sheet: no entries in %s\n", argv[1]);
        return 1;
    }
    const Text text(argv[3]);
    // Each preview fits within 600 by 420 on a 2400-wide sheet; kLabel reserves room under each
    // row for two label lines.
    constexpr int kSheetWidth = 2400, kMaxW = 600, kMaxH = 420, kPad = 14, kLabel = 36;

    struct Placed {
        Entry e;
        Image img;
        int dw, dh;
    };
    std::vector<Placed> placed;
    int missing = 0;
    for (const Entry& e : entries) {
        Placed p{e, {}, 0, 0};
        const std::string path = std::string(argv[2]) + "/" + e.pack + "/" + e.name;
        int n = 0;
        unsigned char* data = stbi_load(path.c_str(), &p.img.w, &p.img.h, &n, 4);
        // An unreadable image is counted and replaced by an opaque white 8x8 square, so it still
        // gets a cell and a label with its path.
        if (!data) {
            std::fprintf(stderr, "contact sheet: missing %s\n", path.c_str());
            ++missing;
            p.img.w = p.img.h = 8;
            p.img.px.assign(8 * 8 * 4, 255);
        } else {
            p.img.px.assign(data, data + static_cast<size_t>(p.img.w) * p.img.h * 4);
            stbi_image_free(data);
        }
        const int reps = e.tiled == "-" ? 1 : 2;
        int dw = p.img.w * (e.tiled.find('x') != std::string::npos ? reps : 1);
        int dh = p.img.h * (e.tiled.find('y') != std::string::npos ? reps : 1);
        // The scale never enlarges: a 256x256 image tiled xy is 512x512, s = min(1, 600/512,
        // 420/512) = 0.8203, giving a 420x420 preview.
        const double s = std::min({1.0, double(kMaxW) / dw, double(kMaxH) / dh});
        p.dw = std::max(1, static_cast<int>(dw * s));
        p.dh = std::max(1, static_cast<int>(dh * s));
        placed.push_back(std::move(p));
    }

    // Flow layout, row by row.
    struct Spot { int x, y; };
    std::vector<Spot> spots;
    int x = kPad, y = kPad, rowH = 0;
    for (const Placed& p : placed) {
        // Cells are at least 180 wide so labels have room beside narrow images.
        const int cellW = std::max(p.dw, 180);
        // A cell that would pass the right edge starts a new row unless it is already first in its
        // row, so no row is left empty.
        if (x + cellW + kPad > kSheetWidth && x > kPad) {
            x = kPad;
            y += rowH + kLabel + kPad;
            rowH = 0;
        }
        spots.push_back({x, y});
        x += cellW + kPad;
        rowH = std::max(rowH, p.dh);
    }
    const int sheetH = y + rowH + kLabel + kPad;

    Canvas c(kSheetWidth, sheetH);
    c.fill(0, 0, c.w, c.h, 245, 240, 228);
    for (size_t i = 0; i < placed.size(); ++i) {
        const Placed& p = placed[i];
        // Tiled images repeat along their tiled axes.
        Image shown = p.img;
        const bool tx = p.e.tiled.find('x') != std::string::npos;
        const bool ty = p.e.tiled.find('y') != std::string::npos;
        // Repeats the source twice along each tiled axis by wrapping indices with modulo; place
        // then scales this doubled image into the dw by dh computed earlier.
        if (tx || ty) {
            Image t;
            t.w = p.img.w * (tx ? 2 : 1);
            t.h = p.img.h * (ty ? 2 : 1);
            t.px.resize(static_cast<size_t>(t.w) * t.h * 4);
            for (int j = 0; j < t.h; ++j)
                for (int k = 0; k < t.w; ++k)
                    for (int ch = 0; ch < 4; ++ch)
                        t.px[(static_cast<size_t>(j) * t.w + k) * 4 + ch] =
                            p.img.px[(static_cast<size_t>(j % p.img.h) * p.img.w + k % p.img.w) * 4 + ch];
            shown = std::move(t);
        }
        place(c, shown, spots[i].x, spots[i].y, p.dw, p.dh);
        char size[64];
        // A frame count of 4 is labelled as frames and any other count above 1 as halves; WRONG
        // SIZE appears when the loaded size differs from the manifest's.
        std::snprintf(size, sizeof size, "%dx%d%s%s", p.img.w, p.img.h,
                      p.e.frames > 1 ? (p.e.frames == 4 ? " 4 frames" : " 2 halves") : "",
                      (p.img.w != p.e.width || p.img.h != p.e.height) ? " WRONG SIZE" : "");
        // The two label lines sit 2 and 18 pixels below the preview, inside the kLabel band.
        text.draw(c, spots[i].x, spots[i].y + p.dh + 2, p.e.pack + "/" + p.e.name);
        text.draw(c, spots[i].x, spots[i].y + p.dh + 18, size);
    }
    if (!stbi_write_png(argv[4], c.w, c.h, 4, c.px.data(), c.w * 4)) {
        std::fprintf(stderr, "contact sheet: cannot write %s\n", argv[4]);
        return 1;
    }
    std::printf("contact sheet: %zu images, %d missing -> %s\n", placed.size(), missing, argv[4]);
    return missing ? 1 : 0;
}
