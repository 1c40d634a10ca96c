// Checks the built game folder: every pack opens with the password the game
// uses, every file the shipped configuration names is there and decodes,
// images have the sizes and frame layouts of the art manifest, the fonts
// match their pages and cover every shipped text, the catalogue's pictures
// and thumbnails agree, and every sound decodes.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "decoders.h"
#include "engine/file_system.h"
#include "pack_reader.h"

namespace datacheck {
namespace {

namespace fs = std::filesystem;

// Fixed when this file is compiled, from the GAME_DATA_DIR and ART_MANIFEST_FILE macros, so every
// test reads the folder and manifest these name.
const fs::path kGame = GAME_DATA_DIR;
const fs::path kArtManifest = ART_MANIFEST_FILE;

// Values in resource.xml that the game never reads.
const std::set<std::string> kUnusedNames = {"button_replay.png", "Loading.png"};

// True only when pugixml both read and parsed the file, so callers can treat false as "missing or
// malformed" alike.
bool LoadXml(pugi::xml_document& doc, const fs::path& file) {
    return bool(doc.load_file(file.string().c_str()));
}

// Defaults used when config.xml is absent or lacks an element; GamePasswords overwrites each one
// on its own.
struct Passwords {
    std::string pack = "trab7";
    std::string music = "song.flac";
};

// The passwords the game uses: the shipped config.xml's optional elements,
// else the built-in texts.
Passwords GamePasswords() {
    Passwords p;
    pugi::xml_document config;
    if (LoadXml(config, kGame / "config.xml")) {
        const auto root = config.document_element();
        // An element present without a var attribute gives an empty password, since pugixml
        // returns an empty string for a missing attribute.
        if (auto n = root.child("pack_password")) p.pack = n.attribute("var").value();
        if (auto n = root.child("music_pack_password")) p.music = n.attribute("var").value();
    }
    return p;
}

// One readable pack from resource.xml's packs group, paired with the password SetUp chose for it.
struct PackRef {
    std::string role;  // entry name in resource.xml
    std::string path;  // relative to the game folder
    std::string password;
};

// Each test starts from a freshly parsed resource.xml; SetUp stops the test when the folder or the
// file is missing, so later code can rely on root_ and packs_.
class GameData : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::is_directory(kGame)) << kGame;
        ASSERT_TRUE(LoadXml(resource_, kGame / "resource.xml"));
        root_ = resource_.document_element();
        ASSERT_TRUE(root_);
        const Passwords pw = GamePasswords();
        // Every child of packs except the two skipped below becomes a PackRef; music_pack alone
        // takes the music password, all others the pack password.
        for (const pugi::xml_node& n : root_.child("packs").children()) {
            const std::string role = n.name();
            if (role == "hi_pack" || role == "mid_pack") continue;  // named, never read
            packs_.push_back({role, n.attribute("var").value(),
                              role == "music_pack" ? pw.music : pw.pack});
        }
    }

    // Linear lookup by role; null when resource.xml has no such pack, which callers assert against
    // before dereferencing.
    const PackRef* Pack(const std::string& role) const {
        for (const PackRef& p : packs_)
            if (p.role == role) return &p;
        return nullptr;
    }

    // Opens the pack afresh on every call, so no reader stays alive between calls at the cost of
    // one zip open per entry.
    std::optional<std::string> ReadEntry(const PackRef& pack, const std::string& name) const {
        PackReader reader(kGame / pack.path);
        return reader.Read(name, pack.password);
    }

    pugi::xml_document resource_;
    pugi::xml_node root_;
    std::vector<PackRef> packs_;
};

TEST_F(GameData, EveryPackOpensWithItsPasswordAndHoldsEncryptedRootEntries) {
    // Twelve after SetUp dropped hi_pack and mid_pack; adding or removing a pack in resource.xml
    // changes this count.
    ASSERT_EQ(packs_.size(), 12u);
    for (const PackRef& pack : packs_) {
        SCOPED_TRACE(pack.path);
        PackReader reader(kGame / pack.path);
        ASSERT_TRUE(reader.IsOpen());
        const auto names = reader.Names();
        EXPECT_FALSE(names.empty());
        for (const std::string& name : names) {
            // Entries must sit at the root: a slash in a stored name marks a sub-folder.
            EXPECT_EQ(name.find('/'), std::string::npos) << name;
            EXPECT_EQ(reader.Encryption(name), 1) << name;  // traditional PKWARE
            EXPECT_TRUE(reader.Read(name, pack.password)) << name;
            // A changed password must be refused; PackReader::Read reads to the end so the CRC
            // check catches a password that slips past the header byte.
            EXPECT_FALSE(reader.Read(name, pack.password + "x")) << name;
        }
    }
}

