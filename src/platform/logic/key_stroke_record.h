#pragma once
// The key presses the X server sent the game's window, each as its key code
// read at once, and the SDL key events matched to them.
//
// An auto-type tool or an on-screen keyboard types a character the layout
// lacks by mapping it to a spare key code, pressing and releasing that code,
// and unmapping it (or mapping it to the next character). SDL reads the key
// code's symbol only when it next pumps its events, and by then Xlib has
// already taken in the later mapping: the press comes with the next
// character, or none at all (with an input method SDL then drops it), and
// the release without a symbol. A watcher on a connection of its own reads
// each press as it comes and notes it here; the game's side puts the noted
// symbol and character back where SDL's differ from it.
//
// Matching goes by order per key code: SDL passes every X event of a code on
// in the server's order, and takes a release followed at once (within 2 ms)
// by a press of the same code for the key's own repeat and drops both; the
// watcher takes such a pair as one stroke too. Where the code was mapped
// anew between the two (an X server that handles a busy tool's requests in
// one go gives them one time), the press is another letter: SDL still drops
// both, and that letter is handed on with the release that ends it.
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/threading.h"

namespace platform {

// SDL 1.2's key symbol for an X keysym (the first one of a key code), where
// it follows from the keysym alone: false for the keysyms SDL looks up in
// its own tables (function, editing and modifier keys), whose symbol is not
// compared.
bool SdlSymbolOfKeysym(unsigned long keysym, int* sym);

// The character an X keysym types (UTF-16 as SDL gives it: a character
// beyond it, and any keysym of the older national sets but Latin-1, gives
// 0). Auto-type tools map Latin-1 keysyms and Unicode ones (0x1000000 plus
// the character).
unsigned CharacterOfKeysym(unsigned long keysym);

class KeyStrokeRecord {
public:
    // Strokes kept at most: the oldest go first (a watcher whose events SDL
    // never passes on, as when the window has just been made anew).
    static constexpr size_t kMaxStrokes = 64;

    // The watcher's side, in the X server's order (serverMs: the event's
    // time). keysym: the code's first keysym then; typed: the character the
    // press typed (0 for none).
    void Pressed(int code, uint32_t serverMs, unsigned long keysym, unsigned typed);
    void Released(int code, uint32_t serverMs);

    // The game's side, in SDL's order.
    // True when a press of the code is noted that no SDL key-down has been
    // matched to yet.
    bool HasPressFor(int code);
    // True when any stroke of the code is noted.
    bool HasStrokeFor(int code);
    // A key-down SDL read for the code, with the symbol and character SDL
    // gave it: where they are not those of the noted press (the code was
    // mapped anew before SDL read it), they become the press's.
    void SdlPress(int code, int* sym, unsigned* typed);
    // A key-up SDL read for the code with symbol sym; keysymNow: the code's
    // first keysym as SDL's connection has it now. The presses the game is
    // handed before the release, in order: the press the release ends when
    // SDL never passed it on, it typed text and the code has been mapped
    // anew since; and the letters SDL dropped as the key's repeat (unless
    // pressQueued: SDL has a press of the code waiting, so it took no pair
    // for a repeat).
    struct Typed {
        int sym = 0;
        unsigned typed = 0;
    };
    std::vector<Typed> SdlRelease(int code, int sym, unsigned long keysymNow, bool pressQueued);

private:
    struct Stroke {
        int code = 0;
        unsigned long keysym = 0;
        unsigned typed = 0;
        bool open = true;            // no release seen yet
        uint32_t releaseMs = 0;      // the release's server time, once seen
        bool matched = false;        // an SDL key-down has been matched to it
        bool dropped = false;        // SDL takes its press for the last one's repeat
    };
    Stroke* Oldest(int code, bool unmatchedOnly);

    CriticalSection lock_;
    std::deque<Stroke> strokes_;
    // The last key event the watcher saw was this code's release (at
    // lastReleaseMs): a press of the same code right after it may be the
    // key's repeat.
    int lastReleasedCode_ = 0;
    uint32_t lastReleaseMs_ = 0;
};

}  // namespace platform
