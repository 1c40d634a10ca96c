/*
 * Reads a saved game's XML and gives the values the saved-games page shows. ReadSavedGameDocument
 * requires a regular file that parses and whose root is kSavedGameRoot. ReadSavedGameSummary
 * builds on it, and SummaryOfSavedGame reads the root's attributes and counts its element
 * children. SavedGamePercent turns those counts into the progress shown.
 */
#include "game/saved_game_summary.h"

#include <string_view>

#include "engine/data_file_report.h"
#include "platform/fs.h"

namespace GAME {

bool ReadSavedGameDocument(const std::string& path, pugi::xml_document& doc, VUZ::DataFileProblem* why) {
    // The document is emptied on entry and again on a root mismatch, so a failed read never leaves
    // a document behind.
    doc.reset();
    if (!platform::IsRegularFile(path)) {
        if (why) *why = {"cannot be read", platform::WhyNotReadable(path, platform::kMaxXmlFileBytes)};
        return false;
    }
    if (!VUZ::ReadXmlDataFile(path, doc, why)) return false;
    const pugi::xml_node root = doc.document_element();
    // Any other XML file that happens to be named like a saved game is none.
    if (!root || std::string_view(root.name()) != kSavedGameRoot) {
        // The detail names the root element found, or stays empty when there is none.
        if (why) *why = {"is no saved game", root ? "its root element is <" + std::string(root.name()) + ">" : ""};
        doc.reset();
        return false;
    }
    return true;
}

SAVED_GAME_SUMMARY SummaryOfSavedGame(pugi::xml_node root) {
    SAVED_GAME_SUMMARY out;
    out.picture = root.attribute("ImgAdr").as_string();
    out.thumbnail = root.attribute("ImgSmAdr").as_string();
    out.rotation = root.attribute("rt").as_bool();
    out.min = root.attribute("Min").as_int();
    out.connections = root.attribute("regCg").as_int();
    // Only element children count; text and comment nodes are skipped.
    for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element) ++out.pieceElements;
    }
    return out;
}

bool ReadSavedGameSummary(const std::string& path, SAVED_GAME_SUMMARY& out, VUZ::DataFileProblem* why) {
    // out is reset first, so a failed read leaves the defaults.
    out = SAVED_GAME_SUMMARY{};
    pugi::xml_document doc;
    if (!ReadSavedGameDocument(path, doc, why)) return false;
    out = SummaryOfSavedGame(doc.document_element());
    return true;
}

int SavedGamePercent(int connections, int pieces) {
    // Example: 12 pieces and 5 connections give 5 / 11 * 100 + 0.5 = 45.95, which becomes 45. With
    // 0 or 1 pieces, 1 link is used, and negative results give 0.
    const int links = pieces - 1 >= 1 ? pieces - 1 : 1;
    const double p = static_cast<double>(connections) / static_cast<double>(links) * 100.0 + 0.5;
    if (!(p > 0.0)) return 0;
    if (p >= 100.0) return 100;
    return static_cast<int>(p);
}

}  // namespace GAME