// Cross-checks the game's VUZ::iFile against PackReader byte for byte, so both readers must agree
// on every entry of every pack.
TEST_F(GameData, TheGamesOwnPackReaderReadsEveryEntry) {
    for (const PackRef& pack : packs_) {
        SCOPED_TRACE(pack.path);
        PackReader reader(kGame / pack.path);
        VUZ::iFile files;
        const std::string path = (kGame / pack.path).string();
        // ZipOpen, ZipFindFile and ZipReadFile each report success as 1 here.
        ASSERT_EQ(files.ZipOpen(path.c_str()), 1);
        for (const std::string& name : reader.Names()) {
            ASSERT_EQ(files.ZipFindFile(name.c_str()), 1) << name;
            ASSERT_EQ(files.ZipReadFile(pack.password.c_str()), 1) << name;
            EXPECT_EQ(std::string(files.ZipData(), files.ZipDataSize()), reader.Read(name, pack.password))
                << name;
            // Clears the previous entry's data before the next lookup.
            files.ZipClearData();
        }
        files.ZipCloze();
    }
}

TEST_F(GameData, EveryImageTheResourceFileNamesIsInAPack) {
    // Music packs are left out of the image search; owned keeps the readers alive while readers
    // holds plain pointers for the lambda.
    std::vector<PackReader*> readers;
    std::vector<std::unique_ptr<PackReader>> owned;
    for (const PackRef& pack : packs_)
        if (pack.role != "music_pack") {
            owned.push_back(std::make_unique<PackReader>(kGame / pack.path));
            readers.push_back(owned.back().get());
        }
    // True when any entry name in any non-music pack satisfies match; it rescans every name on
    // each call.
    auto anywhere = [&](auto&& match) {
        for (const PackReader* r : readers)
            for (const std::string& n : r->Names())
                if (match(n)) return true;
        return false;
    };
    int checked = 0;
    // Every element carrying a var attribute, at any depth of resource.xml.
    for (const pugi::xpath_node& x : root_.select_nodes("//*[@var]")) {
        const std::string value = x.node().attribute("var").value();
        const bool image = value.ends_with(".png") || value.ends_with(".jpg");
        // ".png" alone is the trophies' extension, checked below.
        if (!image || value.starts_with(".") || kUnusedNames.count(value)) continue;
        ++checked;
        EXPECT_TRUE(anywhere([&](const std::string& n) { return n == value; })) << value;
    }
    // Guards against the selection silently finding nothing: more than 90 image names must have
    // been checked.
    EXPECT_GT(checked, 90);
    // Trophy images are named by stem + level + extension.
    const pugi::xml_node trophies = root_.child("window_trophy");
    // Trophy entries are read by position: the third gives the extension, the fourth to ninth the
    // six stems.
    std::vector<pugi::xml_node> entries(trophies.children().begin(), trophies.children().end());
    ASSERT_GE(entries.size(), 10u);
    const std::string ext = entries[2].attribute("var").value();
    for (size_t i = 3; i < 9; ++i) {
        const std::string stem = entries[i].attribute("var").value();
        EXPECT_TRUE(anywhere([&](const std::string& n) {
            if (!n.starts_with(stem) || !n.ends_with(ext)) return false;
            const std::string mid = n.substr(stem.size(), n.size() - stem.size() - ext.size());
            // For stem "a" and extension ".png", "a12.png" leaves mid "12" and matches, while
            // "a.png" leaves an empty mid and does not.
            return !mid.empty() && std::all_of(mid.begin(), mid.end(), ::isdigit);
        })) << stem;
    }
}

// One manifest line: pack name or _plain for a loose file, entry name, expected width and height,
// frame count and a tiling token.
struct ManifestRow {
    std::string pack, entry;
    int width = 0, height = 0, frames = 1;
    std::string tiled;
};

