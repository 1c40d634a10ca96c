#include "platform/x11/x11_key_watch.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <mutex>

#include "platform/threading.h"
#include "platform/x11/x11_sdl_connection.h"

namespace platform {

// The watcher's connection and thread. Only the thread uses the connection
// once it runs; the rest is shared under `mutex`.
struct XKeyWatch::Watcher {
    Display* display = nullptr;
    int xkbEventBase = -1;  // -1: no keyboard extension
    KeyStrokeRecord* record = nullptr;
    int wakeRead = -1, wakeWrite = -1;  // a byte wakes the thread

    std::mutex mutex;
    std::condition_variable changed;
    bool stop = false;
    bool finished = false;
    uint64_t asked = 0;   // catch-ups asked for
    uint64_t caught = 0;  // the last one done

    void Wake() const {
        const char byte = 0;
        ssize_t ignored = ::write(wakeWrite, &byte, 1);  // a full pipe wakes it as well
        (void)ignored;
    }

    // One key event, read at once: the press with the code's symbols as they
    // are now.
    void Note(XEvent& e) const {
        if (e.type != KeyPress && e.type != KeyRelease) return;
        const int code = static_cast<int>(e.xkey.keycode);
        const uint32_t time = static_cast<uint32_t>(e.xkey.time);
        if (e.type == KeyRelease) {
            record->Released(code, time);
            return;
        }
        // SDL's symbol comes from the code's first keysym, its character from
        // the keysym the modifiers choose (Ctrl makes it a control character,
        // which is no text).
        KeySym first = XkbKeycodeToKeysym(display, static_cast<KeyCode>(code), 0, 0);
        KeySym chosen = NoSymbol;
        unsigned consumed = 0;
        XkbLookupKeySym(display, static_cast<KeyCode>(code), e.xkey.state, &consumed, &chosen);
        unsigned typed = (e.xkey.state & ControlMask) ? 0 : CharacterOfKeysym(chosen);
        // Xlib looks a changed map up anew as the server has it now: where the
        // code's symbols changed after the press (read late, on a loaded
        // machine), they may be a later key's, and so may SDL's, which reads
        // later still. Such a press is noted as one whose letter is unknown.
        if (MapChangedSince(code)) {
            record->PressedUnknown(code, time);
            return;
        }
        record->Pressed(code, time, first, typed);
    }

    // A change of the code's symbols waits in the queue (the answer to any
    // look-up comes after the word of every change it holds).
    bool MapChangedSince(int code) const {
        struct Seen {
            int xkbEventBase;
            int code;
            bool change = false;
        } seen{xkbEventBase, code};
        auto look = [](Display*, XEvent* e, XPointer arg) -> Bool {
            Seen& s = *reinterpret_cast<Seen*>(arg);
            auto covers = [&](int first, int count) { return s.code >= first && s.code < first + count; };
            if (e->type == MappingNotify) {
                const XMappingEvent& m = e->xmapping;
                if (m.request == MappingKeyboard && covers(m.first_keycode, m.count)) s.change = true;
            } else if (s.xkbEventBase >= 0 && e->type == s.xkbEventBase &&
                       reinterpret_cast<XkbAnyEvent*>(e)->xkb_type == XkbMapNotify) {
                const auto* m = reinterpret_cast<XkbMapNotifyEvent*>(e);
                if ((m->changed & XkbKeySymsMask) && covers(m->first_key_sym, m->num_key_syms))
                    s.change = true;
            }
            return False;  // takes nothing out of the queue
        };
        XEvent none;
        XCheckIfEvent(display, &none, look, reinterpret_cast<XPointer>(&seen));
        return seen.change;
    }

    void ReadWaiting() {
        while (XPending(display) > 0) {
            XEvent e;
            XNextEvent(display, &e);
            Note(e);
        }
    }

