// Small system queries kept with the window. The game itself only asks for
// the window's focus frame; the rest answers whoever needs it.
#include <cstdio>
#include <ctime>
#include <string>

#include "engine/app_window.h"
#include "engine/engine_globals.h"
#include "engine/game.h"
#include "platform/process.h"

namespace VUZ {
namespace {

// Null until the game object exists, so every caller below treats a missing window as no pointer
// and no buttons.
platform::Window* GameWindow() { return JGAMENAME ? JGAMENAME->GetApp().window : nullptr; }

unsigned ButtonsHeld() {
    platform::Window* w = GameWindow();
    unsigned buttons = 0;
    // No window or a failed query counts as no button held, so both button tests then answer
    // false.
    if (!w || !w->PointerState(nullptr, nullptr, &buttons)) return 0;
    return buttons;
}

bool Today(std::tm& out) {
    const std::time_t now = std::time(nullptr);
    return localtime_r(&now, &out) != nullptr;
}

}  // namespace

void iSys::GetMousePos(platform::Window* window, int* x, int* y) {
    int px = 0, py = 0;
    // On failure the position becomes 0,0 and a message is printed; either out-pointer may be
    // null.
    if (!window || !window->PointerState(&px, &py, nullptr)) {
        std::printf("Error iSys::GetMousePos\n");
        px = py = 0;
    }
    // The window system gives the pointer relative to the client area already.
    if (x) *x = px;
    if (y) *y = py;
}

void iSys::UpProcess() { platform::RaisePriority(); }

// Physical memory in MiB, narrowed to int.
int iSys::GetOP() { return static_cast<int>(platform::PhysicalMemoryMiB()); }

bool iSys::isLButtonDown() { return (ButtonsHeld() & platform::Window::kLeftButton) != 0; }

bool iSys::isRButtonDown() { return (ButtonsHeld() & platform::Window::kRightButton) != 0; }

ERECT iSys::GetERect(platform::Window* window) {
    // Only right and bottom come from the client size; a missing or closed window returns the
    // ERECT as default-constructed.
    ERECT r;
    if (!window || !window->IsOpen()) {
        std::printf("ERECT BAD\n");
        return r;
    }
    r.right = window->ClientWidth();
    r.bottom = window->ClientHeight();
    return r;
}

// The caller owns the returned buffer and frees it with delete[]. It holds day:month:year from the
// overload below, or "0:0:0" when local time is unavailable.
char* iSys::GetData() {
    JST::iPOINT3 d{0, 0, 0};
    GetData(&d);
    const std::string text = std::to_string(d.x) + ":" + std::to_string(d.y) + ":" + std::to_string(d.z);
    char* out = new char[text.size() + 1];
    text.copy(out, text.size());
    out[text.size()] = '\0';
    return out;
}

// tm_mon counts from 0 and tm_year from 1900, so both are shifted to give a month of 1..12 and the
// full year.
void iSys::GetData(JST::iPOINT3* out) {
    if (!out) return;
    std::tm t{};
    if (!Today(t)) {
        *out = JST::iPOINT3{0, 0, 0};
        return;
    }
    *out = JST::iPOINT3{t.tm_mday, t.tm_mon + 1, t.tm_year + 1900};
}

void MouseGoMiddleScreen(int x, int y) {
    // Moves the pointer to x + 800, y + 600 in window coordinates; without a game window nothing
    // happens.
    if (platform::Window* w = GameWindow()) w->WarpPointer(x + 800, y + 600);
}

}  // namespace VUZ
