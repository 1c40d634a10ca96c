#include "engine/game.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>

#include <pugixml.hpp>

#include "engine/data_file_report.h"
#include "engine/engine_globals.h"
#include "engine/file_system.h"
#include "engine/frame_timer.h"
#include "engine/input_state.h"
#include "engine/random.h"
#include "engine/safe_names.h"
#include "engine/sound.h"
#include "engine/sound_report.h"
#include "engine/unkept_file_report.h"
#include "platform/clock.h"
#include "platform/file_lock.h"
#include "platform/fs.h"
#include "platform/gpu_backend.h"
#include "platform/process.h"
#include "platform/threading.h"
#include "platform/window.h"

namespace VUZ {

namespace {

void Trace(const char* text) { std::printf("%s\n", text); }

std::unique_ptr<platform::Window> gPendingWindow;
std::unique_ptr<platform::GpuBackend> gPendingGpu;

std::string GameXml(int w, int h, bool support, bool full, bool log) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "<Main resX=\"%d\" resY=\"%d\" support1024=\"%s\" FullScreen=\"%s\" Log=\"%s\" />",
                  w, h, support ? "true" : "false", full ? "true" : "false",
                  log ? "true" : "false");
    std::string s = "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<Config>\n";
    s += line;
    s += "\n</Config>\n";
    return s;
}

// A failed write is traced by the writer and told to the player; it is not
// reported as created.
void SaveGameXml(const std::string& path, const std::string& text) {
    errno = 0;
    if (platform::WriteFileAtomic(path, text))
        Trace("Config created");
    else
        ReportUnkeptFile(path, "the display mode", errno);
}

// Makes the company and game folders, private to the user. The per-user
// data folder itself may not exist yet on a fresh account: its missing levels
// are made first.
void MakeGameFolders(const std::string& company, const std::string& game) {
    platform::MakeDocumentsFolder();
    platform::MakePrivateDirectory(company);
    platform::MakePrivateDirectory(game);
}

// Loader threads that have not returned yet (the loading state alone drops
// to 0 a moment before the loader ends).
std::atomic<int> gLoadersRunning{0};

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

void ST_GAME::CreateDefaultConfig() {
    std::vector<JST::iPOINT> modes;
    gfx->fGetAvailableResolution(modes);
    support1024 = false;
    for (const JST::iPOINT& m : modes)
        if (m.x == 1024 && m.y == 768) support1024 = true;
    defaultConfigMade = true;
    Trace("support resolutions");
    if (support1024) {
        resX = desktop.x;
        resY = desktop.y;
    } else {
        resX = 1024;
        resY = 768;
    }
    screenRes = resX * resY;
    FullScreen = true;
    MakeGameFolders(GetProfileDirg(), GetGameProfileDirg());
    SaveGameXml(std::string(GetGameProfileDirg()) + "game.xml", GameXml(resX, resY, support1024, true, false));
}

void ST_GAME::CreateConfig(int w, int h, bool full, bool log) {
    resX = w;
    resY = h;
    FullScreen = full;
    screenRes = w * h;
    MakeGameFolders(GetProfileDirg(), GetGameProfileDirg());
    SaveGameXml(std::string(GetGameProfileDirg()) + "game.xml", GameXml(w, h, support1024, full, log));
}

void ST_GAME::LoadGameConfig() {
    const std::string path = std::string(GetGameProfileDirg()) + "game.xml";
    std::printf(" LOAD GAME CONF: %s\n", path.c_str());

    pugi::xml_document doc;
    bool good = false;
    std::string bytes;
    if (platform::ReadWholeFile(path, bytes, platform::kMaxXmlFileBytes) &&
        doc.load_buffer(bytes.data(), bytes.size())) {
        pugi::xml_node main = doc.first_child().first_child();
        if (main) {
            resX = main.attribute("resX").as_int(0);
            resY = main.attribute("resY").as_int(0);
            support1024 = main.attribute("support1024").as_bool(false);
            FullScreen = main.attribute("FullScreen").as_bool(false);
            good = resX >= 1024 && resY >= 768;
        }
    }
    // Missing, unreadable or too small: the default file is written and used.
    // When this start made the default already (so reading it failed because
    // it could not be written), its values stand; a second try would fail too.
    if (!good && !defaultConfigMade) CreateDefaultConfig();
    if (desktop.x < resX || desktop.y < resY) {
        resX = desktop.x;
        resY = desktop.y;
    }
    screenRes = resX * resY;

    window.fInit(gameName, JWndProc);
    if (!window.created) {
        std::fprintf(stderr, "Error: the game window cannot be made.\n");
        platform::QuickExit(1);
    }
    gfx->SetQuality(0);
    if (gfx->Init(window.window) != 0) {
        window.window->MessageBox("Error Init Render", "Error");
        platform::QuickExit(1);
    }
    if (FullScreen)
        ChangeResolution(desktop.x, desktop.y, true);
    else
        ChangeResolution(resX, resY, false);
    Trace("Config loaded");
}

void ST_GAME::ChangeResolution(int w, int h, bool full) {
    std::printf("System reset %d %d\n", w, h);
    centre = JST::iPOINT(w / 2, h / 2);
    if (full) {
        gfx->ChangeVideoMode(desktop.x, desktop.y, true);
        window.fResizeWindow(desktop.x, desktop.y, true, false);
    } else {
        gfx->ChangeVideoMode(w, h, false);
        window.fResizeWindow(w, h, false, true);
    }
    gfx->SetAdaptScreen(w, h);
    Trace("change middle screen OK");
    Trace("System reset complete");
}

