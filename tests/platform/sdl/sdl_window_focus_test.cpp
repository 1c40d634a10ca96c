// The focus around a video-mode change on a real display: the messages the
// change itself causes are dropped for a moment, and a focus move to another
// program in that moment must still reach the game once it is over.
#include "platform/window.h"

#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/clock.h"
#include "platform/fakes/fake_clock.h"
#include "platform/logic/focus_tracker.h"

// After our headers: Xlib's macros would clash with their names.
#include <X11/Xlib.h>

namespace {

using Type = platform::WindowEvent::Type;

// The game window's outer X window (the one that takes the input focus).
::Window ManagedWindow() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0) return 0;
    return info.info.x11.wmwindow;
}

// Another program's window on its own connection.
class OtherProgram {
public:
    OtherProgram() : d_(XOpenDisplay(nullptr)) {}
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;
    ~OtherProgram() {
        if (d_) XCloseDisplay(d_);
    }
    bool Ok() const { return d_ != nullptr; }

    // Opens a small window and waits until it is on screen.
    void OpenWindow() {
        const ::Window root = DefaultRootWindow(d_);
        w_ = XCreateSimpleWindow(d_, root, 10, 10, 200, 100, 0, 0, 0);
        XSelectInput(d_, w_, StructureNotifyMask);
        XMapWindow(d_, w_);
        XEvent e;
        do XWindowEvent(d_, w_, StructureNotifyMask, &e);
        while (e.type != MapNotify);
    }
    void Focus(::Window w) {
        XSetInputFocus(d_, w, RevertToParent, CurrentTime);
        XSync(d_, False);
    }
    // What a window manager does to minimise a window and to restore it.
    void Unmap(::Window w) {
        XUnmapWindow(d_, w);
        XSync(d_, False);
    }
    void Map(::Window w) {
        XMapWindow(d_, w);
        XSync(d_, False);
    }
    // What a user's click on it does: the window comes to the top, under
    // the pointer, and takes the focus.
    void ClickOwnWindow() {
        XRaiseWindow(d_, w_);
        XWarpPointer(d_, None, w_, 0, 0, 0, 0, 50, 50);
        Focus(w_);
    }

    // A press of the left button in a window, as the X server delivers it.
    void Press(::Window w) {
        XEvent e{};
        e.xbutton.type = ButtonPress;
        e.xbutton.display = d_;
        e.xbutton.window = w;
        e.xbutton.root = DefaultRootWindow(d_);
        e.xbutton.x = 100;
        e.xbutton.y = 100;
        e.xbutton.button = Button1;
        e.xbutton.same_screen = True;
        XSendEvent(d_, w, False, ButtonPressMask, &e);
        XSync(d_, False);
    }

private:
    Display* d_;
    ::Window w_ = 0;
};

// The focus messages the game hears while the window is pumped for ms.
std::vector<Type> FocusHeard(platform::Window& w, uint32_t ms) {
    std::vector<Type> heard;
    const uint32_t start = platform::NowMs();
    while (platform::NowMs() - start < ms) {
        w.SwapBuffers();
        platform::WindowEvent e;
        while (w.PollEvent(e))
            if (e.type == Type::Activate || e.type == Type::Deactivate) heard.push_back(e.type);
        platform::SleepMs(5);
    }
    return heard;
}

// The focus messages the game hears until it hears `last` (at most 10 s).
std::vector<Type> FocusHeardUntil(platform::Window& w, Type last) {
    std::vector<Type> heard;
    const uint32_t start = platform::NowMs();
    while (platform::NowMs() - start < 10000 && (heard.empty() || heard.back() != last)) {
        w.SwapBuffers();
        platform::WindowEvent e;
        while (w.PollEvent(e))
            if (e.type == Type::Activate || e.type == Type::Deactivate) heard.push_back(e.type);
        platform::SleepMs(5);
    }
    return heard;
}

constexpr uint32_t kPastSettleMs = platform::FocusTracker::kSettleMs + 300;

TEST(SdlWindowFocus, FocusTakenByAnotherProgramWhileAModeChangeSettlesIsToldOnceAfterIt) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    OtherProgram other;
    ASSERT_TRUE(other.Ok());
    other.OpenWindow();
    auto w = platform::MakeSdlWindow();
    ASSERT_TRUE(w->SetMode(1024, 768, false));
    // The window has the focus, as a window manager gives it.
    other.Focus(ManagedWindow());
    EXPECT_EQ(FocusHeard(*w, kPastSettleMs), std::vector<Type>{});

    ASSERT_TRUE(w->SetMode(w->DesktopWidth(), w->DesktopHeight(), true));
    // Before the window is next asked for messages: within the settle time,
    // however slow the machine.
    other.ClickOwnWindow();
    // The game hears of it once, and goes on hearing nothing more.
    EXPECT_EQ(FocusHeard(*w, kPastSettleMs), std::vector<Type>{Type::Deactivate});
    EXPECT_EQ(FocusHeard(*w, 200), std::vector<Type>{});
    // The focus back is told too, although SDL never saw it go: it dropped
    // the focus-out that remaking the window caused.
    other.Focus(ManagedWindow());
    EXPECT_EQ(FocusHeardUntil(*w, Type::Activate), std::vector<Type>{Type::Activate});
}

