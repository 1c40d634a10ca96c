// The SDL window across a switch from a window to full screen, on a real
// display (the test script runs these under Xvfb), and on desktops of its
// own (an X server started here with a window manager): what it keeps, where
// the pointer reaches, what the first frame after shows and where the window
// lands with its frame.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL/SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/window.h"
#include "support/child_process.h"
#include "support/scoped_env.h"
#include "support/wait_until.h"

// After our headers: Xlib's macros would clash with their names.
#include <GL/glx.h>
#include <SDL/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

namespace {

constexpr const char* kClass = "JigsawModeSwitchTest";

// The top-level window of that class, or None.
::Window WindowOfClass(Display* d, const char* name) {
    ::Window root = None, parent = None, found = None;
    ::Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) return None;
    for (unsigned i = 0; i < count && found == None; ++i) {
        XClassHint hint{};
        if (!XGetClassHint(d, children[i], &hint)) continue;
        if (hint.res_class && std::string(hint.res_class) == name) found = children[i];
        if (hint.res_name) XFree(hint.res_name);
        if (hint.res_class) XFree(hint.res_class);
    }
    if (children) XFree(children);
    return found;
}

// Polls until a pointer move arrives (true, its position in x, y) or
// `tries` times 10 ms pass.
bool AwaitMove(platform::Window& w, int* x, int* y, int tries = 300) {
    for (int i = 0; i < tries; ++i) {
        platform::WindowEvent e;
        bool moved = false;
        while (w.PollEvent(e))
            if (e.type == platform::WindowEvent::Type::MouseMove) {
                *x = e.x;
                *y = e.y;
                moved = true;
            }
        if (moved) return true;
        SDL_Delay(10);
    }
    return false;
}

// SDL's two windows and the GL context in use.
struct Windows {
    unsigned long drawing = 0, managed = 0;
    GLXContext context = nullptr;
    bool operator==(const Windows& o) const {
        return drawing == o.drawing && managed == o.managed && context == o.context;
    }
};
Windows Current() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    Windows w;
    if (SDL_GetWMInfo(&info) > 0) {
        w.drawing = info.info.x11.window;
        w.managed = info.info.x11.wmwindow;
    }
    w.context = glXGetCurrentContext();
    return w;
}

// A switch between a window and full screen only sizes the window: SDL
// makes no window anew (it would wait without end for a window manager that
// is held up to show it) and the GL context, with what it holds, stays.
TEST(SdlWindow, KeepsItsWindowsAndContextAcrossSwitchesBetweenAWindowAndFullScreen) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    auto w = platform::MakeSdlWindow();
    ASSERT_TRUE(w->SetMode(1024, 768, false));
    const Windows first = Current();
    ASSERT_NE(first.drawing, 0u);
    ASSERT_NE(first.context, nullptr);
    ASSERT_TRUE(w->SetMode(w->DesktopWidth(), w->DesktopHeight(), true));
    EXPECT_TRUE(Current() == first) << "to full screen";
    ASSERT_TRUE(w->SetMode(1024, 768, false));
    EXPECT_TRUE(Current() == first) << "back to a window";
    EXPECT_FALSE(w->IsFullScreen());
    EXPECT_EQ(w->ClientWidth(), 1024);
}

// A window manager answers a move it was asked for before a resize with the
// window's size from before (ICCCM's synthetic ConfigureNotify); after a
// switch to full screen that size is the old window's. The pointer still
// reaches every pixel of full screen, also where the old window was as wide
// or as high as the desktop.
TEST(SdlWindow, ThePointerReachesAllOfFullScreenAfterAWindowManagerToldTheOldSize) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    auto w = platform::MakeSdlWindow();
    const int dw = w->DesktopWidth(), dh = w->DesktopHeight();
    if (dw < 1024 + 120 || dh < 768 + 120) GTEST_SKIP() << "full screen is not larger than the window";
    w->SetClassName(kClass);
    const struct {
        const char* what;
        int w, h;
    } windows[] = {
        {"smaller both ways", 1024, 768},
        {"as wide as the desktop", dw, dh - 120},
        {"as high as the desktop", dw - 120, dh},
    };
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    for (const auto& old : windows) {
        ASSERT_TRUE(w->SetMode(old.w, old.h, false)) << old.what;
        ASSERT_TRUE(w->SetMode(dw, dh, true)) << old.what;
        const ::Window game = WindowOfClass(d, kClass);
        ASSERT_NE(game, static_cast<::Window>(None)) << old.what;

        XEvent stale{};
        stale.xconfigure.type = ConfigureNotify;
        stale.xconfigure.event = game;
        stale.xconfigure.window = game;
        stale.xconfigure.width = old.w;
        stale.xconfigure.height = old.h;
        XSendEvent(d, game, False, StructureNotifyMask, &stale);
        XSync(d, False);
        // The window reads it with its next messages.
        int x = -1, y = -1;
        XWarpPointer(d, None, DefaultRootWindow(d), 0, 0, 0, 0, dw / 2, dh / 2);
        XSync(d, False);
        ASSERT_TRUE(AwaitMove(*w, &x, &y)) << old.what;

        XWarpPointer(d, None, DefaultRootWindow(d), 0, 0, 0, 0, dw - 5, dh - 5);
        XSync(d, False);
        ASSERT_TRUE(AwaitMove(*w, &x, &y)) << old.what;
        EXPECT_EQ(x, dw - 5) << old.what;
        EXPECT_EQ(y, dh - 5) << old.what;
    }
    XCloseDisplay(d);
}

