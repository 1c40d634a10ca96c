#pragma once
// A watcher of the game window's key events on an X connection of its own,
// in a thread of its own: it reads each press as soon as the X server sends
// it, while the key code still has the symbol it was pressed with, and notes
// it in a KeyStrokeRecord (which says why SDL may read another one). Kept
// apart from the SDL window: Xlib's macros clash with the names of our own
// window interface.
#include <memory>
#include <vector>

#include "platform/logic/key_stroke_record.h"

namespace platform {

class XKeyWatch {
public:
    // The longest the game waits for the watcher to read what the X server
    // has sent it, when an SDL key event finds no press of its code noted.
    static constexpr unsigned kCatchUpLimitMs = 100;

    XKeyWatch();
    ~XKeyWatch();
    XKeyWatch(const XKeyWatch&) = delete;
    XKeyWatch& operator=(const XKeyWatch&) = delete;

    // Call after every mode set: watches the window the game has now (SDL
    // makes it anew at some mode changes). Without a watcher (no X, no
    // connection, no thread) key events go on as SDL reads them.
    void Follow();
    // Ends the watcher and waits for its thread: before the video is shut
    // down.
    void Stop();

    // An SDL key-down of a hardware code (not 0), with SDL's symbol and
    // character: put right where the code was mapped anew before SDL read it.
    void Press(int code, int* sym, unsigned* typed);
    // An SDL key-up of a hardware code (not 0) with SDL's symbol: the presses
    // SDL never passed on that the game takes before it (see
    // KeyStrokeRecord::SdlRelease).
    std::vector<KeyStrokeRecord::Typed> Release(int code, int sym, bool pressQueued);

private:
    struct Watcher;
    // Waits (at most kCatchUpLimitMs) until the watcher has read every event
    // the X server sent before now.
    void CatchUp();

    KeyStrokeRecord record_;
    std::unique_ptr<Watcher> watcher_;
    unsigned long window_ = 0;
};

}  // namespace platform
