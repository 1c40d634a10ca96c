// Turns each staging folder into a password-protected pack of the game.
//   make_packs <staging root> <pack folder> <config.xml or -> <pack name>...
// The passwords are the ones the game uses: the config.xml elements
// pack_password and music_pack_password when the shipped file sets them,
// else the built-in defaults. The pack named "music" takes the music
// password, every other pack the general one.
#include <pugixml.hpp>

#include <cstdio>
#include <filesystem>
#include <string>

#include "pack_writer.h"

namespace {

struct Passwords {
    std::string pack = "trab7";
    std::string music = "song.flac";
};

Passwords ReadPasswords(const char* configFile) {
    Passwords p;
    if (std::string(configFile) == "-") return p;
    pugi::xml_document doc;
    if (!doc.load_file(configFile)) return p;
    const auto pick = [&](const char* element, std::string& into) {
        const pugi::xml_node node = doc.find_node(
            [&](const pugi::xml_node& n) { return std::string(n.name()) == element; });
        if (node && node.attribute("var")) into = node.attribute("var").value();
    };
    pick("pack_password", p.pack);
    pick("music_pack_password", p.music);
    return p;
}

// True when `file` exists and was written after `archive` (or the archive is missing).
bool NewerThan(const char* file, const std::filesystem::path& archive) {
    if (std::string(file) == "-") return false;
    std::error_code ec;
    const auto fileTime = std::filesystem::last_write_time(file, ec);
    if (ec) return false;
    const auto packTime = std::filesystem::last_write_time(archive, ec);
    return ec || fileTime >= packTime;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s <staging root> <pack folder> <config.xml|-> <pack>...\n", argv[0]);
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path staging = argv[1];
    const fs::path packs = argv[2];
    const Passwords passwords = ReadPasswords(argv[3]);
    std::error_code ec;
    fs::create_directories(packs, ec);
    int failures = 0;
    for (int i = 4; i < argc; ++i) {
        const std::string name = argv[i];
        const fs::path folder = staging / name;
        const fs::path archive = packs / name;
        if (!fs::is_directory(folder, ec)) {
            std::fprintf(stderr, "make_packs: warning: nothing staged for %s\n", name.c_str());
            continue;
        }
        if (packtool::PackIsCurrent(folder, archive) && !NewerThan(argv[3], archive)) continue;
        std::string error;
        const std::string& password = name == "music" ? passwords.music : passwords.pack;
        if (!packtool::WritePack(folder, archive, password, error)) {
            std::fprintf(stderr, "make_packs: %s: %s\n", name.c_str(), error.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
