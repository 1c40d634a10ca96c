#pragma once
// The catalogue of puzzles ("pzls.xml" in the working directory): packs of
// puzzles, each pack a page of the book.
#include <string>
#include <vector>

#include <pugixml.hpp>

class FRAME_CHOISE_GROUP;

namespace VUZ {
struct DataFileProblem;
}

namespace GAME {

// Number of packs read from the catalogue: book pages 1 to this count are
// pack pages, page 10 is the saved-games page.
extern int PUZZLE_PACK_COUNT;

// Page number of the saved-games page; packs beyond the ninth are not read.
inline constexpr int kSavedGamesPage = 10;
inline constexpr int kMaxPacks = 9;

struct CATALOGUE_PUZZLE {
    std::string picture;    // adrFm: the picture in the picture pack
    std::string thumbnail;  // adrSm: the thumbnail in the preview pack
    int amount = 0;         // wished piece count, 0 for 12
    bool rot = false;       // pieces may be turned
};

struct CATALOGUE_PACK {
    std::vector<CATALOGUE_PUZZLE> puzzles;
};

// One puzzle element.
CATALOGUE_PUZZLE ReadCataloguePuzzle(pugi::xml_node element);
// One pack element: its child elements in order.
CATALOGUE_PACK ReadCataloguePack(pugi::xml_node pack);
// The whole file: the root's child elements, at most nine (the rest are
// traced and left out). Empty when the file is missing or unreadable.
std::vector<CATALOGUE_PACK> ReadCatalogue(const char* path = "pzls.xml");
// The same; false when the file is missing or unreadable, `why` (when
// given) then saying what is wrong with it.
bool ReadCatalogue(const char* path, std::vector<CATALOGUE_PACK>& packs, VUZ::DataFileProblem* why = nullptr);

// Reads the catalogue into one thumbnail group per pack (appended to
// `groups`, laid out for a screen centred at (cx, cx)) and sets
// PUZZLE_PACK_COUNT. The thumbnails load from the preview pack. A missing or
// unreadable catalogue leaves the count 0 without a trace; standard error
// names it.
void LoadFramesList(std::vector<FRAME_CHOISE_GROUP*>& groups, int cx, const char* path = "pzls.xml");

}  // namespace GAME