std::vector<ManifestRow> ReadArtManifest() {
    std::vector<ManifestRow> rows;
    std::ifstream in(kArtManifest);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream s(line);
        ManifestRow r;
        // A line is kept only when all six fields parse; a row lacking the tiling token or with a
        // non-numeric size is dropped without any report.
        if (s >> r.pack >> r.entry >> r.width >> r.height >> r.frames >> r.tiled) rows.push_back(r);
    }
    return rows;
}

// Bit test: 64 & 63 is 0 so 64 passes, 96 & 95 is 64 so 96 fails, and zero or negative values fail
// before the test.
bool PowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

TEST_F(GameData, ImagesHaveTheSizesAndFramesOfTheArtManifest) {
    const auto rows = ReadArtManifest();
    ASSERT_FALSE(rows.empty()) << kArtManifest;
    const Passwords pw = GamePasswords();
    for (const ManifestRow& row : rows) {
        SCOPED_TRACE(row.pack + "/" + row.entry);
        std::optional<std::string> bytes;
        // _plain rows name a file lying directly in the game folder rather than inside a pack.
        if (row.pack == "_plain") {
            std::ifstream in(kGame / row.entry, std::ios::binary);
            if (in) bytes = std::string(std::istreambuf_iterator<char>(in), {});
        } else {
            // Named packs are looked up under DATA, and only the one called music takes the music
            // password.
            PackReader reader(kGame / "DATA" / row.pack);
            bytes = reader.Read(row.entry, row.pack == "music" ? pw.music : pw.pack);
        }
        ASSERT_TRUE(bytes) << "missing";
        // DecodeImage gives nothing for bytes it cannot decode, which stops this row.
        const auto image = DecodeImage(*bytes);
        ASSERT_TRUE(image) << "does not decode";
        EXPECT_EQ(image->width, row.width);
        EXPECT_EQ(image->height, row.height);
        // Frames sit side by side across the width: a 256-wide strip of 4 frames gives 64 pixels
        // each, while 250 would fail.
        if (row.frames > 1) {
            EXPECT_EQ(image->width % row.frames, 0) << "frames split unevenly";
        }
        // A tiling token containing x or y asks for a power-of-two side in that direction; any
        // other token checks neither.
        if (row.tiled.find('x') != std::string::npos) {
            EXPECT_TRUE(PowerOfTwo(image->width)) << "repeats across";
        }
        if (row.tiled.find('y') != std::string::npos) {
            EXPECT_TRUE(PowerOfTwo(image->height)) << "repeats down";
        }
    }
}

// Reads the alpha byte, every fourth from index 3, of the RGBA buffer; an empty buffer counts as
// opaque.
bool Opaque(const Image& image) {
    for (size_t i = 3; i < image.rgba.size(); i += 4)
        if (image.rgba[i] != 255) return false;
    return true;
}

TEST_F(GameData, CataloguePicturesAndThumbnailsExistAndAgree) {
    pugi::xml_document catalogue;
    ASSERT_TRUE(LoadXml(catalogue, kGame / "pzls.xml"));
    const PackRef* low = Pack("low_pack");
    const PackRef* pre = Pack("pre_pack");
    ASSERT_TRUE(low && pre);
    pugi::xml_document strings;
    ASSERT_TRUE(LoadXml(strings, kGame / "strings.xml"));
    // Counts the children of book_category in strings.xml, one tab label per catalogue pack.
    const auto labels = std::distance(strings.document_element().child("book_category").children().begin(),
                                      strings.document_element().child("book_category").children().end());

    std::set<std::string> keys;
    int packCount = 0;
    // Each root child of pzls.xml is a pack, each of its children a puzzle whose full picture
    // lives in low_pack and thumbnail in pre_pack.
    for (const pugi::xml_node& pack : catalogue.document_element().children()) {
        ++packCount;
        int puzzles = 0;
        for (const pugi::xml_node& puzzle : pack.children()) {
            ++puzzles;
            const std::string picture = puzzle.attribute("adrFm").value();
            const std::string thumb = puzzle.attribute("adrSm").value();
            SCOPED_TRACE(picture + " / " + thumb);
            EXPECT_TRUE(keys.insert(thumb).second) << "thumbnail name is the key: must be unique";
            const auto pictureBytes = ReadEntry(*low, picture);
            const auto thumbBytes = ReadEntry(*pre, thumb);
            ASSERT_TRUE(pictureBytes && thumbBytes);
            const auto p = DecodeImage(*pictureBytes);
            const auto t = DecodeImage(*thumbBytes);
            ASSERT_TRUE(p && t);
            EXPECT_TRUE(Opaque(*p) && Opaque(*t));
            // Fits the set-up screen unscaled and leaves room for loose pieces.
            EXPECT_LE(p->height, 486);
            EXPECT_LE(p->width, 700);
            // Same aspect, so the grid from the thumbnail fits the picture.
            EXPECT_EQ(p->width * t->height, p->height * t->width);
            // The thumbnail's longer side is exactly 256, whichever way it is oriented.
            EXPECT_EQ(std::max(t->width, t->height), 256);
            // A missing amount attribute reads as 0 and passes.
            EXPECT_GE(puzzle.attribute("amount").as_int(), 0);
        }
        EXPECT_GE(puzzles, 2) << "a pack of one puzzle starts with no valid selection";
    }
    EXPECT_GE(packCount, 1);
    EXPECT_LE(packCount, 9) << "page 10 is the saved-games page";
    EXPECT_EQ(packCount, labels) << "every pack needs a tab label";
}

