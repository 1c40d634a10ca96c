#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "engine/app_window.h"
#include "engine/points.h"
#include "engine/renderer.h"
#include "engine/screen_object.h"

namespace platform {
class Window;
class GpuBackend;
class FileLock;
}

namespace VUZ {

class ST_TIMER;
class ST_RANDOM;
class ST_INPUT;
class ST_SS;
class ST_A;

namespace JENUM {
enum GAMESTATE : int { STATE_FOCUS_REGAINED = 0, STATE_FOCUS_LOST = 1 };
// A video mode's code: width times height.
using SCREEN_RES = int;
}  // namespace JENUM

// The engine's one game object: owns the window, frame timer, random
// generator, input state, renderer and sound system; starts the program up,
// runs the main loop (at most 90 drawn frames a second; a pass that finds the
// next frame not yet due sleeps until it is), pauses on focus loss and
// switches the video mode.
class ST_GAME final {
public:
    struct GAME_PREFENCES {
        bool pauseOnFocusLoss = true;
    };

    ST_GAME(std::unique_ptr<platform::Window> window, std::unique_ptr<platform::GpuBackend> gpu);
    ~ST_GAME();  // only tests destroy the game object
    ST_GAME(const ST_GAME&) = delete;
    ST_GAME& operator=(const ST_GAME&) = delete;

    // 0, or -2 when the desktop is smaller than 1024x768. Ends the process
    // with status 1 when another copy runs on the same per-user folder.
    virtual int Init(const char* company, const char* product);
    virtual int Render();
    virtual int Update();
    virtual int Run();

    void Loading(int);
    void SetState(JENUM::GAMESTATE state);
    void ChangeResolution(int w, int h, bool full);
    void CreateDefaultConfig();
    void CreateConfig(int w, int h, bool full, bool log);
    void LoadGameConfig();
    ST_A* GetSound(const char* name);
    const char* GetProfileDirg();
    const char* GetGameProfileDirg();
    void SetGameName(const char* name);
    void SetWindowName(const std::string& utf8);

    void SetIni(void (*fn)(void*)) { iniFunc = fn; }
    void SetUpd(int (*fn)()) { updFunc = fn; }
    void SetRnd(void (*fn)()) { rndFunc = fn; }
    void SetPostRnd(void (*fn)()) { postRndFunc = fn; }
    void SetKillFocusFunc(void (*fn)()) { killFocusFunc = fn; }
    void SetSetFocusFunc(void (*fn)()) { setFocusFunc = fn; }
    // The game's screen-reset function, called after the render device was
    // reset (the controller lays itself out again for the current mode).
    void SetScreenResetFunc(void (*fn)()) { screenResetFunc = fn; }
    // What the loop's end opens (the edition's link and program; relative
    // paths inside the working directory, empty for none).
    void SetExitActions(const std::string& urlFile, const std::string& exeFile);
    // Opens them, once: after Run, when what the loop's end records is kept
    // (Run opens them itself only when it ends the process at once).
    void StartExitActions();
    void SetLoadingScreen(JST::ST* screen);
    void SetClearColor(int argb);
    void ShowCursor(bool show);
    void Off() { running = 0; }
    void Exit() { running = 0; }

    int Rand(int x);
    bool RandB(int x);
    int Rand(int lo, int hi);
    float GetDt() const;
    unsigned GetCurTime() const;  // the frame timer's current time, ms
    JINGFX* GetGfx() { return gfx.get(); }
    ST_INPUT* GetInput() { return input.get(); }
    platform::Window* GetWindow() { return window.window; }
    platform::GpuBackend* GetGpu() { return ownGpu.get(); }
    JC_APP& GetApp() { return window; }
    ST_TIMER* GetTimer() { return timer.get(); }
    ST_RANDOM* GetRandom() { return random.get(); }
    ST_SS* GetSoundSystem() { return sound.get(); }
    int GetScreenWidth() const;
    int GetScreenHeight() const;
    int LastTexWidth() const { return gfx->LastTexWidth(); }
    int LastTexHeight() const { return gfx->LastTexHeight(); }
    bool IsPaused() const { return paused != 0; }
    bool IsRunning() const { return running != 0; }

    // Fields, in the engine's order.
    GAME_PREFENCES prefs;
    JST::iPOINT centre{0, 0};
    // 2 while the loader runs. The loader drops it to 0 with release order once
    // everything it made is in place; the main loop reads it with acquire
    // order, so the game passes see all of that without taking the lock.
    std::atomic<int> loadingState{0};
    char gameName[60] = {0};
    int running = 0;
    char workDir[250] = {0};
    JST::iPOINT* pCentre = &centre;
    int frameRate = 90;
    float frameAcc = 0.0f;
    int paused = 0;
    int resX = 1024, resY = 768;
    JST::iPOINT desktop{0, 0};
    bool support1024 = false;
    bool FullScreen = false;
    JENUM::SCREEN_RES screenRes = 786432;
    std::string productName, companyName;

private:
    std::unique_ptr<platform::Window> ownWindow;
    std::unique_ptr<platform::GpuBackend> ownGpu;

public:
    JC_APP window;
    std::unique_ptr<ST_TIMER> timer;
    std::unique_ptr<ST_RANDOM> random;
    std::unique_ptr<ST_INPUT> input;
    std::unique_ptr<JINGFX> gfx;
    std::unique_ptr<ST_SS> sound;
    JST::ST* loadingScreen = nullptr;

    void (*iniFunc)(void*) = nullptr;
    int (*updFunc)() = nullptr;
    void (*rndFunc)() = nullptr;
    void (*postRndFunc)() = nullptr;
    void (*killFocusFunc)() = nullptr;
    void (*setFocusFunc)() = nullptr;
    void (*screenResetFunc)() = nullptr;

    float frameTimeSum = 0.0f;  // time since the previous drawn frame
    bool firstFrameShown = false;  // the game passes have presented a frame
    std::string exitUrl, exitExe;
    std::string profileDir, gameProfileDir;

private:
    // Takes the lock of the per-user game folder; a second copy of the game
    // for the same folder ends here with status 1, having written nothing.
    void LockUserFolder();
    // Sleeps until the frame that the last drawing pass found not yet due is.
    void WaitForNextFrame();

    // The default "game.xml" was made (or its write tried) during this start.
    bool defaultConfigMade = false;
    // The last drawing pass drew nothing: the next frame was not due yet.
    bool frameNotDue = false;
    // Held from start-up to the end of the process.
    std::unique_ptr<platform::FileLock> userFolderLock;
};

// Installs the platform (window and GPU backend) that the first GetGame()
// builds the game object on. main installs SDL/OpenGL, tests the fakes.
// Without it GetGame() uses the SDL window and the OpenGL backend.
void SetPlatform(std::unique_ptr<platform::Window> window,
                 std::unique_ptr<platform::GpuBackend> gpu);

// The game object, made on the first call.
ST_GAME* GetGame();

// Tests only: destroys the game object so the next GetGame() builds a new one.
void DestroyGameForTests();

}  // namespace VUZ
