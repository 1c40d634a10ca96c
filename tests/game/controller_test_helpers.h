#pragma once
// Keys and a counting helper shared by the game controller's tests.
#include <filesystem>
#include <string>

namespace controller_test {

namespace fs = std::filesystem;

constexpr int kEnter = 13, kEsc = 27, kCtrl = 17, kQ = 81;

inline int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

}  // namespace controller_test
