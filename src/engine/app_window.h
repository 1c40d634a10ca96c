#pragma once
#include <string>

#include "engine/points.h"
#include "platform/window.h"

namespace VUZ {

// The window procedure: turns one window message into game-object and
// input-state calls. Returns 0.
using WNDPROC = int (*)(platform::Window*, const platform::WindowEvent&);
int JWndProc(platform::Window* wnd, const platform::WindowEvent& e);

// Maps a window pixel to design coordinates with the renderer's letterbox
// (design size dw x dh shown at sw x sh from offset ox, oy).
JST::iPOINT MapWindowToDesign(int px, int py, int dw, int dh, int sw, int sh, int ox, int oy);

// A window's client rectangle.
struct ERECT {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Small system queries. The game only uses SetFocusWindow.
class iSys {
public:
    void SetFocusWindow(platform::Window*) {}
    // The pointer relative to the window's top-left corner; "Error
    // iSys::GetMousePos" and zeros when there is no window.
    void GetMousePos(platform::Window* window, int* x, int* y);
    // Asks for a higher scheduling priority.
    void UpProcess();
    // Physical memory in MiB.
    int GetOP();
    int GetAppMemUsage() { return 0; }
    // The buttons held now on the game's window.
    bool isLButtonDown();
    bool isRButtonDown();
    // The client rectangle; "ERECT BAD" and zeros when there is no window.
    ERECT GetERect(platform::Window* window);
    // Today's date as "day:month:year", a new text the caller deletes with delete[].
    char* GetData();
    // Today's day, month and year in x, y and z.
    void GetData(JST::iPOINT3* out);

    JST::iPOINT corner{0, 0};
    JST::iPOINT unused{0, 0};
};
extern iSys isys;

// Moves the pointer to the game window's top-left corner plus (x + 800, y + 600).
void MouseGoMiddleScreen(int x, int y);

}  // namespace VUZ

// The game's one top-level window: a centred, fixed-size captioned window or a
// borderless window of the desktop's size, and its message pump.
class JC_APP {
public:
    static constexpr const char* kClassName = "ZEZIZID";

    explicit JC_APP(platform::Window* window);

    // Creates the window with the title; returns 1 (failure is only traced).
    int fInit(const std::string& title, VUZ::WNDPROC proc);
    void fResizeWindow(int w, int h, bool full, bool stretch);
    void ApplyStyle();
    void getRealWindowSize(int w, int h, int* outW, int* outH) const;
    void updateStretch();
    bool fGetLogicalPos(const JST::iPOINT& screen, JST::iPOINT* out) const;
    JST::iPOINT fGetLogicalPos(const JST::iPOINT& screen) const;
    void fMouseShowEX(bool show);
    void fSetWindowName(const char* utf8);
    JST::iPOINT fGetSystemResolution() const;
    void fGetSystemResolution(JST::iPOINT& out) const;
    void fGetSystemResolution(int* w, int* h) const;
    platform::Window* fGetWindow() const { return window; }
    void fStyleBorder(bool on);
    void fStyleResize(bool on);
    void fStyleMinimize(bool on);
    void fStyleMaximize(bool on);
    void fMouseShow(bool on) { systemCursor = on; }
    bool fGetMouseState() const { return systemCursor; }
    void fSleep(unsigned long ms);
    unsigned long fGetSystemTime() const;
    void fGetSystemTime(unsigned long* out) const;

    // Removes and dispatches one pending message; false when none was pending.
    bool PumpOne();
    // Minimises the window.
    void Minimize();

    platform::Window* window;
    int clientW = 1024, clientH = 768;
    bool fullScreen = false;
    int desktopW = 0, desktopH = 0;
    bool styleBorder = true, styleResize = false, styleMinimize = true, styleMaximize = false;
    bool systemCursor = true;
    float stretchScale = 1.0f;
    JST::fPOINT stretchOffset{0.0f, 0.0f};
    bool stretch = false;
    bool created = false;
    // The window or its mode was set: the pointer's real position is taken
    // at the next pump, as the game cursor would otherwise stay where it was
    // until the mouse moves.
    bool pointerPending = false;

private:
    VUZ::WNDPROC proc = nullptr;
};
