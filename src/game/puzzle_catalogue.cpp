/*
 * Reads the puzzle catalogue XML into packs of puzzles and turns each pack into a thumbnail group
 * for the book. ReadCatalogue loads the document through ReadXmlDataFile and takes each element
 * child of the root as a pack, up to kMaxPacks. Each element child of a pack becomes one puzzle
 * with its four attributes. Comment and text nodes are passed over at both levels. LoadFramesList
 * then builds one FRAME_CHOISE_GROUP per pack with the preview pack selected and counts the groups
 * into the global PUZZLE_PACK_COUNT.
 */
#include "game/puzzle_catalogue.h"

#include <cstdio>

#include "config/resource_values.h"
#include "engine/data_file_report.h"
#include "engine/file_system.h"
#include "game/frame_choise_group.h"
#include "platform/fs.h"

namespace GAME {

// Reset to 0 at the start of every LoadFramesList; it stays 0 when the catalogue cannot be read.
int PUZZLE_PACK_COUNT = 0;

CATALOGUE_PUZZLE ReadCataloguePuzzle(pugi::xml_node element) {
    CATALOGUE_PUZZLE p;
    p.picture = element.attribute("adrFm").as_string();
    p.thumbnail = element.attribute("adrSm").as_string();
    // Attributes that are absent read as pugixml's defaults: an empty string, 0 and false.
    p.amount = element.attribute("amount").as_int();
    p.rot = element.attribute("rot").as_bool();
    return p;
}

CATALOGUE_PACK ReadCataloguePack(pugi::xml_node pack) {
    CATALOGUE_PACK out;
    for (pugi::xml_node e = pack.first_child(); e; e = e.next_sibling()) {
        if (e.type() != pugi::node_element) continue;
        out.puzzles.push_back(ReadCataloguePuzzle(e));
    }
    return out;
}

std::vector<CATALOGUE_PACK> ReadCatalogue(const char* path) {
    std::vector<CATALOGUE_PACK> packs;
    ReadCatalogue(path, packs);
    return packs;
}

bool ReadCatalogue(const char* path, std::vector<CATALOGUE_PACK>& packs, VUZ::DataFileProblem* why) {
    // Cleared before any check, so a false return, a null path included, always leaves the vector
    // empty.
    packs.clear();
    pugi::xml_document doc;
    if (!path) return false;
    if (!VUZ::ReadXmlDataFile(path, doc, why)) return false;
    const pugi::xml_node root = doc.document_element();
    int skipped = 0;
    for (pugi::xml_node p = root.first_child(); p; p = p.next_sibling()) {
        if (p.type() != pugi::node_element) continue;
        // Page 10 is the saved-games page: a tenth pack would share it.
        if (static_cast<int>(packs.size()) >= kMaxPacks) {
            // With twelve pack elements the first nine are kept, skipped ends at 3, and one line
            // is printed after the loop.
            ++skipped;
            continue;
        }
        packs.push_back(ReadCataloguePack(p));
    }
    if (skipped > 0) std::printf("PUZZLE::LoadFramesList() %i packs beyond the ninth left out\n", skipped);
    return true;
}

void LoadFramesList(std::vector<FRAME_CHOISE_GROUP*>& groups, int cx, const char* path) {
    PUZZLE_PACK_COUNT = 0;
    std::vector<CATALOGUE_PACK> packs;
    VUZ::DataFileProblem why;
    if (!ReadCatalogue(path, packs, &why)) {
        VUZ::ReportDataFile(path ? path : "", why.problem, why.detail, "the book has no puzzle packs");
        return;
    }
    for (const CATALOGUE_PACK& pack : packs) {
        // The preview pack and pass are selected before each group is built, because the group
        // loads its thumbnails from the current pack.
        VUZ::ifile.ZipSetCurrentPack(C_NAME_PACK_IMAGE_PREV);
        VUZ::ifile.ZipSetCurrentPass(C_PAS_IMAGE);
        auto* group = new FRAME_CHOISE_GROUP(pack);
        // Both coordinates get cx, matching the (cx, cx) centre that the header describes.
        group->SetPos(cx, cx);
        groups.push_back(group);
        ++PUZZLE_PACK_COUNT;
    }
    // Cleared once after all groups are built; the early return above never selected a pack, so
    // there is nothing to clear there.
    VUZ::ifile.ZipClearSelection();
    std::printf("PUZZLE::LoadFramesList() OK.  PUZZLE_PACK_COUNT = %i\n", PUZZLE_PACK_COUNT);
}

}  // namespace GAME
