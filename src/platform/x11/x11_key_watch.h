#pragma once
// A watcher of the game window's key events on an X connection of its own,
// in a thread of its own: it reads each press as soon as the X server sends
// it, while the key code still has the symbol it was pressed with, and notes
// it in a KeyStrokeRecord (which says why SDL may read another one). Kept
// apart from the SDL window: Xlib's macros clash with the names of our own
// window interface.
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/logic/key_stroke_record.h"

namespace platform {

class XKeyWatch {
public:
    // The longest the game waits for the watcher to read what the X server
    // has sent it, when an SDL key event finds no press of its code and time
    // noted. Once a wait has run out, the game waits no more until the
    // watcher has caught up.
    static constexpr unsigned kCatchUpLimitMs = 500;

    XKeyWatch();
    ~XKeyWatch();
    XKeyWatch(const XKeyWatch&) = delete;
    XKeyWatch& operator=(const XKeyWatch&) = delete;

    // Call after every mode set: watches the window the game has (SDL keeps
    // its window and only resizes it; a watcher already on it goes on).
    // Without a watcher (no X, no connection, no thread) key events go on as
    // SDL reads them.
    void Follow();
    // Ends the watcher and waits for its thread: before the video is shut
    // down.
    void Stop();

    // An SDL key-down of a hardware code (not 0) from the X event at
    // serverMs, with SDL's symbol and character: put right where the code
    // was mapped anew before SDL read it.
    void Press(int code, uint32_t serverMs, int* sym, unsigned* typed);
    // A press SDL read and handed on as nothing (see
    // KeyStrokeRecord::SdlPassedOver): the press the game takes in its place.
    std::optional<KeyStrokeRecord::Typed> PassedOver(int code, uint32_t serverMs, bool repeatPair);
    // SDL's key events have come to this server time.
    void Reached(uint32_t serverMs);

private:
    struct Watcher;
    // Waits (at most kCatchUpLimitMs) until the watcher has read every event
    // the X server sent before now; not at all while an earlier wait has
    // not been answered.
    void CatchUp();

    KeyStrokeRecord record_;
    std::unique_ptr<Watcher> watcher_;
    unsigned long window_ = 0;
};

}  // namespace platform
