#include "engine/game.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

#include "engine/engine_globals.h"
#include "engine/frame_timer.h"
#include "engine/game_internal.h"
#include "engine/input_state.h"
#include "engine/random.h"
#include "engine/safe_names.h"
#include "engine/sound.h"
#include "platform/file_lock.h"
#include "platform/fs.h"
#include "platform/gpu_backend.h"
#include "platform/process.h"
#include "platform/threading.h"
#include "platform/window.h"

// The game object, its set-up and its settings; the loop, the configuration
// writes and the sound look-up are in the game_*.cpp files beside this one.
namespace VUZ {

namespace game_internal {

void MakeGameFolders(const std::string& company, const std::string& game) {
    platform::MakeDocumentsFolder();
    platform::MakePrivateDirectory(company);
    platform::MakePrivateDirectory(game);
}

std::atomic<int> gLoadersRunning{0};

}  // namespace game_internal

using game_internal::gLoadersRunning;
using game_internal::MakeGameFolders;

namespace {

std::unique_ptr<platform::Window> gPendingWindow;
std::unique_ptr<platform::GpuBackend> gPendingGpu;

struct LoaderStart {
    void (*fn)(void*);
};

void RunLoader(void* start) {
    void (*fn)(void*) = static_cast<LoaderStart*>(start)->fn;
    delete static_cast<LoaderStart*>(start);
    // Without what the loader makes the game cannot go on; it must not end
    // without a word either.
    try {
        fn(nullptr);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "Error: out of memory while loading the game.\n");
        platform::QuickExit(1);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Error: loading the game failed: %s\n", e.what());
        platform::QuickExit(1);
    }
    --gLoadersRunning;
}

}  // namespace

ST_GAME::ST_GAME(std::unique_ptr<platform::Window> w, std::unique_ptr<platform::GpuBackend> g)
    : ownWindow(std::move(w)),
      ownGpu(std::move(g)),
      window(ownWindow.get()),
      timer(std::make_unique<ST_TIMER>(0.18f)),
      random(std::make_unique<ST_RANDOM>()),
      input(std::make_unique<ST_INPUT>()),
      gfx(std::make_unique<JINGFX>(ownGpu.get(), ownWindow.get())),
      sound(std::make_unique<ST_SS>()) {
    // Before any file is written: a write past the file-size limit
    // (ulimit -f) must fail like any other write, which the game reports and
    // plays on after, instead of ending the game with the play lost. The
    // program's entry has done so already, before its first output (the
    // members above trace); this keeps it so for any other host.
    platform::IgnoreFileSizeSignal();
    desktop = JST::iPOINT(window.desktopW, window.desktopH);
}

ST_GAME::~ST_GAME() = default;

int ST_GAME::Init(const char* company, const char* product) {
    if (desktop.x < 1024 || desktop.y < 768) return -2;
    companyName = SafeFolderName(company, "Piecework");
    productName = SafeFolderName(product, "Jigsaw Album");

    const std::string dir = platform::CurrentDirectory();
    std::snprintf(workDir, sizeof workDir, "%s", dir.c_str());
    std::printf("Execution dir is %s\n", workDir);

    if (const std::string why = platform::DocumentsFolderProblem(); !why.empty()) {
        std::fprintf(stderr, "No per-user folder: %s.\n", why.c_str());
        platform::QuickExit(1);
    }
    // A company or game folder may be a link the user made (say, to keep the
    // data on another disk): it is used as the folder it leads to.

    // The folders first, then the lock, and only then is anything written.
    const bool firstStart = !platform::IsDirectory(GetGameProfileDirg());
    if (firstStart) MakeGameFolders(GetProfileDirg(), GetGameProfileDirg());
    LockUserFolder();
    if (firstStart) CreateDefaultConfig();
    // The game still plays; the player should know what is not kept.
    if (!platform::IsDirectory(GetGameProfileDirg())) {
        std::fprintf(stderr,
                     "Warning: the folder %s cannot be made or written: settings, players and "
                     "saved games will not be kept.\n",
                     GetGameProfileDirg());
    } else if (!platform::IsWritableFolder(GetGameProfileDirg())) {
        // What lives in this folder itself; a player's own folder inside it
        // may still be written, and the player's profile says when not.
        std::fprintf(stderr,
                     "Warning: the folder %s cannot be written: new players, the choice of "
                     "player and the display mode will not be kept.\n",
                     GetGameProfileDirg());
    }
    LoadGameConfig();

    centre = JST::iPOINT(window.clientW / 2, window.clientH / 2);
    pCentre = &centre;
    if (iniFunc) {
        loadingState = 2;
        ++gLoadersRunning;
        LoaderStart* start = new LoaderStart{iniFunc};
        if (!platform::StartThread(RunLoader, start)) {
            delete start;
            --gLoadersRunning;
        }
    }
    return 0;
}

