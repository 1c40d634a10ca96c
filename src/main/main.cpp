// The jigsaw game: the real window and GPU, then the game.
#include <cstdio>
#include <memory>
#include <string>

#include "engine/game.h"
#include "game/game_callbacks.h"
#include "platform/fs.h"
#include "platform/gpu_backend.h"
#include "platform/process.h"
#include "platform/window.h"

int main() {
    // Before anything is written: output into a file at the file-size limit
    // (ulimit -f; a session log may be one) must fail like any other write
    // instead of ending the game by SIGXFSZ.
    platform::IgnoreFileSizeSignal();
    // Standard output into a pipe whose reader ended (a launcher's logger
    // that stopped, `| head`): the next trace fails like one to a full
    // device instead of ending the game with its play unsaved.
    platform::IgnoreBrokenPipeSignal();
    // The terminal the game was started from closed, Ctrl+C there, or a
    // session ending it: the game ends in order, as on its close button, and
    // a finished win is kept. The hang-ups of a closing terminal are one
    // request; a second one (Ctrl+C again, a kill after it) ends the game at
    // once. Caught before the window opens, so SDL leaves them to the game.
    platform::CatchEndSignals();
    // Started with standard input, output or error closed, the X connection
    // or a file of the game would take that descriptor and the traces would
    // be written into it.
    platform::OpenClosedStandardDescriptors();
    // Traces go out line by line also into a file or pipe, so a log holds
    // everything up to a crash or a kill.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    // The game reads its packs from the working directory and writes its
    // default configuration files there when they are missing: started
    // anywhere else it would litter that folder and show an empty screen.
    if (!platform::IsDirectory("DATA")) {
        std::fprintf(stderr,
                     "Error: no game data in %s (its DATA folder is missing).\n"
                     "Start the game from its game folder, as ./run.sh does.\n",
                     platform::CurrentDirectory().c_str());
        return 1;
    }
    VUZ::SetPlatform(platform::MakeSdlWindow(), platform::MakeOpenGlBackend());
    return GAME::RunGame() == 0 ? 0 : 1;
}