// The colour the X server shows at a pixel of the window the game draws in.
unsigned long ShownPixel(Display* d, unsigned long window, int x, int y) {
    XImage* image = XGetImage(d, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0xDEADBEEFu;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFFu;
    XDestroyImage(image);
    return pixel;
}

// The first frame drawn at a larger size after a mode switch is shown whole,
// also where the old size's next frame was begun (drawn into, or read back)
// when the switch came: Mesa's software drivers take a window's new size
// only at a swap, and would draw that frame into buffers of the old size.
TEST(SdlWindow, TheFirstFrameAfterAModeSwitchIsShownWhole) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    auto w = platform::MakeSdlWindow();
    w->SetPresentPacing(false);
    const int dw = w->DesktopWidth(), dh = w->DesktopHeight();
    const struct {
        const char* what;
        int fromW, fromH, toW, toH;
        bool fullScreen;
    } switches[] = {
        {"to a larger window", 320, 240, 640, 480, false},
        {"to full screen", 640, 480, dw, dh, true},
    };
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    for (const auto& s : switches) {
        ASSERT_TRUE(w->SetMode(s.fromW, s.fromH, false)) << s.what;
        glViewport(0, 0, s.fromW, s.fromH);
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        w->SwapBuffers();
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);  // the next frame, begun
        glClear(GL_COLOR_BUFFER_BIT);
        glFinish();

        ASSERT_TRUE(w->SetMode(s.toW, s.toH, s.fullScreen)) << s.what;
        glViewport(0, 0, s.toW, s.toH);
        glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        w->SwapBuffers();
        glFinish();
        XSync(glXGetCurrentDisplay(), False);
        const unsigned long drawing = Current().drawing;
        const int xs[] = {0, s.toW / 2, s.toW - 1}, ys[] = {0, s.toH / 2, s.toH - 1};
        for (int x : xs)
            for (int y : ys)
                EXPECT_EQ(ShownPixel(d, drawing, x, y), 0x00FF00u)
                    << s.what << " at " << x << "," << y;
    }
    XCloseDisplay(d);
}

// ---- On desktops of the test's own.

// The window of that class anywhere below w (a window manager holds it in
// its frame), or None.
::Window FindClass(Display* d, ::Window w, const char* name) {
    XClassHint hint{};
    if (XGetClassHint(d, w, &hint)) {
        const bool match = hint.res_class && std::string(hint.res_class) == name;
        if (hint.res_name) XFree(hint.res_name);
        if (hint.res_class) XFree(hint.res_class);
        if (match) return w;
    }
    ::Window root = None, parent = None, found = None;
    ::Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &count)) return None;
    for (unsigned i = 0; i < count && found == None; ++i) found = FindClass(d, children[i], name);
    if (children) XFree(children);
    return found;
}

std::vector<long> Longs(Display* d, ::Window w, const char* name, Atom type) {
    std::vector<long> out;
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 1024, False, type, &actual,
                           &format, &count, &after, &data) == Success &&
        data && format == 32) {
        const long* items = reinterpret_cast<const long*>(data);
        out.assign(items, items + count);
    }
    if (data) XFree(data);
    return out;
}

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};
std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << r.w << "x" << r.h << "+" << r.x << "+" << r.y;
}

