// The game window on SDL 1.2 with an OpenGL context.
#include <GL/gl.h>
#include <SDL/SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>
#include <thread>

#include "platform/clock.h"
#include "platform/logic/focus_tracker.h"
#include "platform/fs.h"
#include "platform/x11/glx_current_context.h"
#include "platform/x11/glx_refresh_count.h"
#include "platform/image.h"
#include "platform/logic/key_events_read.h"
#include "platform/logic/present_pacer.h"
#include "platform/logic/window_frame_placer.h"
#include "platform/sdl/sdl_key_input.h"
#include "platform/window.h"
#include "platform/x11/x11_full_screen.h"
#include "platform/x11/x11_input_focus.h"
#include "platform/x11/x11_key_events_read.h"
#include "platform/x11/x11_key_repeat.h"
#include "platform/x11/x11_key_watch.h"
#include "platform/x11/x11_monitors.h"
#include "platform/x11/x11_pointer_range.h"
#include "platform/x11/x11_window_frame.h"
#include "platform/x11/x11_window_watch.h"

namespace platform {

namespace {

// An SDL event as the window takes it from SDL's pump. A key event of a
// hardware code has the X server's time of the event it came from, and the
// X key events SDL read and passed over before it. After a pump, the events
// passed over at its end come on their own (no SDL event).
struct PumpedEvent {
    SDL_Event e{};
    bool sdl = true;
    std::optional<uint32_t> serverMs;
    std::vector<XKeyEvent> passedOver;
};

// Every event SDL's pump makes goes to the window's own queue through SDL's
// event filter, as SDL makes it: SDL's queue holds only 127 events and drops
// the rest (keys typed while the game stood still), and the filter sees each
// key event just after SDL read it, in the order its connection read them.
struct TakenEvents {
    std::deque<PumpedEvent> events;
    KeyEventsRead read;  // logged by the connection's reader
};
TakenEvents* taking = nullptr;

int TakeEvent(const SDL_Event* e) {
    if (!taking) return 1;
    PumpedEvent p;
    p.e = *e;
    if ((e->type == SDL_KEYDOWN || e->type == SDL_KEYUP) && e->key.keysym.scancode != 0) {
        KeyEventsRead::Match m = taking->read.Sdl(e->type == SDL_KEYDOWN, e->key.keysym.scancode);
        p.serverMs = m.serverMs;
        p.passedOver = std::move(m.passedOver);
    }
    taking->events.push_back(std::move(p));
    return 0;
}

class SdlWindow : public Window {
public:
    SdlWindow() {
        // Only a real window will do: never a text-terminal or framebuffer
        // driver that SDL would otherwise fall back to.
        setenv("SDL_VIDEODRIVER", "x11", 0);
        // An X server that is resetting (its last client just left) refuses
        // connections for a moment: try again briefly.
        int rc = SDL_InitSubSystem(SDL_INIT_VIDEO);
        for (int i = 0; rc != 0 && i < 20; ++i) {
            SleepMs(50);
            rc = SDL_InitSubSystem(SDL_INIT_VIDEO);
        }
        if (rc == 0) {
            videoOk_ = true;
            const SDL_VideoInfo* info = SDL_GetVideoInfo();
            if (info) {
                desktopW_ = info->current_w;
                desktopH_ = info->current_h;
            }
            // The desktop is the primary monitor's: with several monitors on
            // one X screen, full screen covers that one, not all of them, and
            // a window is centred on it.
            if (const std::optional<PrimaryDisplay> primary = XPrimaryMonitor()) {
                desktopX_ = primary->rect.x;
                desktopY_ = primary->rect.y;
                desktopW_ = primary->rect.width;
                desktopH_ = primary->rect.height;
                refreshHz_ = primary->refreshHz;
            }
            taking = &taken_;
            SDL_SetEventFilter(TakeEvent);
        } else {
            std::fprintf(stderr, "SDL video: %s\n", SDL_GetError());
        }
    }
    ~SdlWindow() override {
        keyWatch_.Stop();
        if (videoOk_) {
            StopLoggingXKeyEventsRead();
            SDL_SetEventFilter(nullptr);
        }
        if (taking == &taken_) taking = nullptr;
        if (videoOk_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        ForgetXWindows();
    }

    // Without a display the sizes are those of the smallest supported desktop,
    // so start-up goes on to making the window and reports that it cannot.
    int DesktopWidth() const override { return videoOk_ ? desktopW_ : 1024; }
    int DesktopHeight() const override { return videoOk_ ? desktopH_ : 768; }

    std::vector<DisplayMode> ListModes() const override {
        std::vector<DisplayMode> out;
        if (!videoOk_) return out;
        SDL_Rect** modes = SDL_ListModes(nullptr, SDL_FULLSCREEN | SDL_OPENGL);
        if (modes == reinterpret_cast<SDL_Rect**>(-1) || modes == nullptr) {
            out.push_back({desktopW_, desktopH_, 60, 32});
            return out;
        }
        for (int i = 0; modes[i]; ++i) out.push_back({modes[i]->w, modes[i]->h, 60, 32});
        return out;
    }

    bool SetMode(int w, int h, bool fullScreen) override {
        if (!videoOk_ || w <= 0 || h <= 0) return false;
        if (surface_ && w == clientW_ && h == clientH_ && fullScreen == full_) return true;
        // Full screen at the desktop's corner, a window centred on the
        // desktop with its frame: SDL's own centring uses the whole X screen,
        // which spans every monitor, and SDL's place is taken for the
        // frame's corner. The frame is the one the window had the last time
        // in such a mode (none yet: the window is moved once the window
        // manager has framed it). Full screen is the window manager's state
        // where it has one; else the frame is dropped (Motif hints) or,
        // where the manager keeps it, laid off the screen.
        const ScreenRect desktop{desktopX_, desktopY_, desktopW_, desktopH_};
        const bool managersFullScreen = fullScreen && XManagerHasFullScreen();
        const FrameExtents frame =
            (fullScreen ? fullScreenFrame_ : windowFrame_).value_or(FrameExtents{});
        ScreenPoint corner{desktopX_, desktopY_};
        if (!fullScreen) corner = CentredWithFrame(desktop, w, h, frame);
        if (!managersFullScreen) corner = {corner.x - frame.left, corner.y - frame.top};
        unsetenv("SDL_VIDEO_CENTERED");
        const std::string cornerText = std::to_string(corner.x) + "," + std::to_string(corner.y);
        setenv("SDL_VIDEO_WINDOW_POS", cornerText.c_str(), 1);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_SWAP_CONTROL, 1);
        if (!surface_) SetIconFromFile(kIconFile);
        // The same flags in every mode: SDL then only sizes and moves its
        // window. A change of its frame flag would make it remake the window
        // and wait, without end, for the window manager to show it again (a
        // manager that is held up never does). Full screen drops the frame
        // through the window manager's full-screen state instead; a bare X
        // server draws no frame anyway.
        const Uint32 flags = SDL_OPENGL;
        // Out of the window manager's full screen before SDL sizes the
        // window, or the manager would put the full-screen size back.
        const bool leavingFullScreen = surface_ && full_ && !fullScreen;
        if (leavingFullScreen) XAskFullScreen(false);
        const bool resized = surface_ != nullptr;
        SDL_Surface* s = SDL_SetVideoMode(w, h, 0, flags);
        if (!s) {
            std::fprintf(stderr, "SDL_SetVideoMode %dx%d: %s\n", w, h, SDL_GetError());
            return false;
        }
        // SDL only resized its window and kept the context. A driver may
        // draw the first frame after into buffers of the old size (Mesa's
        // software drivers read the window's size again after a swap): one
        // black frame is shown first, so that the game's next frame is drawn
        // whole at the new size.
        if (resized) {
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            SDL_GL_SwapBuffers();
        }
        surface_ = s;
        // Presents are paced at the display's rate as the driver tells it,
        // else the primary monitor's, read again at every mode set (the user
        // may have changed it), and whether the swap waits is found out
        // again (the mode can change it).
        const std::optional<PrimaryDisplay> rate = XPrimaryMonitor();
        refreshCount_.LookUp();
        refreshHz_ = refreshCount_.RefreshHz() > 0 ? refreshCount_.RefreshHz()
                                                   : (rate ? rate->refreshHz : 0);
        pacer_.ModeSet(refreshHz_, refreshCount_.Counts());
        clientW_ = s->w;
        clientH_ = s->h;
        full_ = fullScreen;
        // SDL keeps its GL context, and what it holds, when it only sizes its
        // window; it makes a new one with a new window (the first, or one
        // made anew for other flags).
        const GlxCurrentContext context = CurrentGlxContext();
        if (!(context == context_)) ++generation_;
        context_ = context;
        focus_.ModeSwitched(NowMs());
        SDL_EnableUNICODE(1);
        // A held key repeats its key-down as the desktop sets it: keys_
        // repeats it (SDL's repeat ends only on a release of the same symbol,
        // and repeats what X does not), and X's own repeat is kept out.
        SDL_EnableKeyRepeat(0, 0);
        TurnOnDetectableKeyRepeat();
        SDL_WM_SetCaption(title_.c_str(), title_.c_str());
        SDL_ShowCursor(cursor_ ? SDL_ENABLE : SDL_DISABLE);
        WatchXWindow();
        keyWatch_.Follow();
        LogXKeyEventsRead(&taken_.read);
        SetXWindowIcon(icon_.pixels.data(), icon_.width, icon_.height);
        // Above the desktop's panels, where a window manager runs.
        if (managersFullScreen) XAskFullScreen(true);
        else if (fullScreen) XDropFrame(true);
        else if (frameDropped_) XDropFrame(false);
        if (leavingFullScreen) XAskWindowPlace(corner.x, corner.y, w, h);
        frameDropped_ = fullScreen && !managersFullScreen;
        // Looked after until it is where it belongs, unless the window
        // manager places it (its full screen).
        if (managersFullScreen) placer_ = WindowFramePlacer();
        else placer_.ModeSet(MonotonicUs() / 1000, desktop, w, h,
                             fullScreen ? WindowFramePlacer::Place::AtTheCorner
                                        : WindowFramePlacer::Place::Centred,
                             corner, frame);
        return true;
    }
    bool IsOpen() const override { return surface_ != nullptr; }
    int ClientWidth() const override { return clientW_; }
    int ClientHeight() const override { return clientH_; }
    bool IsFullScreen() const override { return full_; }
    unsigned ContextGeneration() const override { return generation_; }