struct Glyph {
    int id, x, y, width, height, xoffset, yoffset, xadvance;
};

// A parsed glyph table; count keeps the declared number so it can be compared with the glyphs
// actually collected.
struct FontTable {
    int size = 0;
    // Stays -1 when chars has no count attribute, which matches no glyph total and so fails the
    // count check.
    int count = -1;
    std::string page;
    std::vector<Glyph> glyphs;

    // Linear scan of the glyph ids for one code point.
    bool Has(int code) const {
        return std::any_of(glyphs.begin(), glyphs.end(), [&](const Glyph& g) { return g.id == code; });
    }
};

// Reads a glyph table the way the game does: the root's first child carries
// the size, pages' first child the page, chars' first child and then every
// following "char" sibling the glyphs.
std::optional<FontTable> ReadFontTable(const fs::path& file) {
    pugi::xml_document doc;
    if (!doc.load_file(file.string().c_str())) return std::nullopt;
    const auto root = doc.document_element();
    FontTable t;
    // The size comes from the root's first child whatever its name.
    t.size = root.first_child().attribute("size").as_int();
    t.page = root.child("pages").first_child().attribute("file").value();
    const auto chars = root.child("chars");
    t.count = chars.attribute("count").as_int(-1);
    // The first child is taken even if not named char; from there only char siblings are followed.
    for (auto n = chars.first_child(); n; n = n.next_sibling("char"))
        t.glyphs.push_back({n.attribute("id").as_int(), n.attribute("x").as_int(),
                            n.attribute("y").as_int(), n.attribute("width").as_int(),
                            n.attribute("height").as_int(), n.attribute("xoffset").as_int(),
                            n.attribute("yoffset").as_int(), n.attribute("xadvance").as_int()});
    return t;
}

struct FontRef {
    std::string file;
    int space;
};

// File and space of each child of the fonts group, in document order, which the tests below index
// by position.
std::vector<FontRef> Fonts(const pugi::xml_node& root) {
    std::vector<FontRef> fonts;
    for (const pugi::xml_node& n : root.child("fonts").children())
        fonts.push_back({n.attribute("var").value(), n.attribute("space").as_int()});
    return fonts;
}

