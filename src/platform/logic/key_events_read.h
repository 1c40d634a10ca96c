#pragma once
// The key events SDL's X connection read, in the order it read them, and the
// one each SDL key event came from.
//
// SDL's key events carry neither the X server's time nor any sign of the X
// events SDL read and handed on as nothing: a release followed within 2 ms
// by a press of the same key (which SDL takes for the key's own repeat and
// drops, both), a press its input method took, a press or release of a
// symbol its key state has so already. SDL handles X's events strictly in
// the order its connection read them, so an SDL key event came from the
// first event read of its kind and key code that is not yet accounted for
// (but a release SDL's own rule drops as a repeat: the next event read, of
// any kind, is a press of its code less than 2 ms later), and every event
// read before that one was passed over.
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace platform {

struct XKeyEvent {
    bool down = false;
    int code = 0;
    uint32_t serverMs = 0;
    // A press SDL dropped together with the release just before it, as the
    // key's repeat.
    bool repeatPair = false;
};

class KeyEventsRead {
public:
    // More events than this waiting: the oldest go (SDL reads its events at
    // every pass, so only a log no SDL event is ever matched to grows).
    static constexpr size_t kMaxEvents = 4096;

    // An event SDL's connection read (from the connection's reader): a key
    // event, or one of another kind.
    void Read(bool down, int code, uint32_t serverMs);
    void ReadOther();

    // An SDL key event of a hardware code (not 0): the X event it came from,
    // none when no such event was read (the log started late), and the
    // events passed over before it.
    struct Match {
        std::optional<uint32_t> serverMs;
        std::vector<XKeyEvent> passedOver;
    };
    Match Sdl(bool down, int code);

    // Once SDL has handled every event its connection read (after its pump):
    // those left were passed over.
    std::vector<XKeyEvent> PassedOver();

private:
    // The events taken out of the log, as passed over: a press right after
    // a release of its code within SDL's 2 ms is marked as SDL's repeat pair.
    std::vector<XKeyEvent> Take(size_t n);

    struct Entry {
        bool key = false;
        XKeyEvent event;
    };
    // SDL's rule: the release at `i` and the press after it are the key's
    // repeat.
    bool RepeatPairAt(size_t i) const;

    std::deque<Entry> read_;
};

}  // namespace platform