int ST_GAME::Run() {
    Trace("RUN!");
    running = 1;
    while (running) {
        if (!paused) {
            if (loadingState.load(std::memory_order_acquire) > 0) {
                Loading(1);
            } else {
                Update();
                Render();
                // A pass that drew nothing because the next frame is not due
                // yet (the display beats faster than the game draws) waits for
                // that moment instead of spinning; what came meanwhile is read
                // below, before that frame.
                if (running && frameNotDue) WaitForNextFrame();
            }
        } else {
            // Paused: only the message pump runs; do not spin a core on it.
            platform::SleepMs(10);
        }
        while (window.PumpOne()) {
        }
    }
    const std::string dir = platform::CurrentDirectory();
    std::snprintf(workDir, sizeof workDir, "%s", dir.c_str());
    if (!exitUrl.empty() && IsSafeExitTarget(exitUrl, dir)) ifile.fOpenURL((dir + "/" + exitUrl).c_str());
    if (!exitExe.empty() && IsSafeExitTarget(exitExe, dir))
        platform::SpawnDetached(dir + "/" + exitExe, {});
    if (loadingState.load(std::memory_order_acquire) > 0 || gLoadersRunning > 0) {
        // The loader thread still runs: end here without static destructors.
        platform::QuickExit(0);
    }
    return 0;
}

int ST_GAME::Update() {
    timer->Update();
    if (updFunc) updFunc();
    input->Update(0);
    return 0;
}

// The frame accumulator after a timer step (seconds) at the given frame rate.
// One function for Render and the wait for the next frame, so that both come
// to the same sum.
static float AccumulatedAfter(float acc, float step, int rate) {
    return acc + step * static_cast<float>(rate);
}

void ST_GAME::WaitForNextFrame() {
    if (frameRate <= 0) return;
    // The first whole millisecond of the frame timer (whose step is whole
    // milliseconds) at which Render draws: at most 1/frameRate s away.
    uint32_t ms = 1;
    while (ms < 1000 &&
           AccumulatedAfter(frameAcc, static_cast<float>(static_cast<double>(ms) / 1000.0),
                            frameRate) < 1.0f)
        ++ms;
    platform::SleepUntilMs(timer->curTime + ms);
}

int ST_GAME::Render() {
    const float step = timer->step;
    frameAcc = AccumulatedAfter(frameAcc, step, frameRate);
    frameTimeSum = frameTimeSum + step;
    frameNotDue = frameAcc < 1.0f;
    if (frameNotDue) return 0;
    timer->step = frameTimeSum;
    frameAcc = frameAcc - 1.0f;
    frameTimeSum = 0.0f;

    const int begin = gfx->BeginFrame();
    if (begin == 2) {
        if (screenResetFunc) screenResetFunc();
    } else if (begin == -1) {
        return 0;
    }
    if (rndFunc) rndFunc();
    gfx->EndFrame();
    gfx->BeginPostFrame();
    if (postRndFunc) postRndFunc();
    if (gfx->EndPostFrame() == 0 && !firstFrameShown) {
        // Start-up is over when the first frame of the game itself is shown.
        firstFrameShown = true;
        Trace("First frame shown");
    }
    return 0;
}

void ST_GAME::Loading(int) {
    bool drawn = false;
    cs.Enter();
    if (loadingScreen) {
        loadingScreen->Update(0, 0.0f);
        gfx->BeginFrame();
        gfx->EndFrame();
        if (gfx->BeginPostFrame() == 0) {
            loadingScreen->Render(0);
            drawn = gfx->FinishPostFrame() == 0;
        }
    }
    cs.Leave();
    // The frame is drawn; showing it may wait for the display (or the pacer),
    // and the loader must not wait for that: textures stay on the CPU side
    // until this thread binds them, so the present needs no lock.
    if (drawn) gfx->PresentFrame();
}

void ST_GAME::SetState(JENUM::GAMESTATE state) {
    if (state == JENUM::STATE_FOCUS_LOST) {
        if (prefs.pauseOnFocusLoss) paused = 1;
        if (killFocusFunc) killFocusFunc();
    } else if (state == JENUM::STATE_FOCUS_REGAINED) {
        paused = 0;
        if (setFocusFunc) setFocusFunc();
    }
}

ST_A* ST_GAME::GetSound(const char* name) {
    if (!name) return nullptr;
    if (!ifile.curPack) return ToldIfSilent(sound->GetSound(name), nullptr, name);
    iFile f;  // entry state of our own; the selection is the shared one
    const char* pack = ifile.curPack;
    if (f.ZipOpen(pack) != 1) {
        Trace("\n\n ZipSound error open sound");
        if (*pack) ReportDataFile(pack, "cannot be opened", f.ZipError(), "its sounds are not played");
        return nullptr;
    }
    if (f.ZipFindFile(name) != 1) {
        Trace("\n\n ZIP ERROR FIND FILE");
        f.ZipCloze();
        if (*name)
            ReportDataFile(pack, "lacks sounds the game names", std::string("such as \"") + name + "\"",
                           "those sounds are not played");
        return nullptr;
    }
    if (f.ZipReadFile(ifile.curPass ? ifile.curPass : "") != 1) {
        Trace("\n\n ZIP error read file");
        f.ZipCloze();
        ReportDataFile(pack, "holds sounds that cannot be read", f.ZipError(), "those sounds are not played");
        return nullptr;
    }
    ST_A* s = ToldIfSilent(sound->GetSound(f.ZipData(), static_cast<unsigned int>(f.ZipDataSize())), pack, name);
    f.ZipClearData();
    f.ZipCloze();
    return s;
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