TEST_F(GameData, FontTablesMatchTheirPagesAndSpacing) {
    const PackRef* fontPack = Pack("fonts_pack");
    ASSERT_TRUE(fontPack);
    const auto fonts = Fonts(root_);
    ASSERT_EQ(fonts.size(), 4u);
    for (const FontRef& font : fonts) {
        SCOPED_TRACE(font.file);
        const auto table = ReadFontTable(kGame / font.file);
        ASSERT_TRUE(table);
        ASSERT_GT(table->size, 0);
        EXPECT_EQ(table->count, int(table->glyphs.size()));
        ASSERT_FALSE(table->glyphs.empty());
        EXPECT_EQ(table->glyphs.back().id, 32) << "the space goes last";
        const auto bytes = ReadEntry(*fontPack, table->page);
        ASSERT_TRUE(bytes) << table->page;
        const auto page = DecodeImage(*bytes);
        ASSERT_TRUE(page);
        EXPECT_TRUE(PowerOfTwo(page->width) && PowerOfTwo(page->height));

        // 0 free, 1 inside a glyph; glyphs lie on the page, do not touch, and
        // nothing is drawn outside them.
        std::vector<int> owner(size_t(page->width) * page->height, -1);
        // owner holds -1 for free pixels and a glyph's index for pixels inside it; each glyph's
        // rectangle plus a one-pixel ring is checked against the glyphs already marked.
        for (size_t i = 0; i < table->glyphs.size(); ++i) {
            const Glyph& g = table->glyphs[i];
            EXPECT_EQ(g.height, table->size) << g.id;
            EXPECT_EQ(g.yoffset, 0) << g.id;
            // For width 20 and space -2 the advance must be 18.
            EXPECT_EQ(g.width + font.space, g.xadvance) << "padding must equal -space, glyph " << g.id;
            // The one-pixel margin keeps the ring loop in bounds: on a 256-wide page a glyph at x
            // 250 of width 5 fills 250 to 254 and its ring reaches 255, the last column.
            ASSERT_TRUE(g.x >= 1 && g.y >= 1 && g.x + g.width < page->width &&
                        g.y + g.height < page->height) << "glyph " << g.id << " off the page";
            for (int y = g.y - 1; y <= g.y + g.height; ++y)
                for (int x = g.x - 1; x <= g.x + g.width; ++x) {
                    int& o = owner[size_t(y) * page->width + x];
                    const bool inside = x >= g.x && y >= g.y && x < g.x + g.width && y < g.y + g.height;
                    // A pixel already owned by an earlier glyph means the two overlap or touch,
                    // diagonally included.
                    if (o >= 0 && o != int(i)) {
                        ADD_FAILURE() << "glyphs " << table->glyphs[size_t(o)].id << " and " << g.id
                                      << " touch";
                        // Stops the whole test at the first contact rather than listing every
                        // shared pixel.
                        return;
                    }
                    // Only inside pixels are recorded, so ring pixels stay -1 and any ink on them
                    // fails the scan below.
                    if (inside) o = int(i);
                }
        }
        // Every pixel with non-zero alpha must lie inside some glyph rectangle; the scan stops at
        // the first stray one.
        for (int y = 0; y < page->height; ++y)
            for (int x = 0; x < page->width; ++x)
                if (owner[size_t(y) * page->width + x] < 0 && page->Alpha(x, y) != 0) {
                    ADD_FAILURE() << "ink outside every glyph at " << x << "," << y;
                    return;
                }
    }
}

// Code points of a UTF-8 text (the shipped files are valid UTF-8).
std::vector<int> CodePoints(const std::string& s) {
    std::vector<int> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // For bytes C3 A9, C3 is below E0 so len is 2, cp starts as C3 & 1F = 3, and the loop
        // gives (3 << 6) | (A9 & 3F) = 0xE9.
        int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        int cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        // The bound stops a sequence cut off at the end of the text from reading past it.
        for (int k = 1; k < len && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        out.push_back(cp);
        i += size_t(len);
    }
    return out;
}

TEST_F(GameData, TextFontsCoverEveryShippedTextAndAnyTypedName) {
    pugi::xml_document strings;
    ASSERT_TRUE(LoadXml(strings, kGame / "strings.xml"));
    std::set<int> needed;
    for (const pugi::xpath_node& x : strings.select_nodes("//*[@var]"))
        for (int cp : CodePoints(x.node().attribute("var").value()))
            if (cp != '\n') needed.insert(cp);
    // Characters the game's own formats add, and what a player name can hold.
    for (int cp : CodePoints("%/x.:()+|0123456789")) needed.insert(cp);
    // needed is a set, so code points already collected from the texts are not repeated.
    for (int cp = 0x20; cp <= 0x7E; ++cp) needed.insert(cp);
    for (int cp = 0xA0; cp <= 0xFF; ++cp) needed.insert(cp);
    for (int cp = 0x400; cp <= 0x45F; ++cp) needed.insert(cp);
    needed.insert(0x490);
    needed.insert(0x491);

    const auto fonts = Fonts(root_);
    ASSERT_EQ(fonts.size(), 4u);
    for (size_t i = 0; i < 3; ++i) {  // big, comix, loading
        const auto table = ReadFontTable(kGame / fonts[i].file);
        ASSERT_TRUE(table) << fonts[i].file;
        // Each missing code point is a separate failure, printed in hex.
        for (int cp : needed) EXPECT_TRUE(table->Has(cp)) << fonts[i].file << " lacks U+" << std::hex << cp;
    }
    // The fourth font is checked only against plus, digits and space rather than against needed.
    const auto numbers = ReadFontTable(kGame / fonts[3].file);
    ASSERT_TRUE(numbers);
    for (int cp : CodePoints("+0123456789 ")) EXPECT_TRUE(numbers->Has(cp)) << char(cp);
}