    void SetTitle(const std::string& utf8) override {
        title_ = utf8;
        if (videoOk_) SDL_WM_SetCaption(title_.c_str(), title_.c_str());
    }
    void SetClassName(const std::string& name) override {
        // SDL 1.2 takes the X class hint from the environment at the first mode set.
        setenv("SDL_VIDEO_X11_WMCLASS", name.c_str(), 1);
    }
    void ShowCursor(bool show) override {
        cursor_ = show;
        if (videoOk_) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
    }
    void Iconify() override {
        if (surface_) SDL_WM_IconifyWindow();
    }
    bool PointerState(int* x, int* y, unsigned* buttons) const override {
        if (!surface_) return false;
        int px = 0, py = 0;
        const Uint8 held = SDL_GetMouseState(&px, &py);
        // SDL knows the position only from motion events: right after the
        // window is made or its mode set it may be stale. Ask X where it is.
        XPointerPosition(&px, &py);
        if (x) *x = px;
        if (y) *y = py;
        if (buttons)
            *buttons = ((held & SDL_BUTTON(SDL_BUTTON_LEFT)) ? kLeftButton : 0u) |
                       ((held & SDL_BUTTON(SDL_BUTTON_RIGHT)) ? kRightButton : 0u);
        return true;
    }
    void WarpPointer(int x, int y) override {
        if (surface_ && x >= 0 && y >= 0 && x <= 0xFFFF && y <= 0xFFFF)
            SDL_WarpMouse(static_cast<Uint16>(x), static_cast<Uint16>(y));
    }

