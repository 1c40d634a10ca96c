// The finished-puzzle file ("Progress.xml"): read for the score board and
// searched for a face.
#include "fuzz_setup.h"
#include "game/finished_puzzle_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::InFolder inFolder;
    const std::string path = fuzz::WriteInput("Progress.xml", data, size);
    GAME::ReadFinishedPuzzles(path);
    GAME::IsThisPuzzleWasCollected(path, "face.png");
    return 0;
}
