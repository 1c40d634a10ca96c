#pragma once
// One pack of the catalogue as a grid of clickable thumbnails, eight to a
// page, with buttons to turn its pages.
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "game/puzzle_catalogue.h"

class FRAME;
class JBUTTONMAP4;

class FRAME_CHOISE_GROUP {
public:
    // From a pack element of the catalogue (its child elements are puzzles).
    explicit FRAME_CHOISE_GROUP(pugi::xml_node pack);
    explicit FRAME_CHOISE_GROUP(const GAME::CATALOGUE_PACK& pack);
    ~FRAME_CHOISE_GROUP();
    FRAME_CHOISE_GROUP(const FRAME_CHOISE_GROUP&) = delete;
    FRAME_CHOISE_GROUP& operator=(const FRAME_CHOISE_GROUP&) = delete;

    // Lays the grid out for a screen of 2x by 2y.
    void SetPos(int x, int y);
    void Reset(int w, int h);
    void Reset(int left, int top, int right, int bottom);
    // -1 for an empty group, else the index of a thumbnail pressed this frame
    // (0 is also "nothing"), else 0.
    int Update();
    void Render();
    void CheckButtons();
    void Clear();
    int Fill(const char* folder);

    // The selected thumbnail; a selection beyond the list selects the first
    // thumbnail. Null for an empty group.
    FRAME* Selected();

    int selected = 1;
    int page = 0;
    int pageCount = 0;
    int labelX = 0, labelY = 0;
    FRAME* scratch = nullptr;
    std::vector<FRAME*> frames;  // owned
    JBUTTONMAP4* next = nullptr;
    JBUTTONMAP4* prev = nullptr;

private:
    void Build(const GAME::CATALOGUE_PACK& pack);
};