TEST(SdlWindowFocus, AWindowThatNeverHadTheFocusIsNotToldItLostIt) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    OtherProgram other;
    ASSERT_TRUE(other.Ok());
    other.OpenWindow();
    // Another program holds the focus before the game's window appears and
    // keeps it through the game's first mode switches.
    other.ClickOwnWindow();
    auto w = platform::MakeSdlWindow();
    ASSERT_TRUE(w->SetMode(1024, 768, false));
    ASSERT_TRUE(w->SetMode(w->DesktopWidth(), w->DesktopHeight(), true));
    EXPECT_EQ(FocusHeard(*w, kPastSettleMs), std::vector<Type>{});
    // Given the focus, it still has nothing to hear; losing it, it hears so,
    // and the focus coming back after that.
    other.Focus(ManagedWindow());
    EXPECT_EQ(FocusHeard(*w, kPastSettleMs), std::vector<Type>{});
    other.ClickOwnWindow();
    EXPECT_EQ(FocusHeardUntil(*w, Type::Deactivate), std::vector<Type>{Type::Deactivate});
    other.Focus(ManagedWindow());
    EXPECT_EQ(FocusHeardUntil(*w, Type::Activate), std::vector<Type>{Type::Activate});
}

TEST(SdlWindowFocus, FocusKeptThroughAModeChangeTellsNothing) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    OtherProgram other;
    ASSERT_TRUE(other.Ok());
    auto w = platform::MakeSdlWindow();
    ASSERT_TRUE(w->SetMode(1024, 768, false));
    other.Focus(ManagedWindow());
    FocusHeard(*w, kPastSettleMs);
    ASSERT_TRUE(w->SetMode(800, 600, false));
    // The focus inside the game's window (on its drawing window) is its own.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_GT(SDL_GetWMInfo(&info), 0);
    other.Focus(info.info.x11.window);
    EXPECT_EQ(FocusHeard(*w, kPastSettleMs), std::vector<Type>{});
}

// Minimised with no other window, the focus goes nowhere (to the root window
// here, to a window manager's own window on a desktop): the game must still
// hear that it lost the focus, and the gain when it is shown again.
TEST(SdlWindowFocus, AHiddenWindowIsToldItLostTheFocusWhereverTheFocusWent) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    OtherProgram other;
    ASSERT_TRUE(other.Ok());
    auto w = platform::MakeSdlWindow();
    ASSERT_TRUE(w->SetMode(1024, 768, false));
    other.Focus(ManagedWindow());
    EXPECT_EQ(FocusHeard(*w, kPastSettleMs), std::vector<Type>{});
    // Unmapped, the window loses the focus to the root window: no program's.
    other.Unmap(ManagedWindow());
    EXPECT_EQ(FocusHeardUntil(*w, Type::Deactivate), std::vector<Type>{Type::Deactivate});
    EXPECT_EQ(FocusHeard(*w, 300), std::vector<Type>{});
    other.Map(ManagedWindow());
    EXPECT_EQ(FocusHeardUntil(*w, Type::Activate), std::vector<Type>{Type::Activate});
}

// The game's own time (a fake clock, moved on by the passes' sleeps):
// passes every 10 ms until ms have passed, or until the game hears `until`.
// What it heard, and when (ms after the start).
struct Heard {
    std::vector<Type> types;
    uint32_t lastAtMs = 0;
};
Heard FocusHeardInGameTime(platform::Window& w, uint32_t ms, std::optional<Type> until = {}) {
    Heard heard;
    const uint32_t start = platform::NowMs();
    while (platform::NowMs() - start < ms && (heard.types.empty() || heard.types.back() != until)) {
        platform::WindowEvent e;
        while (w.PollEvent(e))
            if (e.type == Type::Activate || e.type == Type::Deactivate) {
                heard.types.push_back(e.type);
                heard.lastAtMs = platform::NowMs() - start;
            }
        platform::SleepMs(10);
    }
    return heard;
}

