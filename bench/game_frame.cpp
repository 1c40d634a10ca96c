// Cost of one drawn frame of the real game on the real OpenGL backend: the
// main menu, and a 300-piece puzzle just after the cut, each in a 1024x768
// window and full screen at 1920x1080 (the 1024x768 design letterboxed); the
// start of that puzzle from the menu; and filling the saved-games page when
// the player's folder holds 1, 30 or 149 saved games, each of a picture of
// the game's small picture pack (in catalogue order, round again when there
// are more games than pictures), emptied and filled again as after a save or
// a win (PUZZLE::ReloadSaves; start-up and a player change fill it the same
// way). That case reports the number of games the fill listed ("listed").
//
// Needs a display of at least 1920x1080 (bench/game_frame.sh starts an Xvfb
// of that size) and the built game folder (build/game). Works in a temporary
// copy of the game folder with its own per-user folder.
//
// Reports, per drawn frame: wall time ("Time"), and the CPU time of the whole
// process ("CPU", and the counter cpu_ms), which includes the threads of a
// software renderer; the start case gives Time and CPU per start. A frame is
// the game loop's drawn frame: the update callbacks with a fixed step, the
// scene pass, the overlay pass and the present, without any frame-rate cap
// (the game loop's 90 a second is not used, and the window's present pacing
// is switched off).
//
// With JIGSAW_BENCH_SHOTS=<folder> the last frame of each frame case is also
// written there as a PNG, to look at or to compare before and after a change.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "config/edition.h"
#include "config/load_config.h"
#include "config/resource_values.h"
#include "engine/frame_timer.h"
#include "engine/game.h"
#include "engine/input_state.h"
#include "engine/renderer.h"
#include "game/faq_screen.h"
#include "game/frame.h"
#include "game/frame_choise_group.h"
#include "game/game_callbacks.h"
#include "game/game_globals.h"
#include "game/loading_screen.h"
#include "game/puzzle.h"
#include "game/puzzle_savepanel.h"
#include "board/puzzle_pieces_system.h"
#include "platform/gpu_backend.h"
#include "platform/image.h"
#include "platform/window.h"
#include "players/profile.h"

#ifndef JIGSAW_GAME_DIR
#define JIGSAW_GAME_DIR "build/game"
#endif

namespace fs = std::filesystem;