    bool PollEvent(WindowEvent& out) override {
        if (!videoOk_) return false;
        PlaceWindow();
        if (XWindowLost() && !lostReported_) {
            // Destroyed under us: the same as the user closing it.
            lostReported_ = true;
            out = WindowEvent();
            out.type = WindowEvent::Type::Close;
            return true;
        }
        if (pointerFocusPending_ != WindowEvent::Type::None) {
            out = WindowEvent();
            out.type = pointerFocusPending_;
            pointerFocusPending_ = WindowEvent::Type::None;
            return true;
        }
        if (keys_.Owed(out) || PendingKey(out)) return true;
        PumpedEvent pumped;
        while (NextEvent(pumped)) {
            if (!pumped.sdl) {
                PassedOverKeys(pumped.passedOver, (SDL_GetModState() & KMOD_ALT) != 0);
                if (PendingKey(out)) return true;
                continue;
            }
            const SDL_Event& e = pumped.e;
            if (PlayersInput(e)) focus_.Input();
            out = WindowEvent();
            switch (e.type) {
                case SDL_QUIT:
                    out.type = WindowEvent::Type::Close;
                    return true;
                case SDL_ACTIVEEVENT:
                    if (e.active.state & SDL_APPMOUSEFOCUS) {
                        // The pointer left the window or came back; told
                        // after the input focus when both changed at once.
                        const WindowEvent::Type pointer =
                            e.active.gain ? WindowEvent::Type::MouseEnter : WindowEvent::Type::MouseLeave;
                        if (!(e.active.state & SDL_APPINPUTFOCUS)) {
                            out.type = pointer;
                            return true;
                        }
                        pointerFocusPending_ = pointer;
                    }
                    if ((e.active.state & SDL_APPINPUTFOCUS) && !e.active.gain) keys_.FocusLost();
                    // The window hidden (iconified, unmapped) or shown again
                    // comes with SDL_APPACTIVE.
                    if (!(e.active.state & (SDL_APPINPUTFOCUS | SDL_APPACTIVE))) break;
                    if (const int focus = focus_.Message(NowMs(), Shown(), XHasInputFocus)) {
                        if (focus < 0) keys_.FocusLost();
                        out.type = focus > 0 ? WindowEvent::Type::Activate
                                             : WindowEvent::Type::Deactivate;
                        return true;
                    }
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    if (KeyEvent(pumped, out)) return true;
                    break;
                case SDL_MOUSEMOTION:
                    out.type = WindowEvent::Type::MouseMove;
                    out.x = e.motion.x;
                    out.y = e.motion.y;
                    return true;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP: {
                    int b = 0;
                    if (e.button.button == SDL_BUTTON_LEFT) b = 1;
                    else if (e.button.button == SDL_BUTTON_RIGHT) b = 2;
                    else if (e.button.button == SDL_BUTTON_MIDDLE) b = 3;
                    if (b == 0) break;  // the wheel is not used
                    out.type = e.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Type::MouseDown
                                                             : WindowEvent::Type::MouseUp;
                    out.button = b;
                    out.x = e.button.x;
                    out.y = e.button.y;
                    return true;
                }
                case SDL_VIDEORESIZE:
                    // The window manager told a size smaller than the mode's
                    // (one from before the mode set, or its own): SDL now
                    // stops the pointer there. The window keeps the mode's
                    // size, and so does the pointer's range.
                    if (e.resize.w < clientW_ || e.resize.h < clientH_)
                        XWidenSdlPointerRange(clientW_, clientH_);
                    break;
                default:
                    break;
            }
        }
        if (keys_.Repeat(NowMs(), out)) return true;
        // A focus change dropped while a mode switch settled, or one that
        // SDL's messages leave out (they only report changes against SDL's
        // own idea of the focus, which may differ from what the game was
        // told), is told now as the X server sees it.
        const int focus = focus_.Check(NowMs(), (SDL_GetAppState() & SDL_APPINPUTFOCUS) != 0,
                                       Shown(), XHasInputFocus);
        if (focus != 0) {
            // A held key's release goes to the window that has the focus now.
            if (focus < 0) keys_.FocusLost();
            out = WindowEvent();
            out.type = focus > 0 ? WindowEvent::Type::Activate : WindowEvent::Type::Deactivate;
            return true;
        }
        return false;
    }

