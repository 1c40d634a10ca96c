// Checks the rendered art against its list (data/art/manifest.txt): every
// image exists under its exact name with the listed size, frame layouts the
// game samples by fractions divide evenly, repeated textures have
// power-of-two lengths, and the images whose look the game depends on keep
// the properties it relies on (opaque tiles, transparent tick halves, cursor
// tip at the top-left pixel, nine-slice parts that line up).
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Entry {
    std::string pack, name, tiled;
    int width = 0, height = 0, frames = 0;
};

struct Image {
    int w = 0, h = 0, channels = 0;
    std::vector<unsigned char> rgba;
    bool ok() const { return w > 0; }
    unsigned char alpha(int x, int y) const { return rgba[(static_cast<size_t>(y) * w + x) * 4 + 3]; }
};

std::vector<Entry> manifest()
{
    std::vector<Entry> list;
    std::ifstream in(ART_MANIFEST_FILE);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream row(line);
        Entry e;
        row >> e.pack >> e.name >> e.width >> e.height >> e.frames >> e.tiled;
        list.push_back(e);
    }
    return list;
}

Image load(const std::string& pack, const std::string& name)
{
    Image img;
    const std::string path = std::string(ART_STAGING_DIR) + "/" + pack + "/" + name;
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data)
        return img;
    img.w = w;
    img.h = h;
    img.channels = n;
    img.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return img;
}

bool powerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

class ArtStaging : public ::testing::Test {
protected:
    static void SetUpTestSuite() { entries_ = manifest(); }
    static const Entry* find(const std::string& pack, const std::string& name)
    {
        for (const Entry& e : entries_)
            if (e.pack == pack && e.name == name)
                return &e;
        return nullptr;
    }
    static std::vector<Entry> entries_;
};
std::vector<Entry> ArtStaging::entries_;

TEST_F(ArtStaging, ListIsComplete)
{
    // The packs the game loads and how many images each holds.
    const std::map<std::string, int> expected = {
        {"menu", 23}, {"book", 15}, {"level", 14}, {"pocket", 5},
        {"gui", 33}, {"trofei", 27}, {"effects", 4}, {"loading", 1}};
    std::map<std::string, int> counted;
    std::set<std::string> seen;
    for (const Entry& e : entries_) {
        ++counted[e.pack];
        EXPECT_TRUE(seen.insert(e.pack + "/" + e.name).second) << "listed twice: " << e.pack << "/" << e.name;
    }
    for (const auto& [pack, count] : expected)
        EXPECT_EQ(counted[pack], count) << "pack " << pack;
    // Names the game asks for verbatim (case matters inside the packs).
    for (const char* name : {"Cursor.png", "Border.png", "QSadow.png", "lenolium.jpg", "exit_button.png",
                             "settings_button.png", "complit_rotation.png", "complit_no_rotation.png"})
        EXPECT_NE(find("menu", name), nullptr) << name;
    for (const char* name : {"exit_button.png", "settings_button.png", "PlayPanel.png"})
        EXPECT_NE(find("level", name), nullptr) << name;
    for (const char* name : {"Names_back.jpg", "ExitQ.png", "window_standart.png", "window_standart_2_2.png"})
        EXPECT_NE(find("gui", name), nullptr) << name;
    EXPECT_NE(find("trofei", "trofi_mudrec6.png"), nullptr);
    EXPECT_NE(find("trofei", "trofi_povelitel.png"), nullptr);
    EXPECT_EQ(find("level", "button_replay.png"), nullptr) << "configured but never loaded";
}

TEST_F(ArtStaging, EverySourceIsListedAndEveryListedImageHasASource)
{
    namespace fs = std::filesystem;
    std::set<std::string> sources;
    for (const auto& f : fs::recursive_directory_iterator(ART_SOURCE_DIR))
        if (f.path().extension() == ".svg")
            sources.insert(fs::relative(f.path(), ART_SOURCE_DIR).replace_extension().generic_string());
    std::set<std::string> listed;
    for (const Entry& e : entries_)
        listed.insert(e.pack + "/" + e.name);
    EXPECT_EQ(sources, listed);
}

TEST_F(ArtStaging, RenderedImagesMatchTheList)
{
    ASSERT_FALSE(entries_.empty());
    for (const Entry& e : entries_) {
        SCOPED_TRACE(e.pack + "/" + e.name);
        const Image img = load(e.pack, e.name);
        ASSERT_TRUE(img.ok()) << "missing or undecodable";
        EXPECT_EQ(img.w, e.width);
        EXPECT_EQ(img.h, e.height);
        // Frames are sampled at exact fractions of the texture width.
        EXPECT_TRUE(e.frames == 1 || e.frames == 2 || e.frames == 4);
        EXPECT_EQ(img.w % e.frames, 0);
        // Wrapped textures repeat along power-of-two lengths.
        if (e.tiled.find('x') != std::string::npos) {
            EXPECT_TRUE(powerOfTwo(img.w));
        }
        if (e.tiled.find('y') != std::string::npos) {
            EXPECT_TRUE(powerOfTwo(img.h));
        }
        const bool jpeg = e.name.size() > 4 && e.name.substr(e.name.size() - 4) == ".jpg";
        if (jpeg) {
            EXPECT_EQ(img.channels, 3) << "JPEG entries are plain RGB";
        } else {
            EXPECT_TRUE(img.channels == 3 || img.channels == 4) << "PNG entries are RGB or RGBA";
        }
    }
}