namespace {

constexpr float kStep = 1.0f / 90.0f;
constexpr int kScreen1024 = 786432;  // the video-mode code of 1024x768
constexpr int kBoardPieces = 300;

double ProcessCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The game, built once for all cases and left to the end of the process.
struct World {
    std::string error;
    fs::path folder;
    VUZ::ST_GAME* game = nullptr;
    VUZ::JINGFX* gfx = nullptr;
    int gameOut = -1;  // the game's traces go to a log file in the folder
};

World* gWorld = nullptr;

void EndSplash(int percent) {
    if (percent == 12 && loading) loading->splashTime = -1.0f;
}

bool CopyGameFolder(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::copy(from, to, fs::copy_options::recursive, ec);
    return !ec;
}

// One pass of the main loop: the update callbacks, then a drawn frame.
void Frame(World& w) {
    w.game->GetTimer()->step = kStep;
    Updatenjlkxfdg();
    w.game->GetInput()->Update(0);
    const int begin = w.gfx->BeginFrame();
    if (begin == 0) {
        Renderjbxoig();
        w.gfx->EndFrame();
        if (w.gfx->BeginPostFrame() == 0) {
            PostRndr();
            w.gfx->EndPostFrame();
        }
    } else if (begin == 2) {
        PuzzleReset();
    }
    while (w.game->GetApp().PumpOne()) {
    }
}

// Update passes without drawing (animations run on).
void Advance(World& w, int passes) {
    for (int i = 0; i < passes; ++i) {
        w.game->GetTimer()->step = kStep;
        Updatenjlkxfdg();
        w.game->GetInput()->Update(0);
    }
}

World* MakeWorld() {
    auto* w = new World;
    if (!std::getenv("DISPLAY")) {
        w->error = "no display";
        return w;
    }
    const fs::path gameDir = std::getenv("JIGSAW_GAME_DIR") ? std::getenv("JIGSAW_GAME_DIR") : JIGSAW_GAME_DIR;
    if (!fs::exists(gameDir / "pzls.xml")) {
        w->error = "no game folder at " + gameDir.string() + " (build the game first)";
        return w;
    }
    std::string tmpl = (fs::temp_directory_path() / "game_frame_XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        w->error = "no temporary folder";
        return w;
    }
    w->folder = tmpl;
    if (!CopyGameFolder(gameDir, w->folder / "game")) {
        w->error = "the game folder cannot be copied";
        return w;
    }
    fs::create_directories(w->folder / "xdg");
    setenv("XDG_DATA_HOME", (w->folder / "xdg").c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    fs::current_path(w->folder / "game");

    std::unique_ptr<platform::Window> window = platform::MakeSdlWindow();
    if (window->ListModes().empty()) {
        w->error = "display cannot be opened";
        return w;
    }
    // The game's traces would mix with the report.
    std::fflush(stdout);
    w->gameOut = dup(STDOUT_FILENO);
    const int log = open((w->folder / "game.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (log >= 0) {
        dup2(log, STDOUT_FILENO);
        close(log);
    }

    VUZ::SetPlatform(std::move(window), platform::MakeOpenGlBackend());
    w->game = VUZ::GetGame();
    LoadEdition();
    LoadConfig();
    w->game->SetGameName(chTEXT_PRODUCT_NAME);
    w->game->SetClearColor(static_cast<int>(0xFF000000u));
    w->game->SetScreenResetFunc(&PuzzleReset);
    if (w->game->Init(chTEXT_COMPANY_NAME, chTEXT_PRODUCT_NAME) != 0) {
        w->error = "the game cannot start (desktop smaller than 1024x768?)";
        return w;
    }
    w->gfx = w->game->GetGfx();
    // The cost of a frame, not the display's refresh rate.
    if (platform::Window* win = w->game->GetWindow()) win->SetPresentPacing(false);
    // The loader, on this thread.
    GAME::loaderPercentProbe = &EndSplash;
    w->game->loadingState = 2;
    Initgoizflhgz(nullptr);
    GAME::loaderPercentProbe = nullptr;
    if (!puzzle) {
        w->error = "the loader made no controller";
        return w;
    }
    // The first passes apply the player's record and open the main menu.
    for (int i = 0; i < 10; ++i) Frame(*w);
    std::fflush(stdout);
    return w;
}

World& GetWorld() {
    if (!gWorld) gWorld = MakeWorld();
    return *gWorld;
}

// Applies the video mode through the player's record, as the settings do.
void SetMode(World& w, bool fullScreen) {
    GAME::PUZZLE_PLAYER_PROFILE* r = puzzle->profile->GetSettings();
    r->screen = kScreen1024;
    r->Full = fullScreen ? 1 : 0;
    if (puzzle->board) puzzle->DropBoard();
    puzzle->SetPrefences();
    for (int i = 0; i < 5; ++i) Frame(w);
}

// The catalogue's 300-piece puzzle, selected in its pack (false: none).
bool Select300() {
    for (size_t g = 0; g < puzzle->groups.size(); ++g) {
        FRAME_CHOISE_GROUP* group = puzzle->groups[g];
        if (!group) continue;
        for (size_t i = 0; i < group->frames.size(); ++i) {
            if (group->frames[i]->cols * group->frames[i]->rows != kBoardPieces) continue;
            puzzle->page = static_cast<int>(g) + 1;
            group->selected = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

// Starts the catalogue's 300-piece puzzle and lets the cut pieces land.
bool StartBoard(World& w) {
    if (!Select300()) return false;
    puzzle->StartNow();
    puzzle->DropHelp();
    // The cut, then the pieces' flight to their places.
    Advance(w, 2);
    if (!puzzle->board || puzzle->board->state != 4) return false;
    Advance(w, 600);
    return static_cast<int>(puzzle->board->grid.size()) == kBoardPieces;
}

void SaveShot(World& w, const std::string& name) {
    const char* dir = std::getenv("JIGSAW_BENCH_SHOTS");
    if (!dir || !*dir) return;
    platform::GpuBackend* gpu = w.game->GetGpu();
    gpu->SetCaptureOnPresent(true);
    Frame(w);
    platform::Image img;
    img.pixels = gpu->ReadBackBuffer(&img.width, &img.height);
    gpu->SetCaptureOnPresent(false);
    fs::create_directories(dir);
    if (!img.pixels.empty()) platform::SaveImageFile((fs::path(dir) / (name + ".png")).string(), img);
}

void RunFrames(benchmark::State& state, World& w, const std::string& name) {
    for (int i = 0; i < 10; ++i) Frame(w);  // uploads and first uses
    const double cpu0 = ProcessCpuSeconds();
    for (auto _ : state) Frame(w);
    const double cpu = ProcessCpuSeconds() - cpu0;
    state.counters["cpu_ms"] = benchmark::Counter(cpu * 1e3 / static_cast<double>(state.iterations()));
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                               benchmark::Counter::kIsRate);
    SaveShot(w, name);
    std::fflush(stdout);
}

// The game in the benchmark's video mode (argument 1: full screen), or null
// with the run skipped when the game could not be set up.
World* WorldInMode(benchmark::State& state, bool full) {
    World& w = GetWorld();
    if (!w.error.empty()) {
        state.SkipWithError(w.error.c_str());
        return nullptr;
    }
    SetMode(w, full);
    return &w;
}

void BM_MenuFrame(benchmark::State& state) {
    const bool full = state.range(0) != 0;
    World* w = WorldInMode(state, full);
    if (!w) return;
    RunFrames(state, *w, full ? "menu_1920x1080" : "menu_1024x768");
}

void BM_BoardFrame(benchmark::State& state) {
    const bool full = state.range(0) != 0;
    World* w = WorldInMode(state, full);
    if (!w) return;
    if (!StartBoard(*w)) {
        state.SkipWithError("no 300-piece puzzle could be started");
        return;
    }
    RunFrames(state, *w, full ? "board300_1920x1080" : "board300_1024x768");
}

// The start of the 300-piece puzzle from the menu's play button: the check
// of its picture, the board with its picture and the cut (the two update
// passes until play), without the pieces' flight. The board goes between
// starts.
void BM_PuzzleStart(benchmark::State& state) {
    World* w = WorldInMode(state, false);
    if (!w) return;
    if (!Select300()) {
        state.SkipWithError("no 300-piece puzzle in the catalogue");
        return;
    }
    for (auto _ : state) {
        puzzle->StartNow();
        Advance(*w, 2);
        state.PauseTiming();
        const bool started = puzzle->board && puzzle->board->state == 4 &&
                             static_cast<int>(puzzle->board->grid.size()) == kBoardPieces;
        puzzle->DropBoard();  // the help pop-up too
        state.ResumeTiming();
        if (!started) {
            state.SkipWithError("the puzzle did not start");
            break;
        }
    }
    std::fflush(stdout);
}

// Argument: 0 a 1024x768 window, 1 full screen 1920x1080 (letterboxed).
BENCHMARK(BM_PuzzleStart)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_MenuFrame)->ArgName("full")->Arg(0)->Arg(1)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_BoardFrame)->ArgName("full")->Arg(0)->Arg(1)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// The catalogue's pictures, in its order.
std::vector<std::string> CataloguePictures() {
    std::vector<std::string> names;
    pugi::xml_document doc;
    if (!doc.load_file("pzls.xml")) return names;
    for (pugi::xml_node pack : doc.document_element().children("pack"))
        for (pugi::xml_node p : pack.children("puzzle")) names.push_back(p.attribute("adrFm").as_string());
    return names;
}

// Replaces the player's saved games with n games of 3 x 3 loose pieces.
bool SeedSaves(int n, std::string& error) {
    const fs::path dir = puzzle->profile->GetPlayerDir();
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".pzl") fs::remove(e.path(), ec);
    const std::vector<std::string> pictures = CataloguePictures();
    if (pictures.empty()) {
        error = "the catalogue lists no pictures";
        return false;
    }
    for (int i = 0; i < n; ++i) {
        const std::string& picture = pictures[static_cast<size_t>(i) % pictures.size()];
        std::string xml = "<?xml version=\"1.0\"?>\n<Save ImgAdr=\"" + picture + "\" ImgSmAdr=\"" + picture +
                          "\" ImgPkAdr=\"" + C_NAME_PACK_IMAGE_SMAL +
                          "\" ImgPss=\"8613\" Min=\"3\" distort=\"0\" typeborder=\"0\" rt=\"0\" regCg=\"1\">\n";
        for (int p = 0; p < 9; ++p)
            xml += "<P x=\"" + std::to_string(40 * p) + "\" y=\"100\" nstr=\"0\" trt=\"0\"/>\n";
        xml += "</Save>\n";
        char name[32];
        std::snprintf(name, sizeof name, "bench%03d.pzl", i);
        FILE* f = std::fopen((dir / name).c_str(), "wb");
        if (!f || std::fwrite(xml.data(), 1, xml.size(), f) != xml.size()) {
            if (f) std::fclose(f);
            error = "a saved game cannot be written";
            return false;
        }
        std::fclose(f);
    }
    return true;
}

// Argument: the number of saved games.
void BM_SavedGamesFill(benchmark::State& state) {
    World& w = GetWorld();
    if (!w.error.empty() || !puzzle || !puzzle->profile) {
        state.SkipWithError(w.error.empty() ? "no controller" : w.error.c_str());
        return;
    }
    const int n = static_cast<int>(state.range(0));
    std::string error;
    if (!SeedSaves(n, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    puzzle->ReloadSaves();  // first reads of the folder and packs
    for (auto _ : state) puzzle->ReloadSaves();
    const int listed = puzzle->savePanel ? static_cast<int>(puzzle->savePanel->saves.size()) : 0;
    state.counters["listed"] = listed;
    if (listed != n) state.SkipWithError("the page did not list every saved game");
    std::fflush(stdout);
}

BENCHMARK(BM_SavedGamesFill)->ArgName("games")->Arg(1)->Arg(30)->Arg(149)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// An output stream buffer writing straight to a file descriptor. The report
// goes through the descriptor the real standard output was duplicated to, so
// it shares that file's position with the script's own lines (reopening it
// by /dev/fd would write over them when the output is a file).
class FdBuf : public std::streambuf {
public:
    explicit FdBuf(int fd) : fd_(fd) {}

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const char ch = traits_type::to_char_type(c);
        return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        std::streamsize done = 0;
        while (done < n) {
            const ssize_t w = write(fd_, s + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) break;
            done += w;
        }
        return done;
    }

private:
    int fd_;
};

// The game runs in its own temporary folder: a report file named relative to
// the folder the benchmark was started from is made absolute first.
void AbsoluteReportFile(int argc, char** argv, std::string& storage) {
    static const std::string kFlag = "--benchmark_out=";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.compare(0, kFlag.size(), kFlag) != 0) continue;
        const fs::path file = arg.substr(kFlag.size());
        if (file.empty() || file.is_absolute()) continue;
        storage = kFlag + (fs::current_path() / file).string();
        argv[i] = storage.data();
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string reportFile;
    AbsoluteReportFile(argc, argv, reportFile);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // The reporter the flags ask for (format, colour, tabular counters), chosen
    // while standard output is still the real one.
    benchmark::BenchmarkReporter* reporter = benchmark::CreateDefaultDisplayReporter();
    // The report goes to the real standard output, the game's traces to its log.
    GetWorld();
    std::unique_ptr<FdBuf> outBuf;
    std::unique_ptr<std::ostream> out;
    if (gWorld->gameOut >= 0) {
        outBuf = std::make_unique<FdBuf>(gWorld->gameOut);
        out = std::make_unique<std::ostream>(outBuf.get());
        reporter->SetOutputStream(out.get());
    }
    benchmark::RunSpecifiedBenchmarks(reporter);
    benchmark::Shutdown();
    if (out) out->flush();
    // The game object is never torn down in the game either; leave without
    // static destructors, after removing the temporary folder.
    if (gWorld && !gWorld->folder.empty()) {
        std::error_code ec;
        fs::current_path("/", ec);
        fs::remove_all(gWorld->folder, ec);
    }
    std::fflush(stdout);
    _exit(0);
}
