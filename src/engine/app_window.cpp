/*
 * Connects the platform window to the game. JC_APP creates the window, switches between windowed
 * and desktop-sized modes, and keeps a scale and offset for stretched full screen. PumpOne takes
 * one message at a time and hands it to the procedure given to fInit. JWndProc turns each message
 * into calls on the game object from GetGame and its input state, mapping pointer positions
 * through the renderer's letterbox. Each mode change sets pointerPending, so the next pump sends a
 * move with the pointer's current place before any other message.
 */
#include "engine/app_window.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/data_file_report.h"
#include "engine/game.h"
#include "engine/input_state.h"
#include "platform/clock.h"
#include "platform/process.h"

namespace VUZ {

iSys isys;

// Scales the offset-relative position by dw/sw. With design 1024x768 shown at 2048x1536 from
// offset 0, 0, pixel 1000 maps to 1000 - 1000/2048*1024 = 500. The result is truncated toward
// zero, so -1.5 becomes -1.
JST::iPOINT MapWindowToDesign(int px, int py, int dw, int dh, int sw, int sh, int ox, int oy) {
    const long double dx = static_cast<long double>(px - ox);
    const long double dy = static_cast<long double>(py - oy);
    // Without a scaled design size there is nothing to scale by.
    const long double x = sw > 0 ? dx - dx / sw * (sw - dw) : dx;
    const long double y = sh > 0 ? dy - dy / sh * (sh - dh) : dy;
    return JST::iPOINT(static_cast<int>(std::trunc(x)), static_cast<int>(std::trunc(y)));
}

int JWndProc(platform::Window*, const platform::WindowEvent& e) {
    // GetGame must return a live game, because every message, even one that ignores input,
    // dereferences it.
    ST_GAME* game = GetGame();
    using T = platform::WindowEvent::Type;
    ST_INPUT* in = game->GetInput();
    switch (e.type) {
        case T::Close:
            game->Exit();
            break;
        case T::Deactivate:
            game->SetState(JENUM::STATE_FOCUS_LOST);
            game->GetApp().Minimize();
            break;
        case T::Activate:
        case T::SetFocus:
            game->SetState(JENUM::STATE_FOCUS_REGAINED);
            break;
        case T::KillFocus:
            game->SetState(JENUM::STATE_FOCUS_LOST);
            break;
        case T::KeyDown:
            // A key's text is passed only when it has a first character; otherwise the input state
            // gets nullptr.
            in->EventKeyDown(e.key, e.text[0] ? e.text : nullptr);
            break;
        case T::KeyUp:
            in->EventKeyUp(e.key);
            break;
        case T::MouseDown:
        case T::MouseUp: {
            const bool down = e.type == T::MouseDown;
            // Buttons other than 1, 2 and 3 are ignored.
            if (e.button == 1) in->EventMouseLkm(down);
            else if (e.button == 2) in->EventMouseRkm(down);
            else if (e.button == 3) in->EventMouseMkm(down);
            break;
        }
        case T::DoubleClick:
            in->EventMouseDblClick();
            break;
        case T::MouseLeave:
            in->EventMouseLeave();
            break;
        case T::MouseEnter:
            in->EventMouseEnter();
            break;
        case T::MouseMove: {
            const JINGFX* g = game->GetGfx();
            // Window pixels arrive as two unsigned 16-bit halves.
            const int px = e.x & 0xFFFF, py = e.y & 0xFFFF;
            const JST::iPOINT p = MapWindowToDesign(px, py, g->designW, g->designH, g->scaledW,
                                                    g->scaledH, g->offsetX, g->offsetY);
            in->EventMouseMove(p.x, p.y);
            break;
        }
        case T::None:
            break;
    }
    return 0;
}

}  // namespace VUZ

JC_APP::JC_APP(platform::Window* w) : window(w) {
    if (window) {
        desktopW = window->DesktopWidth();
        desktopH = window->DesktopHeight();
    }
}

// Needs a non-null window. Both outcomes return 1; a failed window only traces and skips the icon
// report and the resize.
int JC_APP::fInit(const std::string& title, VUZ::WNDPROC p) {
    std::printf("===========================\nWindowInit\n");
    proc = p;
    window->SetClassName(kClassName);
    window->SetTitle(title);
    created = window->SetMode(clientW, clientH, false);
    pointerPending = created;
    if (created)
        std::printf("Window created\n===========================\n");
    else
        std::printf(" Window create error \n");
    if (!created) return 1;
    if (const std::optional<platform::UnusableFile> icon = window->UnusableIcon())
        VUZ::ReportDataFile(icon->file, icon->problem, icon->detail, "the window has the desktop's own icon");
    ApplyStyle();
    // Applies the stored mode again. If fullScreen was set before fInit, this switches the new
    // window to the desktop size.
    fResizeWindow(clientW, clientH, fullScreen, stretch);
    return 1;
}

void JC_APP::ApplyStyle() {
    // The window system decides the decorations: a fixed-size captioned
    // window with a close and a minimise button.
}

void JC_APP::getRealWindowSize(int w, int h, int* outW, int* outH) const {
    // Decorations belong to the window manager; the client size is the size.
    if (outW) *outW = w;
    if (outH) *outH = h;
}