TEST_F(ArtStaging, SurfacesThatMustBeOpaqueAreOpaque)
{
    const std::vector<std::pair<std::string, std::string>> opaque = {
        {"menu", "white_plain.png"}, {"gui", "window_standart_2_2.png"}, {"book", "2-2.png"},
        {"book", "4-2.png"}, {"pocket", "pocket1-1.png"}};
    for (const auto& [pack, name] : opaque) {
        SCOPED_TRACE(pack + "/" + name);
        const Image img = load(pack, name);
        ASSERT_TRUE(img.ok());
        int seeThrough = 0;
        for (int y = 0; y < img.h; ++y)
            for (int x = 0; x < img.w; ++x)
                seeThrough += img.alpha(x, y) != 255;
        EXPECT_EQ(seeThrough, 0);
    }
}

TEST_F(ArtStaging, TickHalvesAreClearOutsideTheTick)
{
    for (const char* name : {"checkbox_button.png", "check_rotate.png"}) {
        SCOPED_TRACE(name);
        const Image img = load("gui", name);
        ASSERT_TRUE(img.ok());
        const int half = img.w / 2;
        // Corners of the tick half are clear; some of it is ink.
        EXPECT_EQ(img.alpha(half, 0), 0);
        EXPECT_EQ(img.alpha(img.w - 1, 0), 0);
        EXPECT_EQ(img.alpha(half, img.h - 1), 0);
        EXPECT_EQ(img.alpha(img.w - 1, img.h - 1), 0);
        int ink = 0;
        for (int y = 0; y < img.h; ++y)
            for (int x = half; x < img.w; ++x)
                ink += img.alpha(x, y) > 128;
        EXPECT_GT(ink, 20);
    }
}

TEST_F(ArtStaging, CursorTipIsTheTopLeftPixel)
{
    const Image img = load("menu", "Cursor.png");
    ASSERT_TRUE(img.ok());
    EXPECT_GT(img.alpha(0, 0), 128);
}

TEST_F(ArtStaging, NineSliceAndPocketPartsLineUp)
{
    // Book: all images of a row share a height, all of a column a width.
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 5; ++c) {
            const Entry* e = find("book", std::to_string(c) + "-" + std::to_string(r) + ".png");
            const Entry* rowRef = find("book", "1-" + std::to_string(r) + ".png");
            const Entry* colRef = find("book", std::to_string(c) + "-1.png");
            ASSERT_TRUE(e && rowRef && colRef);
            EXPECT_EQ(e->height, rowRef->height) << c << "-" << r;
            EXPECT_EQ(e->width, colRef->width) << c << "-" << r;
        }
    // Pocket: the corner is as wide as the right strip and as high as the bottom strip.
    const Entry* corner = find("pocket", "pocket2-2.png");
    const Entry* right = find("pocket", "pocket2-1.png");
    const Entry* bottom = find("pocket", "pocket1-2.png");
    ASSERT_TRUE(corner && right && bottom);
    EXPECT_EQ(corner->width, right->width);
    EXPECT_EQ(corner->height, bottom->height);
}

TEST_F(ArtStaging, SoftShadowsFadeOutInsideTheirImage)
{
    // A shadow stretched far beyond its image size (the pocket's is about ten
    // times) shows any alpha left on the image edge as a hard line on the
    // table; the pocket's own hem shadow ends on the edges that face the table.
    struct Case {
        const char* pack;
        const char* name;
        bool right, bottom, left, top;
    };
    const Case cases[] = {
        {"menu", "QSadow.png", true, true, true, true},
        {"pocket", "pocket1-2.png", false, true, false, false},
        {"pocket", "pocket2-1.png", true, false, false, false},
        {"pocket", "pocket2-2.png", true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pack) + "/" + c.name);
        const Image img = load(c.pack, c.name);
        ASSERT_TRUE(img.ok());
        int left = 0;
        for (int i = 0; i < img.w; ++i) {
            if (c.top)
                left += img.alpha(i, 0);
            if (c.bottom)
                left += img.alpha(i, img.h - 1);
        }
        for (int i = 0; i < img.h; ++i) {
            if (c.left)
                left += img.alpha(0, i);
            if (c.right)
                left += img.alpha(img.w - 1, i);
        }
        EXPECT_EQ(left, 0) << "alpha left on the outer edge";
    }
    // The stretched shadow falls off in small steps, with no cut in between.
    const Image shadow = load("menu", "QSadow.png");
    ASSERT_TRUE(shadow.ok());
    int steepest = 0;
    for (int x = 1; x < shadow.w; ++x)
        steepest = std::max(steepest, std::abs(shadow.alpha(x, shadow.h / 2) - shadow.alpha(x - 1, shadow.h / 2)));
    for (int y = 1; y < shadow.h; ++y)
        steepest = std::max(steepest, std::abs(shadow.alpha(shadow.w / 2, y) - shadow.alpha(shadow.w / 2, y - 1)));
    EXPECT_LE(steepest, 6);
}

TEST_F(ArtStaging, BorderBandIsTheSameAcrossBothWays)
{
    // Only the left half is drawn, mirrored on two of the four edges.
    const Image img = load("menu", "Border.png");
    ASSERT_TRUE(img.ok());
    const int half = img.w / 2;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < half; ++x)
            for (int c = 0; c < 4; ++c) {
                const int a = img.rgba[(static_cast<size_t>(y) * img.w + x) * 4 + c];
                const int b = img.rgba[(static_cast<size_t>(y) * img.w + (half - 1 - x)) * 4 + c];
                const int first = img.rgba[static_cast<size_t>(x) * 4 + c];
                EXPECT_LE(std::abs(a - b), 2) << "x " << x << " y " << y;
                EXPECT_EQ(a, first) << "rows differ at x " << x << " y " << y;
            }
}

} // namespace