    void SwapBuffers() override {
        if (!surface_) return;
        if (!pacing_) {
            SDL_GL_SwapBuffers();
            return;
        }
        // Vertical sync where the swap does not wait for the display, whatever
        // swap interval the driver reports: the driver's count of refreshes
        // tells whether it waits.
        SDL_GL_SwapBuffers();
        const int64_t end = MonotonicUs();
        const int64_t wait = pacer_.WaitAfterSwap(
            end, pacer_.Paced() ? std::nullopt : refreshCount_.Refreshes());
        if (wait > 0) std::this_thread::sleep_for(std::chrono::microseconds(wait));
    }

    void SetPresentPacing(bool on) override { pacing_ = on; }

    std::optional<UnusableFile> UnusableIcon() const override { return iconProblem_; }

    void MessageBox(const std::string& text, const std::string& caption) override {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    }

private:
    // The window's icon: a plain image in the game folder, handed to the
    // window system before the window first appears. Without it the window
    // manager shows its own.
    static constexpr const char* kIconFile = "icon.png";
    void SetIconFromFile(const char* path) {
        if (!IsRegularFile(path)) return;
        Image icon;
        std::string bytes;
        if (!ReadWholeFile(path, bytes))
            iconProblem_ = UnusableFile{path, "cannot be read", WhyNotReadable(path)};
        else if (!DecodeImage(bytes.data(), bytes.size(), icon) || icon.width <= 0 || icon.height <= 0)
            iconProblem_ = UnusableFile{path, "is not an image the game can read", ""};
        if (iconProblem_) {
            std::printf("Window icon %s not loaded\n", path);
            return;
        }
        // 0xAARRGGBB words as the masks describe them in this machine's order.
        SDL_Surface* s = SDL_CreateRGBSurfaceFrom(icon.pixels.data(), icon.width, icon.height, 32,
                                                  icon.width * 4, 0x00FF0000u, 0x0000FF00u,
                                                  0x000000FFu, 0xFF000000u);
        if (!s) return;
        SDL_WM_SetIcon(s, nullptr);
        SDL_FreeSurface(s);
        icon_ = std::move(icon);
    }