TEST_F(GameData, EverySoundDecodesAndTheMusicLoops) {
    const PackRef* music = Pack("music_pack");
    ASSERT_TRUE(music);
    // Sound entries are taken by position; indices 13 and 14 below depend on this order.
    std::vector<pugi::xml_node> entries(root_.child("sound").children().begin(),
                                        root_.child("sound").children().end());
    ASSERT_EQ(entries.size(), 27u);
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string name = entries[i].attribute("var").value();
        SCOPED_TRACE(name);
        const auto bytes = ReadEntry(*music, name);
        ASSERT_TRUE(bytes) << "missing";
        const auto sound = DecodeOgg(*bytes);
        ASSERT_TRUE(sound) << "does not decode";
        EXPECT_TRUE(sound->rate == 22050 || sound->rate == 44100) << sound->rate;
        ASSERT_GT(sound->frames, 0);
        // Frames are per channel, so 66150 frames at 22050 Hz is 3 seconds.
        const double seconds = double(sound->frames) / double(sound->rate);
        float peak = 0.f;
        // Peak over every channel's samples; with float samples, 1.0 is full scale.
        for (float s : sound->samples) peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.05f) << "silent";
        EXPECT_LE(peak, 1.0f) << "clips";
        const bool loop = i == 13 || i == 14;  // the two music loops
        if (!loop) {
            EXPECT_LE(seconds, 3.5);
            // Starts on its attack: something audible within the first 10 ms.
            const size_t head = size_t(sound->rate / 100) * size_t(sound->channels);
            float early = 0.f;
            for (size_t k = 0; k < head && k < sound->samples.size(); ++k)
                early = std::max(early, std::fabs(sound->samples[k]));
            EXPECT_GT(early, 0.01f) << "leading silence";
            continue;
        }
        EXPECT_EQ(sound->channels, 2);
        EXPECT_GE(seconds, 60.0);
        EXPECT_LE(seconds, 120.0);
        // Seamless: across the wrap from the last frame to the first, the
        // curvature (second difference) stays within what the music itself
        // has; a hard cut at a random point usually shows far above it.
        const size_t ch = size_t(sound->channels);
        // Samples are interleaved, so frame f of channel c sits at f*ch + c.
        const size_t n = sound->samples.size() / ch;
        auto at = [&](long long frame, size_t c) {
            // The double modulo maps negative frames too: frame -1 becomes n-1 and -2 becomes n-2.
            const long long wrapped = ((frame % (long long)n) + (long long)n) % (long long)n;
            return sound->samples[size_t(wrapped) * ch + c];
        };
        auto curvature = [&](long long f, size_t c) {
            // Second difference over three consecutive frames; at frames 0 and 1 it reaches back
            // across the wrap into the loop's end.
            return std::fabs(at(f, c) - 2.f * at(f - 1, c) + at(f - 2, c));
        };
        std::vector<float> inside;
        // Starting at frame 2 keeps every value here free of wrapped frames.
        for (size_t f = 2; f < n; ++f)
            for (size_t c = 0; c < ch; ++c) inside.push_back(curvature((long long)f, c));
        // The 99.9th percentile: of 199996 values, the one at index 199796 becomes the threshold.
        const auto rank = inside.begin() + std::ptrdiff_t(inside.size() * 999 / 1000);
        std::nth_element(inside.begin(), rank, inside.end());
        // Only frames 0 and 1 span the wrap, and every channel there must stay at or below that
        // threshold.
        for (long long f = 0; f < 2; ++f)
            for (size_t c = 0; c < ch; ++c)
                EXPECT_LE(curvature(f, c), *rank) << "frame " << f << ", channel " << c;
    }
}

}  // namespace
}  // namespace datacheck
