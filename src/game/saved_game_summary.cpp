#include "game/saved_game_summary.h"

#include <string_view>

#include <pugixml.hpp>

#include "platform/fs.h"

namespace GAME {

bool ReadSavedGameSummary(const std::string& path, SAVED_GAME_SUMMARY& out) {
    out = SAVED_GAME_SUMMARY{};
    std::string bytes;
    if (!platform::IsRegularFile(path) || !platform::ReadWholeFile(path, bytes, platform::kMaxXmlFileBytes))
        return false;
    pugi::xml_document doc;
    if (!doc.load_buffer(bytes.data(), bytes.size())) return false;
    const pugi::xml_node root = doc.document_element();
    // Any other XML file that happens to be named like a saved game is none.
    if (!root || std::string_view(root.name()) != kSavedGameRoot) return false;
    out.picture = root.attribute("ImgAdr").as_string();
    out.thumbnail = root.attribute("ImgSmAdr").as_string();
    out.rotation = root.attribute("rt").as_bool();
    out.min = root.attribute("Min").as_int();
    out.connections = root.attribute("regCg").as_int();
    for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element) ++out.pieceElements;
    }
    return true;
}

int SavedGamePercent(int connections, int pieces) {
    const int links = pieces - 1 >= 1 ? pieces - 1 : 1;
    const double p = static_cast<double>(connections) / static_cast<double>(links) * 100.0 + 0.5;
    if (!(p > 0.0)) return 0;
    if (p >= 100.0) return 100;
    return static_cast<int>(p);
}

}  // namespace GAME