    // The window moved where it belongs once the window manager framed it
    // (or framed it anew), at most every few passes; the frame it has is
    // kept for the next mode set of that kind.
    void PlaceWindow() {
        const int64_t now = MonotonicUs() / 1000;
        if (!surface_ || !placer_.Due(now)) return;
        const std::optional<XWindowPlace> at = XReadWindowPlace();
        const std::optional<FrameExtents> frame = at ? at->frame : std::nullopt;
        const ScreenPoint window = at ? at->window : ScreenPoint{};
        if (frame && window == placer_.Wanted(*frame))
            (full_ ? fullScreenFrame_ : windowFrame_) = *frame;
        if (const std::optional<ScreenPoint> corner = placer_.Check(now, frame, window))
            XMoveFrameTo(corner->x, corner->y);
    }

    // The player at the game: the pointer came into the window, a button or
    // a key was pressed (the focus may have come with it).
    static bool PlayersInput(const SDL_Event& e) {
        switch (e.type) {
            case SDL_KEYDOWN:
            case SDL_MOUSEBUTTONDOWN:
                return true;
            case SDL_ACTIVEEVENT:
                return (e.active.state & SDL_APPMOUSEFOCUS) && e.active.gain;
            default:
                return false;
        }
    }

    // The next event of SDL's pump, pumping when none is waiting.
    bool NextEvent(PumpedEvent& out) {
        if (taken_.events.empty()) {
            SDL_PumpEvents();
            PumpedEvent rest;
            rest.sdl = false;
            rest.passedOver = taken_.read.PassedOver();
            if (!rest.passedOver.empty()) taken_.events.push_back(std::move(rest));
            // Any that SDL queued past its filter.
            SDL_Event e;
            while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_ALLEVENTS) > 0) {
                PumpedEvent queued;
                queued.e = e;
                taken_.events.push_back(std::move(queued));
            }
        }
        if (taken_.events.empty()) return false;
        out = std::move(taken_.events.front());
        taken_.events.pop_front();
        return true;
    }

    // X key events SDL read and passed over: a press it dropped that typed
    // text comes in its place (see XKeyWatch::PassedOver), and a release of
    // a key the game holds ends it. Put with the key events waiting.
    void PassedOverKeys(const std::vector<XKeyEvent>& events, bool alt) {
        for (const XKeyEvent& x : events) {
            if (x.down) {
                if (const std::optional<KeyStrokeRecord::Typed> lost =
                        keyWatch_.PassedOver(x.code, x.serverMs, x.repeatPair))
                    pendingKeys_.push_back({true, lost->sym, x.code, alt, lost->typed, x.serverMs, false});
            } else {
                pendingKeys_.push_back({false, 0, x.code, alt, 0, x.serverMs, true});
            }
        }
        if (!events.empty()) keyWatch_.Reached(events.back().serverMs);
    }

