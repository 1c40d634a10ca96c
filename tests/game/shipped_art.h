#pragma once
// Sizes of the shipped art, read from the art list (data/art/manifest.txt),
// for layout checks that must hold with the images the game really ships.
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace shipped_art {

struct Size {
    int w = 0, h = 0;
};

// The width and height listed for an entry of a pack; 0 x 0 when unlisted.
inline Size Find(const std::string& pack, const std::string& entry) {
    std::ifstream in(ART_MANIFEST_FILE);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream row(line);
        std::string p, e;
        Size s;
        if ((row >> p >> e >> s.w >> s.h) && p == pack && e == entry) return s;
    }
    ADD_FAILURE() << "not in the art list: " << pack << "/" << entry;
    return {};
}

}  // namespace shipped_art