// The game's outer window as a player sees it: where it lies, the frame
// around it (as the manager tells it, else its frame window's), whether it
// asks for no frame and is full screen for the manager.
struct Seen {
    Rect window, frame;
    bool noFrameAsked = false, fullScreenState = false;
};
// While the test looks at the desktop's windows on its own connection, the
// window manager may destroy one of them (a frame remade, a window of its
// own): an error on that connection only means that look failed, and the
// next one is taken. Errors on other connections go their usual way.
Display* gLooking = nullptr;
XErrorHandler gBeforeLooking = nullptr;
bool gLookFailed = false;
int OnLookError(Display* d, XErrorEvent* e) {
    if (d == gLooking) {
        gLookFailed = true;
        return 0;
    }
    return gBeforeLooking ? gBeforeLooking(d, e) : 0;
}
class LookingAt {
public:
    explicit LookingAt(Display* d) : d_(d) {
        XSync(d_, False);
        gLooking = d_;
        gLookFailed = false;
        gBeforeLooking = XSetErrorHandler(OnLookError);
    }
    ~LookingAt() {
        XSync(d_, False);
        XSetErrorHandler(gBeforeLooking);
        gLooking = nullptr;
    }
    LookingAt(const LookingAt&) = delete;
    LookingAt& operator=(const LookingAt&) = delete;

private:
    Display* d_;
};

