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
// Strokes are matched by key code and the X server's time of the press,
// which the game has for each SDL key event from the events SDL's own
// connection read (KeyEventsRead): never by their order alone, which the
// presses SDL drops and the ones the watcher reads late would upset. The
// game tells how far SDL's events have come; a stroke before that is
// forgotten, whenever the watcher reads it: a letter is handed on where
// SDL's events have it, or not at all.
#include <cstdint>
#include <deque>
#include <optional>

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
    // does not hand on for a long time). A stroke gone only leaves SDL's
    // reading of its press as it is.
    static constexpr size_t kMaxStrokes = 4096;

    // The watcher's side, in the X server's order (serverMs: the event's
    // time). keysym: the code's first keysym then; typed: the character the
    // press typed (0 for none). A press again without a release is the key's
    // own repeat, and no stroke.
    void Pressed(int code, uint32_t serverMs, unsigned long keysym, unsigned typed);
    // A press read once the code had been mapped anew: what it typed is
    // unknown, and SDL's reading of it (later still) is the later mapping's.
    void PressedUnknown(int code, uint32_t serverMs);
    void Released(int code, uint32_t serverMs);

    // The game's side, in SDL's order, each event with the time of the X
    // event it came from.
    // True when the press of the code at that time is noted.
    bool HasPress(int code, uint32_t serverMs);
    // A key-down SDL read for the code, with the symbol and character SDL
    // gave it: where they are not those of the noted press (the code was
    // mapped anew before SDL read it), they become the press's; a press
    // whose letter is unknown types nothing rather than another's.
    void SdlPress(int code, uint32_t serverMs, int* sym, unsigned* typed);
    // A press SDL read and handed on as nothing. keysymNow: the code's first
    // keysym as SDL's connection has it now; repeatPair: SDL took it for the
    // key's repeat. The press the game is handed in its place: the noted
    // press, when it typed text and SDL dropped it as a repeat or because
    // the code was mapped anew; none for one its input method took on
    // purpose (a letter of a compose sequence) or one not noted.
    struct Typed {
        int sym = 0;
        unsigned typed = 0;
    };
    std::optional<Typed> SdlPassedOver(int code, uint32_t serverMs, unsigned long keysymNow,
                                       bool repeatPair);
    // SDL's events have come to this time: strokes ended before it are done,
    // and presses before it the watcher reads from now on are not noted.
    void SdlReached(uint32_t serverMs);

    // X repeats a held key as a release and a press at once (an X server
    // without detectable auto-repeat): a repeat pair SDL drops is the key's
    // repeat, not a stroke of a tool's.
    void XRepeatsWithReleases(bool yes);

private:
    struct Stroke {
        int code = 0;
        uint32_t pressMs = 0;
        unsigned long keysym = 0;
        unsigned typed = 0;
        bool open = true;        // no release seen yet
        uint32_t releaseMs = 0;  // the release's server time, once seen
        bool taken = false;      // an SDL event has been matched to its press
        bool unknown = false;    // read once the code had been mapped anew
    };
    // The stroke of the code pressed at that time that no SDL event has been
    // matched to yet.
    Stroke* Untaken(int code, uint32_t serverMs);

    CriticalSection lock_;
    std::deque<Stroke> strokes_;
    std::optional<uint32_t> reached_;
    bool repeatsWithReleases_ = false;
};

}  // namespace platform
