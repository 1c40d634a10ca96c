// Synthesizes the game's sound effects and its two music loops as Ogg
// Vorbis files.
//   make_sounds <output folder>
#include <cstdio>
#include <filesystem>

#include "effects.h"
#include "music.h"
#include "ogg_writer.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    // The error-code overload keeps a failure here from throwing; a folder that could not be
    // created shows up as a write failure below.
    std::filesystem::create_directories(dir, ec);
    using namespace soundtool;
    for (const Effect& e : MakeEffects()) {
        // Effects are mono and use quality 0.4, and the loops below use 0.3; the program stops at
        // the first file it cannot write, and files already written stay in place.
        if (!WriteOggVorbis(dir / e.file, {&e.mono}, 0.4f)) {
            std::fprintf(stderr, "make_sounds: cannot write %s\n", e.file.c_str());
            return 1;
        }
    }
    for (const Loop& loop : {MakeMenuLoop(), MakePlayLoop()}) {
        if (!WriteOggVorbis(dir / loop.file, {&loop.left, &loop.right}, 0.3f)) {
            std::fprintf(stderr, "make_sounds: cannot write %s\n", loop.file.c_str());
            return 1;
        }
    }
    return 0;
}