std::optional<Seen> LookOnce(Display* d, const char* name) {
    const ::Window root = DefaultRootWindow(d);
    const ::Window w = FindClass(d, root, name);
    if (w == None) return std::nullopt;
    XWindowAttributes a{};
    ::Window child = None;
    Seen s;
    if (!XGetWindowAttributes(d, w, &a) ||
        !XTranslateCoordinates(d, w, root, 0, 0, &s.window.x, &s.window.y, &child))
        return std::nullopt;
    s.window.w = a.width;
    s.window.h = a.height;
    s.frame = s.window;
    const std::vector<long> extents = Longs(d, w, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    if (extents.size() == 4) {
        s.frame = {s.window.x - static_cast<int>(extents[0]), s.window.y - static_cast<int>(extents[2]),
                   s.window.w + static_cast<int>(extents[0] + extents[1]),
                   s.window.h + static_cast<int>(extents[2] + extents[3])};
    } else {
        ::Window top = w;
        for (;;) {
            ::Window r = None, parent = None;
            ::Window* children = nullptr;
            unsigned count = 0;
            if (!XQueryTree(d, top, &r, &parent, &children, &count)) return std::nullopt;
            if (children) XFree(children);
            if (parent == r) break;
            top = parent;
        }
        XWindowAttributes f{};
        if (!XGetWindowAttributes(d, top, &f)) return std::nullopt;
        s.frame = {f.x, f.y, f.width + 2 * f.border_width, f.height + 2 * f.border_width};
    }
    const Atom motif = XInternAtom(d, "_MOTIF_WM_HINTS", False);
    const std::vector<long> hints = Longs(d, w, "_MOTIF_WM_HINTS", motif);
    s.noFrameAsked = hints.size() >= 3 && (hints[0] & 2) && hints[2] == 0;
    const Atom full = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
    for (long state : Longs(d, w, "_NET_WM_STATE", XA_ATOM))
        if (static_cast<Atom>(state) == full) s.fullScreenState = true;
    return s;
}
std::optional<Seen> Look(Display* d, const char* name) {
    std::optional<Seen> seen;
    {
        const LookingAt looking(d);
        seen = LookOnce(d, name);
    }
    if (gLookFailed) return std::nullopt;
    return seen;
}

// How far the frame's centre is off the monitor's, the larger of across and
// down.
double OffCentre(const Rect& frame, const Rect& monitor) {
    const double dx = frame.x + frame.w / 2.0 - (monitor.x + monitor.w / 2.0);
    const double dy = frame.y + frame.h / 2.0 - (monitor.y + monitor.h / 2.0);
    return std::max(std::fabs(dx), std::fabs(dy));
}

// Polls the window's messages (the window is moved as it goes) until `done`
// says yes or 20 s pass.
bool PollUntil(platform::Window& w, const std::function<bool()>& done) {
    for (int i = 0; i < 2000; ++i) {
        platform::WindowEvent e;
        while (w.PollEvent(e)) {
        }
        if (done()) return true;
        SDL_Delay(10);
    }
    return false;
}

// A monitor set by hand (as `xrandr --setmonitor <name> <geometry> none`).
struct Monitor {
    const char* name;
    Rect rect;
    bool primary;
};

struct DesktopCase {
    const char* what;
    std::vector<std::string> manager;  // its command line
    bool fullScreenState;              // it has EWMH's full-screen state
    const char* screen;                // the X screen's size
    std::vector<Monitor> monitors;     // none: the screen's own
    Rect primary;
};

// Sets the monitors by hand, in place of the screen's own.
bool SetMonitors(Display* d, const std::vector<Monitor>& monitors) {
    for (const Monitor& m : monitors) {
        XRRMonitorInfo info{};
        info.name = XInternAtom(d, m.name, False);
        info.primary = m.primary;
        info.x = m.rect.x;
        info.y = m.rect.y;
        info.width = m.rect.w;
        info.height = m.rect.h;
        info.mwidth = m.rect.w * 254 / 960;  // 96 dots an inch
        info.mheight = m.rect.h * 254 / 960;
        XRRSetMonitor(d, DefaultRootWindow(d), &info);
    }
    int count = 0;
    XRRMonitorInfo* list = XRRGetMonitors(d, DefaultRootWindow(d), False, &count);
    if (list) XRRFreeMonitors(list);
    return count == static_cast<int>(monitors.size()) + 1;
}

// For a child that runs a program of the desktop: its output goes nowhere
// (the test's output stays the test's), and it ends with the test, also
// when the test ends abruptly.
bool QuietAndEndingWithTheTest() {
    const int quiet = ::open("/dev/null", O_WRONLY);
    return quiet >= 0 && ::dup2(quiet, 1) >= 0 && ::dup2(quiet, 2) >= 0 &&
           ::prctl(PR_SET_PDEATHSIG, SIGKILL) == 0;
}

// Runs `inside` with DISPLAY set to a new X server of that size (Xvfb) on
// which the window manager runs; the server chooses a free display number.
// A desktop that could not be set up fails the test, saying why.
void OnDesktop(const DesktopCase& c, const std::function<void()>& inside) {
    using testsupport::ChildBeside;
    using testsupport::ExecProgram;
    using testsupport::RunInChild;
    using testsupport::ToParent;
    const std::filesystem::path here = std::filesystem::current_path();
    const std::filesystem::path number = here / "display-number";
    std::filesystem::remove(number);
    testsupport::ChildSetUp quick;
    quick.endLimit = std::chrono::seconds(20);
    RunInChild(
        [&](const ToParent&) {
            const int fd = ::open(number.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0 || !QuietAndEndingWithTheTest()) return testsupport::kChildSetUpFailed;
            return ExecProgram({"Xvfb", "-displayfd", std::to_string(fd), "-screen", "0",
                                std::string(c.screen) + "x24", "-nolisten", "tcp", "-noreset"});
        },
        [&](ChildBeside& server) {
            std::string display;
            const bool told = testsupport::WaitUntil(
                [&] {
                    std::ifstream in(number);
                    std::string line;
                    if (!std::getline(in, line) || in.eof() || line.empty()) return false;
                    display = ":" + line;
                    return true;
                },
                std::chrono::seconds(30));
            if (!told) {
                ADD_FAILURE() << c.what << ": Xvfb told no display number (is it installed?)";
                server.Kill(SIGKILL);
                return;
            }
            const testsupport::ScopedEnv onIt("DISPLAY", display);
            if (!c.monitors.empty()) {
                Display* d = XOpenDisplay(display.c_str());
                ASSERT_NE(d, nullptr);
                const bool set = SetMonitors(d, c.monitors);
                XCloseDisplay(d);
                ASSERT_TRUE(set) << "the monitors could not be set";
            }
            std::vector<std::string> command = {"env", "HOME=" + here.string(),
                                                "XDG_CONFIG_HOME=" + here.string(),
                                                "XDG_CACHE_HOME=" + here.string(),
                                                "XDG_DATA_HOME=" + here.string()};
            command.insert(command.end(), c.manager.begin(), c.manager.end());
            RunInChild(
                [&](const ToParent&) {
                    if (!QuietAndEndingWithTheTest()) return testsupport::kChildSetUpFailed;
                    return ExecProgram(command);
                },
                [&](ChildBeside& manager) {
                    Display* d = XOpenDisplay(display.c_str());
                    ASSERT_NE(d, nullptr) << c.what;
                    // It has taken the screen (and, where it speaks EWMH,
                    // said what it supports).
                    const bool up = testsupport::WaitUntil(
                        [&] {
                            XWindowAttributes root{};
                            XGetWindowAttributes(d, DefaultRootWindow(d), &root);
                            const bool manages = root.all_event_masks & SubstructureRedirectMask;
                            return manages && (!c.fullScreenState ||
                                               !Longs(d, DefaultRootWindow(d), "_NET_SUPPORTED", XA_ATOM).empty());
                        },
                        std::chrono::seconds(30));
                    XCloseDisplay(d);
                    if (up) inside();
                    else ADD_FAILURE() << c.what << ": the window manager did not start";
                    manager.Kill(SIGTERM);
                },
                quick);
            server.Kill(SIGTERM);
        },
        quick);
}

// Under the window managers players run (and twm, which has no full-screen
// state and ignores the Motif hints), on one monitor and on the right one of
// two: a window lies centred with its frame on the primary monitor; full
// screen covers that monitor exactly, no frame on it; a window again has its
// frame back, centred again; full screen again covers the monitor.
TEST(SdlWindowFrame, CentredWithItsFrameAndFullScreenWithoutOneUnderEachWindowManager) {
    const std::vector<Monitor> two = {{"L", {0, 0, 1920, 1080}, false},
                                      {"R", {1920, 0, 1920, 1080}, true}};
    const DesktopCase cases[] = {
        {"twm", {"twm"}, false, "1920x1080", {}, {0, 0, 1920, 1080}},
        {"openbox", {"openbox"}, true, "1920x1080", {}, {0, 0, 1920, 1080}},
        {"icewm", {"icewm"}, true, "1920x1080", {}, {0, 0, 1920, 1080}},
        {"metacity", {"metacity"}, true, "1920x1080", {}, {0, 0, 1920, 1080}},
        {"openbox, two monitors", {"openbox"}, true, "3840x1080", two, {1920, 0, 1920, 1080}},
        {"twm, two monitors", {"twm"}, false, "3840x1080", two, {1920, 0, 1920, 1080}},
    };
    for (const DesktopCase& c : cases) {
        SCOPED_TRACE(c.what);
        OnDesktop(c, [&] {
            Display* d = XOpenDisplay(nullptr);
            ASSERT_NE(d, nullptr);
            auto w = platform::MakeSdlWindow();
            w->SetClassName(kClass);
            std::optional<Seen> seen;
            const auto centred = [&] {
                seen = Look(d, kClass);
                return seen && seen->frame.h > seen->window.h && !seen->fullScreenState &&
                       OffCentre(seen->frame, c.primary) <= 2;
            };
            ASSERT_TRUE(w->SetMode(1024, 768, false));
            EXPECT_TRUE(PollUntil(*w, centred))
                << "a window, framed, is not centred: the window at " << (seen ? seen->window : Rect{})
                << ", its frame at " << (seen ? seen->frame : Rect{}) << " on " << c.primary;
            ASSERT_TRUE(w->SetMode(w->DesktopWidth(), w->DesktopHeight(), true));
            const auto covers = [&] {
                seen = Look(d, kClass);
                if (!seen) return false;
                const Rect& r = seen->window;
                // The frame is off the monitor: it shows nothing of itself.
                return r.x == c.primary.x && r.y == c.primary.y && r.w == c.primary.w &&
                       r.h == c.primary.h && seen->fullScreenState == c.fullScreenState &&
                       (c.fullScreenState || seen->noFrameAsked);
            };
            EXPECT_TRUE(PollUntil(*w, covers))
                << "full screen: the window at " << (seen ? seen->window : Rect{}) << ", its frame at "
                << (seen ? seen->frame : Rect{}) << (seen && seen->fullScreenState ? ", full screen for the manager" : "")
                << (seen && seen->noFrameAsked ? ", no frame asked" : "") << " on " << c.primary;
            ASSERT_TRUE(w->SetMode(1024, 768, false));
            EXPECT_TRUE(PollUntil(*w, [&] { return centred() && !seen->noFrameAsked; }))
                << "a window again: the window at " << (seen ? seen->window : Rect{}) << ", its frame at "
                << (seen ? seen->frame : Rect{}) << (seen && seen->noFrameAsked ? ", no frame asked" : "");
            // Full screen once more, its frame now known from the first time.
            ASSERT_TRUE(w->SetMode(w->DesktopWidth(), w->DesktopHeight(), true));
            EXPECT_TRUE(PollUntil(*w, covers))
                << "full screen again: the window at " << (seen ? seen->window : Rect{})
                << ", its frame at " << (seen ? seen->frame : Rect{});
            w.reset();
            XCloseDisplay(d);
        });
    }
}

}  // namespace
