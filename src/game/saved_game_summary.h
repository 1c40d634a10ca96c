#pragma once
// What the saved-games page shows of a saved game: the few values it reads
// from the file's first element. The rest of the file belongs to the board.
#include <string>

#include <pugixml.hpp>

namespace VUZ {
struct DataFileProblem;
}

namespace GAME {

struct SAVED_GAME_SUMMARY {
    std::string picture;    // ImgAdr
    std::string thumbnail;  // ImgSmAdr
    bool rotation = false;  // rt
    int min = 0;            // Min: pieces on the shorter side
    int connections = 0;    // regCg: connections made so far
    int pieceElements = 0;  // child elements of the first element (one per piece)
};

// The root element of every saved game.
inline constexpr const char* kSavedGameRoot = "Save";

// Reads the summary of the saved game at path; false when the file cannot be
// read, is not well-formed XML, or its root is not a saved game's (`why`,
// when given, then says which).
bool ReadSavedGameSummary(const std::string& path, SAVED_GAME_SUMMARY& out, VUZ::DataFileProblem* why = nullptr);
// The same reading, keeping the whole document for the caller; its document
// element is then a saved game's root.
bool ReadSavedGameDocument(const std::string& path, pugi::xml_document& doc, VUZ::DataFileProblem* why = nullptr);
// The summary of a saved game's root element.
SAVED_GAME_SUMMARY SummaryOfSavedGame(pugi::xml_node root);

// The progress shown on the thumbnail: connections over (pieces - 1), in
// percent, rounded, held within 0..100.
int SavedGamePercent(int connections, int pieces);

}  // namespace GAME
