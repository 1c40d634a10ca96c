// Saved games ("N.pzl"): resumed onto a new board.
#include "board/puzzle_pieces_system.h"
#include "engine_setup.h"
#include "fuzz_setup.h"
#include "players/player_profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::InFolder inFolder;
    // Made on the first input only; the board needs the game object.
    fuzz::Engine();
    const std::string path = fuzz::WriteInput("1.pzl", data, size);
    GAME::PUZZLE_PLAYER_PROFILE record{};
    // A new board for each input, deleted after, so nothing it read carries over.
    auto* board = new GAME::PUZZLE_PIECES_SYSTEM();
    board->LoadPuzzleState(path.c_str(), &record, 1024 * 768);
    delete board;
    return 0;
}