    // A key event as the game takes it, after the key events SDL passed over
    // before it. A key code mapped anew before SDL read its events has the
    // symbol and character it was pressed with put back.
    bool KeyEvent(const PumpedEvent& pumped, WindowEvent& out) {
        const SDL_Event& e = pumped.e;
        const bool down = e.type == SDL_KEYDOWN;
        const int code = e.key.keysym.scancode;
        const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
        int sym = e.key.keysym.sym;
        unsigned typed = e.key.keysym.unicode;
        PassedOverKeys(pumped.passedOver, alt);
        if (code != 0 && down && pumped.serverMs) {
            keyWatch_.Press(code, *pumped.serverMs, &sym, &typed);
            // SDL has the symbol it read down in its key state, and would drop
            // that symbol's next press if the release comes without it.
            const int read = e.key.keysym.sym;
            if (sym != read && read > SDLK_UNKNOWN && read < SDLK_LAST)
                SDL_GetKeyState(nullptr)[read] = SDL_RELEASED;
        }
        if (pumped.serverMs) keyWatch_.Reached(*pumped.serverMs);
        pendingKeys_.push_back({down, sym, code, alt, typed, pumped.serverMs, false});
        return PendingKey(out);
    }

    // The next of the key events waiting: those passed over, then SDL's.
    bool PendingKey(WindowEvent& out) {
        while (!pendingKeys_.empty()) {
            const PendingKeyEvent k = pendingKeys_.front();
            pendingKeys_.pop_front();
            if (k.onlyIfHeld && !keys_.Holds(k.code)) continue;
            if (keys_.Event(k.down, k.sym, k.code, k.alt, k.typed, NowMs(), out, k.serverMs)) return true;
        }
        return false;
    }

    // Neither iconified nor unmapped, as SDL's messages left it.
    static bool Shown() { return (SDL_GetAppState() & SDL_APPACTIVE) != 0; }

    static int64_t MonotonicUs() {
        return std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    Image icon_;
    std::optional<UnusableFile> iconProblem_;
    PresentPacer pacer_;  // at the rate the driver or X tells, else 60 Hz
    GlxRefreshCount refreshCount_;
    bool pacing_ = true;  // off: presents return as soon as the swap does

    bool videoOk_ = false;
    int desktopX_ = 0, desktopY_ = 0;  // the primary monitor's corner
    int desktopW_ = 0, desktopH_ = 0;
    WindowFramePlacer placer_;
    // The window manager's frame as the window last had it in a window and
    // in full screen without the manager's state; empty until seen.
    std::optional<FrameExtents> windowFrame_, fullScreenFrame_;
    bool frameDropped_ = false;  // Motif hints set: full screen without the manager's state
    int refreshHz_ = 0;  // at the last mode set: the driver's, else X's; 0 when neither tells
    SDL_Surface* surface_ = nullptr;
    int clientW_ = 0, clientH_ = 0;
    bool full_ = false;
    bool cursor_ = true;
    unsigned generation_ = 0;  // counts the GL contexts SDL made
    GlxCurrentContext context_;  // the one in use after the last mode set
    FocusTracker focus_;
    SdlKeyInput keys_{XKeyRepeat};
    XKeyWatch keyWatch_;
    struct PendingKeyEvent {
        bool down;
        int sym;
        int code;
        bool alt;
        unsigned typed;
        std::optional<uint32_t> serverMs;
        bool onlyIfHeld;  // a release SDL passed over
    };
    std::deque<PendingKeyEvent> pendingKeys_;
    TakenEvents taken_;
    bool lostReported_ = false;
    WindowEvent::Type pointerFocusPending_ = WindowEvent::Type::None;
    std::string title_;
};

}  // namespace

std::unique_ptr<Window> MakeSdlWindow() { return std::make_unique<SdlWindow>(); }

}  // namespace platform