// SDL's messages tell a focus change only against SDL's own idea of the
// focus: one that moves from a window manager's own window to another
// program's, or back to the game after a mode switch left SDL and the game
// apart, comes with no message. However long the game ran on before, and
// wherever in the window system's questions the change falls, it hears of
// it within half a second; with the player's click in the window, sooner.
TEST(SdlWindowFocus, AChangeTheMessagesMissIsToldWithinHalfASecondAfterALongIdle) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    for (const bool click : {false, true}) {
        const char* what = click ? "with a click" : "without input";
        const uint32_t within = click ? platform::FocusTracker::kPollMs + 10 : 500;
        platform::FakeClock clock;
        OtherProgram other;
        ASSERT_TRUE(other.Ok());
        other.OpenWindow();
        auto w = platform::MakeSdlWindow();
        ASSERT_TRUE(w->SetMode(1024, 768, false));
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        for (uint32_t idleMs = 60000; idleMs < 62000; idleMs += 130) {
            other.Focus(ManagedWindow());
            EXPECT_EQ(FocusHeardInGameTime(*w, kPastSettleMs).types, std::vector<Type>{}) << what;

            // The focus parked where no program holds it: no loss. Then,
            // long after, another program's window takes it.
            other.Focus(None);
            EXPECT_EQ(FocusHeardInGameTime(*w, idleMs).types, std::vector<Type>{}) << what;
            other.ClickOwnWindow();
            Heard heard = FocusHeardInGameTime(*w, 3000, Type::Deactivate);
            EXPECT_EQ(heard.types, std::vector<Type>{Type::Deactivate}) << what;
            EXPECT_LE(heard.lastAtMs, 500u) << what << ": the loss after " << idleMs << " ms";

            // The focus back, a mode switch, the focus taken in its settle
            // time: told lost while SDL still says focused. Long after, the
            // focus comes back (the player clicks the game).
            other.Focus(ManagedWindow());
            EXPECT_EQ(FocusHeardInGameTime(*w, 3000, Type::Activate).types,
                      std::vector<Type>{Type::Activate})
                << what;
            // Between a window and full screen SDL makes its window again
            // and drops the focus-out that comes of that.
            if (w->IsFullScreen()) ASSERT_TRUE(w->SetMode(1024, 768, false));
            else ASSERT_TRUE(w->SetMode(w->DesktopWidth(), w->DesktopHeight(), true));
            other.ClickOwnWindow();
            heard = FocusHeardInGameTime(*w, 3000, Type::Deactivate);
            EXPECT_EQ(heard.types, std::vector<Type>{Type::Deactivate}) << what;
            EXPECT_EQ(FocusHeardInGameTime(*w, idleMs).types, std::vector<Type>{}) << what;
            other.Focus(ManagedWindow());
            if (click) {
                ASSERT_GT(SDL_GetWMInfo(&info), 0);
                other.Press(info.info.x11.window);
            }
            heard = FocusHeardInGameTime(*w, 3000, Type::Activate);
            EXPECT_EQ(heard.types, std::vector<Type>{Type::Activate}) << what;
            EXPECT_LE(heard.lastAtMs, within) << what << ": the gain after " << idleMs << " ms";
        }
    }
}

// A key held while the focus goes, where SDL's messages miss the loss (taken
// while a mode switch settles): its release goes to the other program, so
// the game stops repeating it when it is told of the loss.
TEST(SdlWindowFocus, AKeyHeldWhenAMissedLossIsToldRepeatsNoMore) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    platform::FakeClock clock;
    OtherProgram other;
    ASSERT_TRUE(other.Ok());
    other.OpenWindow();
    auto w = platform::MakeSdlWindow();
    ASSERT_TRUE(w->SetMode(1024, 768, false));
    other.Focus(ManagedWindow());
    FocusHeardInGameTime(*w, kPastSettleMs);

    SDL_Event press{};
    press.type = SDL_KEYDOWN;
    press.key.state = SDL_PRESSED;
    press.key.keysym.sym = SDLK_a;
    press.key.keysym.scancode = 38;
    ASSERT_EQ(SDL_PushEvent(&press), 0);
    ASSERT_TRUE(w->SetMode(w->DesktopWidth(), w->DesktopHeight(), true));
    other.ClickOwnWindow();
    ASSERT_EQ(FocusHeardInGameTime(*w, 3000, Type::Deactivate).types, std::vector<Type>{Type::Deactivate});

    int repeats = 0;
    const uint32_t start = platform::NowMs();
    while (platform::NowMs() - start < 2000) {
        platform::WindowEvent e;
        while (w->PollEvent(e)) repeats += e.type == Type::KeyDown;
        platform::SleepMs(10);
    }
    EXPECT_EQ(repeats, 0);
}

}  // namespace