void ST_GAME::LockUserFolder() {
    if (!userFolderLock) userFolderLock = std::make_unique<platform::FileLock>();
    const std::string folder = GetGameProfileDirg();
    const std::string path = folder + kUserFolderLockName;
    switch (userFolderLock->Take(path)) {
        case platform::FileLock::Result::Taken:
            return;
        case platform::FileLock::Result::HeldElsewhere:
            // Two copies would overwrite each other's settings and saved games.
            std::fprintf(stderr,
                         "Error: the game is already running for this user (its folder %s is in "
                         "use); this copy ends.\n",
                         folder.c_str());
            platform::QuickExit(1);
        case platform::FileLock::Result::Failed:
            break;
    }
    // A folder that cannot be made is reported below; nothing can be
    // overwritten there. Otherwise the player should know: the player folders
    // inside may be written also when this folder cannot.
    if (platform::IsDirectory(folder))
        std::fprintf(stderr, "Warning: cannot lock %s (%s): a second copy of the game would not be stopped.\n",
                     path.c_str(), userFolderLock->Error().c_str());
}

const char* ST_GAME::GetProfileDirg() {
    profileDir = platform::DocumentsFolder() + "/" + companyName + "/";
    return profileDir.c_str();
}

const char* ST_GAME::GetGameProfileDirg() {
    gameProfileDir = platform::DocumentsFolder() + "/" + companyName + "/" + productName + "/";
    return gameProfileDir.c_str();
}
void ST_GAME::SetGameName(const char* name) {
    if (!name) name = "";
    size_t n = std::strlen(name);
    if (n > sizeof gameName - 1) {
        // Shorten to whole UTF-8 characters.
        n = sizeof gameName - 1;
        while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) --n;
    }
    std::memcpy(gameName, name, n);
    gameName[n] = 0;
}

void ST_GAME::SetWindowName(const std::string& utf8) { window.fSetWindowName(utf8.c_str()); }

void ST_GAME::SetExitActions(const std::string& urlFile, const std::string& exeFile) {
    exitUrl = urlFile;
    exitExe = exeFile;
}

void ST_GAME::SetLoadingScreen(JST::ST* screen) {
    gfx->SetBlendMode(JENUM::BLEND_ALPHA);
    loadingScreen = screen;
}

void ST_GAME::SetClearColor(int argb) { gfx->SetClearColor(static_cast<uint32_t>(argb)); }

void ST_GAME::ShowCursor(bool show) { window.fMouseShowEX(show); }

int ST_GAME::Rand(int x) { return ST_RANDOM::Rand(x); }
bool ST_GAME::RandB(int x) { return ST_RANDOM::RandB(x); }
int ST_GAME::Rand(int lo, int hi) { return random->GetRandomI(lo, hi, 0); }
float ST_GAME::GetDt() const { return timer->step; }
unsigned ST_GAME::GetCurTime() const { return timer->curTime; }
int ST_GAME::GetScreenWidth() const { return gfx->GetBackWidth(); }
int ST_GAME::GetScreenHeight() const { return gfx->GetBackHeight(); }

void SetPlatform(std::unique_ptr<platform::Window> w, std::unique_ptr<platform::GpuBackend> g) {
    gPendingWindow = std::move(w);
    gPendingGpu = std::move(g);
}

ST_GAME* GetGame() {
    if (!JGAMENAME) {
        if (!gPendingWindow) gPendingWindow = platform::MakeSdlWindow();
        if (!gPendingGpu) gPendingGpu = platform::MakeOpenGlBackend();
        JGAMENAME = new ST_GAME(std::move(gPendingWindow), std::move(gPendingGpu));
        Game = JGAMENAME;
        vuz = JGAMENAME->GetGfx();
        INPUTNAME = JGAMENAME->GetInput();
    }
    return JGAMENAME;
}

void DestroyGameForTests() {
    delete JGAMENAME;
    JGAMENAME = nullptr;
    Game = nullptr;
    vuz = nullptr;
    INPUTNAME = nullptr;
}

}  // namespace VUZ
