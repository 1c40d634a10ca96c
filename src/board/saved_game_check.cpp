/*
 * Checks whether a saved game can be resumed before any board is built. PlanSavedGame reads the
 * cut options and names, and checks the pack, the picture and the grid shape. PackedPictureSize
 * reads the picture's size from its pack, trying the head first, and PACKED_PICTURE_SIZES caches
 * every lookup, failures included. PlanFitsPicture then checks cell size and piece count, and
 * PiecesFormOneUnit refuses a board that is already solved. SavedGameResumable runs these in that
 * order and stops at the first failure, whose reason is left in why.
 */
#include "board/saved_game_check.h"

#include <algorithm>
#include <cmath>

#include "config/resource_values.h"
#include "engine/file_system.h"
#include "platform/image.h"

namespace GAME {

namespace {

// Cells smaller than this cannot be played.
constexpr int kMinCellPixels = 10;

// The first bytes of a picture, where the formats the game reads give its
// size (a PNG in its first chunk, a JPEG after its application segments). A
// picture whose size lies further in is read whole.
constexpr size_t kPictureHeadBytes = 4096;

// The pack a saved game names, when it is one of the configured packs.
const char* ConfiguredPack(const std::string& path) {
    if (path.empty()) return nullptr;
    const char* const packs[] = {C_NAME_PACK_LOADING, C_NAME_PACK_MENU,    C_NAME_PACK_BOOK,
                                 C_NAME_PACK_LEVEL,   C_NAME_PACK_POCKET,  C_NAME_PACK_GUI,
                                 C_NAME_PACK_TROFEI,  C_NAME_PACK_EFFECTS, C_NAME_PACK_FONTS,
                                 C_NAME_PACK_MUSIC,   C_NAME_PACK_IMAGE_PREV, C_NAME_PACK_IMAGE_SMAL};
    // Returns the configured constant, not the path, so plan.pack does not depend on the XML
    // document's storage; null entries in the list are skipped.
    for (const char* p : packs)
        if (p && path == p) return p;
    return nullptr;
}

int CountElements(pugi::xml_node root) {
    int n = 0;
    // Only element children count; text and comment nodes between pieces are ignored.
    for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) ++n;
    return n;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

bool PlanSavedGame(pugi::xml_node root, const THUMBNAIL_SIDE_RATIO& sideRatioOf, SAVED_GAME_PLAN& plan,
                   std::string& why) {
    // Reset first, so fields not reached before an early refusal keep their defaults.
    plan = SAVED_GAME_PLAN{};
    plan.min = root.attribute("Min").as_int();
    plan.distortPercent = std::clamp(root.attribute("distort").as_int(), 0, 100);
    plan.typeBorder = root.attribute("typeborder").as_bool() ? 1 : 0;
    plan.rotation = root.attribute("rt").as_bool();
    plan.picture = root.attribute("ImgAdr").as_string();
    plan.thumbnail = root.attribute("ImgSmAdr").as_string();
    const std::string pack = root.attribute("ImgPkAdr").as_string();
    (void)root.attribute("ImgPss").as_string();
    if (plan.min < 2) {
        why = "fewer than 2 pieces on the shorter side (Min=" + Quoted(std::to_string(plan.min)) + ")";
        return false;
    }
    plan.pack = ConfiguredPack(pack);
    if (!plan.pack) {
        why = pack.empty() ? "it names no pack" : "its pack " + Quoted(pack) + " is none of the game's packs";
        return false;
    }
    if (plan.picture.empty()) {
        why = "it names no picture";
        return false;
    }
    // The grid: from the piece elements when they fill whole rows of Min,
    // else from the catalogue thumbnail's shape.
    plan.elements = CountElements(root);
    const int e = plan.elements, min = plan.min;
    // Example: Min 4 with 24 elements gives 6 rows of 4, and 6 >= 4, so ratio = 4/6 ≈ 0.667. Min 4
    // with 8 elements gives only 2 rows, so the thumbnail's ratio is used instead.
    if (e > 0 && e % min == 0 && e / min >= min) {
        plan.ratio = static_cast<float>(min) / static_cast<float>(e / min);
    } else if (sideRatioOf) {
        plan.ratio = sideRatioOf(plan.thumbnail);
    }
    // Written as a negated range test so a NaN ratio is refused too. A ratio still 0, with no
    // usable element count and no lookup, is refused here as well.
    if (!(plan.ratio > 0.0f && plan.ratio <= 1.0f)) {
        why = "its grid cannot be found: its pieces fill no whole rows and the catalogue has no thumbnail " +
              Quoted(plan.thumbnail);
        return false;
    }
    return true;
}

SAVED_GAME_GRID PlannedGrid(const SAVED_GAME_PLAN& plan, int w, int h) {
    SAVED_GAME_GRID g;
    // The longer side is Min over the ratio, rounded half up. The capped value keeps the int
    // conversion in range, and both sides are at least 2. Example: Min 4, ratio 0.667 on a 1200 x
    // 800 picture gives 6 columns by 4 rows, each cell 200 x 200.
    const double longer = std::trunc(static_cast<double>(plan.min) / static_cast<double>(plan.ratio) + 0.5);
    const double lo = std::max(2.0, static_cast<double>(plan.min));
    const double hi = std::max(2.0, std::min(longer, 1e9));
    const double c = w > h ? hi : lo;
    const double r = w > h ? lo : hi;
    g.cols = static_cast<int>(c);
    g.rows = static_cast<int>(r);
    g.cellW = static_cast<int>(std::trunc(static_cast<double>(w) / c + 0.5));
    g.cellH = static_cast<int>(std::trunc(static_cast<double>(h) / r + 0.5));
    return g;
}

bool PlanFitsPicture(const SAVED_GAME_PLAN& plan, int w, int h, std::string& why) {
    const SAVED_GAME_GRID g = PlannedGrid(plan, w, h);
    if (g.cellW < kMinCellPixels || g.cellH < kMinCellPixels) {
        why = "its cells would be under " + std::to_string(kMinCellPixels) + " pixels (Min=" +
              Quoted(std::to_string(plan.min)) + " on a picture of " + std::to_string(w) + " x " +
              std::to_string(h) + ")";
        return false;
    }
    // Multiplied in long long so a large cols × rows cannot overflow before the comparison.
    if (static_cast<long long>(plan.elements) > static_cast<long long>(g.cols) * g.rows) {
        why = "it holds " + std::to_string(plan.elements) + " pieces for a grid of " + std::to_string(g.cols) +
              " x " + std::to_string(g.rows);
        return false;
    }
    return true;
}

bool PiecesFormOneUnit(pugi::xml_node root, bool rotation, int pieces) {
    int n = 0, group = 0, turn = 0;
    for (pugi::xml_node e = root.first_child(); e; e = e.next_sibling()) {
        if (e.type() != pugi::node_element) continue;
        // As loading reads them: negative groups are loose, and turns count
        // only where pieces may be turned.
        const int g = std::max(0, e.attribute("nstr").as_int());
        const int t = e.attribute("trt").as_int();
        // The turn is folded into 0..3, so -1 becomes 3.
        const int turns = rotation ? ((t % 4) + 4) % 4 : 0;
        // A single loose piece means the board is not one unit.
        if (g == 0) return false;
        if (n == 0) {
            group = g;
            turn = turns;
        } else if (g != group || turns != turn) {
            return false;
        }
        ++n;
    }
    // The units must cover the whole planned grid; no elements at all is not a unit.
    return n > 0 && n == pieces;
}

bool PackedPictureSize(const char* pack, const std::string& picture, int& w, int& h, std::string& why) {
    VUZ::iFile& files = VUZ::ifile;
    // The selection is cleared before the picture is read and cleared again on every path before
    // returning.
    files.ZipClearSelection();
    files.ZipSetCurrentPack(pack);
    files.ZipSetCurrentPass(C_PAS_LEVEL);
    auto sizeOfData = [&] {
        return platform::ImageInfoFromMemory(files.ZipData(), files.ZipDataSize(), &w, &h) && w > 0 && h > 0;
    };
    int loaded = files.ZipLoadSelectedHead(picture.c_str(), kPictureHeadBytes);
    bool ok = loaded == 1 && sizeOfData();
    // The whole file is read only when the head loaded but gave no size and was not already the
    // whole file.
    if (loaded == 1 && !ok && !files.ZipDataIsWhole()) {
        files.ZipClearData();
        loaded = files.ZipLoadSelected(picture.c_str());
        ok = loaded == 1 && sizeOfData();
    }
    // A loaded picture always has its data freed. Each failing load code gets its own reason.
    if (loaded == 1) {
        if (!ok) why = "its picture " + Quoted(picture) + " is no image the game can read";
        files.ZipClearData();
    } else if (loaded == -2) {
        why = "its pack " + Quoted(pack ? pack : "") + " lacks the picture " + Quoted(picture);
    } else if (loaded == -3) {
        why = "its picture " + Quoted(picture) + " cannot be read (" + files.ZipError() + ")";
    } else {
        why = "its pack " + Quoted(pack ? pack : "") + " cannot be opened (" + files.ZipError() + ")";
    }
    files.ZipClearSelection();
    return ok;
}

bool PACKED_PICTURE_SIZES::Find(const char* pack, const std::string& picture, int& w, int& h, std::string& why) {
    // A null pack is keyed as the empty name.
    const auto key = std::make_pair(std::string(pack ? pack : ""), picture);
    auto it = found_.find(key);
    if (it == found_.end()) {
        FOUND f;
        f.ok = PackedPictureSize(pack, picture, f.w, f.h, f.why);
        // Failures are stored too, so a bad picture is probed only once per cache; why is written
        // only when the result fails.
        it = found_.emplace(key, std::move(f)).first;
    }
    w = it->second.w;
    h = it->second.h;
    if (!it->second.ok) why = it->second.why;
    return it->second.ok;
}

bool SavedGameResumable(pugi::xml_node root, const THUMBNAIL_SIDE_RATIO& sideRatioOf, PACKED_PICTURE_SIZES& sizes,
                        std::string& why) {
    SAVED_GAME_PLAN plan;
    if (!PlanSavedGame(root, sideRatioOf, plan, why)) return false;
    int w = 0, h = 0;
    if (!sizes.Find(plan.pack, plan.picture, w, h, why)) return false;
    if (!PlanFitsPicture(plan, w, h, why)) return false;
    const SAVED_GAME_GRID g = PlannedGrid(plan, w, h);
    // Compared against the planned grid's full piece count.
    if (PiecesFormOneUnit(root, plan.rotation, g.cols * g.rows)) {
        why = "its pieces already form one unit";
        return false;
    }
    return true;
}

}  // namespace GAME