void JC_APP::fResizeWindow(int w, int h, bool full, bool str) {
    clientW = w;
    clientH = h;
    fullScreen = full;
    stretch = str;
    if (full) {
        // The "|| created" keeps created true once any mode was set, so a failed switch does not
        // mark the window as never made.
        created = window->SetMode(desktopW, desktopH, true) || created;
    } else {
        ApplyStyle();
        created = window->SetMode(w, h, false) || created;
    }
    pointerPending = created;
    updateStretch();
}

// Fits the client size into the desktop while keeping its aspect. For 1920x1080 and 1024x768, a =
// 1.875 and b = 1.40625; the smaller wins, giving offset (240, 0). Windowed mode leaves the last
// values in place.
void JC_APP::updateStretch() {
    if (!fullScreen) return;
    if ((clientW == desktopW && clientH == desktopH) || clientW <= 0 || clientH <= 0) {
        stretchScale = 1.0f;
        stretchOffset = JST::fPOINT(0.0f, 0.0f);
        return;
    }
    const float a = static_cast<float>(desktopW) / static_cast<float>(clientW);
    const float b = static_cast<float>(desktopH) / static_cast<float>(clientH);
    stretchScale = a < b ? a : b;
    stretchOffset = JST::fPOINT((desktopW - clientW * stretchScale) / 2.0f,
                                (desktopH - clientH * stretchScale) / 2.0f);
}

bool JC_APP::fGetLogicalPos(const JST::iPOINT& screen, JST::iPOINT* out) const {
    if (!out) return false;
    // This overload maps only when stretch is also on, while the returning overload below ignores
    // stretch. With the numbers above, screen x 240 gives 0 and 1680 gives 1024.
    if (fullScreen && stretch && stretchScale != 0.0f) {
        out->x = static_cast<int>((screen.x - stretchOffset.x) / stretchScale);
        out->y = static_cast<int>((screen.y - stretchOffset.y) / stretchScale);
    } else {
        *out = screen;
    }
    return true;
}

JST::iPOINT JC_APP::fGetLogicalPos(const JST::iPOINT& screen) const {
    if (fullScreen && stretchScale != 0.0f)
        return JST::iPOINT(static_cast<int>((screen.x - stretchOffset.x) / stretchScale),
                           static_cast<int>((screen.y - stretchOffset.y) / stretchScale));
    return screen;
}

void JC_APP::fMouseShowEX(bool show) { window->ShowCursor(show); }

void JC_APP::fSetWindowName(const char* utf8) { window->SetTitle(utf8 ? utf8 : ""); }

JST::iPOINT JC_APP::fGetSystemResolution() const { return JST::iPOINT(desktopW, desktopH); }
void JC_APP::fGetSystemResolution(JST::iPOINT& out) const { out = JST::iPOINT(desktopW, desktopH); }
void JC_APP::fGetSystemResolution(int* w, int* h) const {
    if (w) *w = desktopW;
    if (h) *h = desktopH;
}

// Each style setter stores its flag and, in windowed mode only, rebuilds the window at its current
// size.
void JC_APP::fStyleBorder(bool on) {
    styleBorder = on;
    if (!fullScreen) fResizeWindow(clientW, clientH, false, stretch);
}
void JC_APP::fStyleResize(bool on) {
    styleResize = on;
    if (!fullScreen) fResizeWindow(clientW, clientH, false, stretch);
}
void JC_APP::fStyleMinimize(bool on) {
    styleMinimize = on;
    if (!fullScreen) fResizeWindow(clientW, clientH, false, stretch);
}
void JC_APP::fStyleMaximize(bool on) {
    styleMaximize = on;
    if (!fullScreen) fResizeWindow(clientW, clientH, false, stretch);
}

void JC_APP::fSleep(unsigned long ms) { platform::SleepMs(static_cast<uint32_t>(ms)); }
unsigned long JC_APP::fGetSystemTime() const { return platform::NowMs(); }
void JC_APP::fGetSystemTime(unsigned long* out) const {
    if (out) *out = platform::NowMs();
}

bool JC_APP::PumpOne() {
    if (!window) return false;
    if (pointerPending) {
        // Mapped like any motion, with the letterbox of the mode now set;
        // it goes before whatever message is next.
        pointerPending = false;
        platform::WindowEvent move;
        // The move is sent only when the pointer lies inside the client area. The flag is cleared
        // either way, so it is tried once per mode change.
        if (window->PointerState(&move.x, &move.y, nullptr) && move.x >= 0 && move.y >= 0 &&
            move.x < window->ClientWidth() && move.y < window->ClientHeight()) {
            move.type = platform::WindowEvent::Type::MouseMove;
            if (proc) proc(window, move);
        }
    }
    platform::WindowEvent e;
    // The end signal is checked before the window queue, so it wins over any queued message.
    if (platform::TakeEndSignal()) {
        // The terminal the game was started from closed, or the game was
        // interrupted or told to end: the same as the window's close button.
        e.type = platform::WindowEvent::Type::Close;
    } else if (!window->PollEvent(e)) {
        return false;
    }
    if (proc) proc(window, e);
    return true;
}

void JC_APP::Minimize() { window->Iconify(); }