    static void Run(void* arg) {
        Watcher& w = *static_cast<Watcher*>(arg);
        pollfd fds[2] = {{ConnectionNumber(w.display), POLLIN, 0}, {w.wakeRead, POLLIN, 0}};
        uint64_t done = 0;
        for (;;) {
            w.ReadWaiting();
            uint64_t asked = 0;
            {
                std::lock_guard<std::mutex> lock(w.mutex);
                if (w.stop) break;
                asked = w.asked;
            }
            if (asked != done) {
                // Every event sent before the answer to this comes before it.
                XSync(w.display, False);
                w.ReadWaiting();
                done = asked;
                std::lock_guard<std::mutex> lock(w.mutex);
                w.caught = done;
                w.changed.notify_all();
                continue;
            }
            fds[0].revents = fds[1].revents = 0;
            if (::poll(fds, 2, -1) < 0 && errno != EINTR) break;
            if (fds[1].revents) {
                char bytes[64];
                while (::read(w.wakeRead, bytes, sizeof bytes) > 0) {
                }
            }
        }
        XCloseDisplay(w.display);
        std::lock_guard<std::mutex> lock(w.mutex);
        w.finished = true;
        w.changed.notify_all();
    }
};

XKeyWatch::XKeyWatch() = default;

XKeyWatch::~XKeyWatch() { Stop(); }

void XKeyWatch::Follow() {
    const SdlXConnection x;
    if (!x || x.ManagedWindow() == None) return;
    if (watcher_ && window_ == x.ManagedWindow()) return;
    Stop();
    auto w = std::make_unique<Watcher>();
    w->record = &record_;
    w->display = XOpenDisplay(DisplayString(x.Connection()));
    if (!w->display) {
        std::fprintf(stderr, "Key watcher: cannot open a connection to the display; keys typed "
                             "through remapped key codes may be lost.\n");
        return;
    }
    // Several programs may ask for the key events of one window: SDL has
    // them on this one too, and both get each event.
    XSelectInput(w->display, x.ManagedWindow(), KeyPressMask | KeyReleaseMask);
    // Xlib reads the keyboard's map and asks for word of its changes at the
    // first look-up; the word comes in the queue too, to be seen in order.
    KeySym sym = NoSymbol;
    unsigned consumed = 0;
    XkbLookupKeySym(w->display, 8, 0, &consumed, &sym);
    int opcode = 0, xkbError = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (XkbQueryExtension(w->display, &opcode, &w->xkbEventBase, &xkbError, &major, &minor))
        XkbSelectEvents(w->display, XkbUseCoreKbd, XkbMapNotifyMask, XkbMapNotifyMask);
    else
        w->xkbEventBase = -1;
    // X's own repeat of a held key as presses alone, as on SDL's connection:
    // a release and a press at once are then two strokes.
    Bool detectable = False;
    XkbSetDetectableAutoRepeat(w->display, True, &detectable);
    record_.XRepeatsWithReleases(!detectable);
    XSync(w->display, False);
    int wake[2];
    if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        XCloseDisplay(w->display);
        return;
    }
    w->wakeRead = wake[0];
    w->wakeWrite = wake[1];
    if (!StartThread(&Watcher::Run, w.get())) {
        XCloseDisplay(w->display);
        ::close(wake[0]);
        ::close(wake[1]);
        return;
    }
    window_ = x.ManagedWindow();
    watcher_ = std::move(w);
}

void XKeyWatch::Stop() {
    if (!watcher_) return;
    Watcher& w = *watcher_;
    {
        std::lock_guard<std::mutex> lock(w.mutex);
        w.stop = true;
    }
    w.Wake();
    {
        std::unique_lock<std::mutex> lock(w.mutex);
        w.changed.wait(lock, [&] { return w.finished; });
    }
    ::close(w.wakeRead);
    ::close(w.wakeWrite);
    watcher_.reset();
    window_ = 0;
}

void XKeyWatch::CatchUp() {
    Watcher& w = *watcher_;
    std::unique_lock<std::mutex> lock(w.mutex);
    if (w.caught < w.asked) return;  // still behind since the last wait ran out
    const uint64_t ask = ++w.asked;
    w.Wake();
    w.changed.wait_for(lock, std::chrono::milliseconds(kCatchUpLimitMs),
                       [&] { return w.caught >= ask || w.finished; });
}

void XKeyWatch::Press(int code, uint32_t serverMs, int* sym, unsigned* typed) {
    if (!watcher_) return;
    if (!record_.HasPress(code, serverMs)) CatchUp();
    record_.SdlPress(code, serverMs, sym, typed);
}

std::optional<KeyStrokeRecord::Typed> XKeyWatch::PassedOver(int code, uint32_t serverMs, bool repeatPair) {
    if (!watcher_) return std::nullopt;
    if (!record_.HasPress(code, serverMs)) CatchUp();
    KeySym now = NoSymbol;
    {
        const SdlXConnection x;
        if (x) now = XkbKeycodeToKeysym(x.Connection(), static_cast<KeyCode>(code), 0, 0);
    }
    return record_.SdlPassedOver(code, serverMs, now, repeatPair);
}

void XKeyWatch::Reached(uint32_t serverMs) {
    if (watcher_) record_.SdlReached(serverMs);
}

}  // namespace platform
