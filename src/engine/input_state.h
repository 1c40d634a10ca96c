#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "engine/points.h"

namespace VUZ {

// Keyboard and mouse state that every screen object polls. The window feeds it
// events (mouse positions already in design coordinates); the game object ages
// it once per update pass, after the update callback.
//
// Button counters: 0 up, 1 pressed since the last ageing, 2..128 held, -1
// released since the last ageing. Key bytes: 0 up, 1 pressed, 2..127 held,
// -1 released. Key codes are Windows virtual-key codes.
//
// A press and its release within one pass (a quick click or tap on a slow
// frame) read as pressed in that pass and as released in the next, so every
// reader sees the press.
//
// A pass holds at most five characters of typed text. What comes in a pass
// is taken in the order it came until that is full; the letter that does not
// fit, and every event after it, wait for the next passes, in order, so no
// letter is lost and none is overtaken by a key or click that came after it.
// Nor does a pass hold text together with a press that came before or after
// it (a key that types nothing other than Shift, Ctrl, Alt or a lock key, or
// a mouse button): whichever came second waits for the next pass, so that
// Backspace, Enter or a click act before or after the letters as they were
// given, whichever way a reader reads a pass.
//
// A key that types nothing reads 1 in the pass it went down in and -1 in the
// pass it went up in. A key-down that would hide either reading (the key
// pressed again, or repeated by the window, in the pass it went down in; or
// pressed again in the pass its release was taken in) waits for the next
// pass, with every event after it, so every press and release is read. Later
// repeats of a held key count on as before. A key that types text is seen by
// what it typed: its presses share a pass as the text allows.
class ST_INPUT {
public:
    struct INP_MOUSE {
        JST::iPOINT pos;
        JST::iPOINT prev;
        JST::iPOINT move;
    };

    static constexpr int kCapsLock = 20;
    static constexpr int kTextUnits = 6;  // five characters and a NUL

    ST_INPUT();

    // Event side.
    void EventMouseMove(int x, int y);
    void EventMouseLkm(bool down);
    void EventMouseRkm(bool down);
    void EventMouseMkm(bool down);
    void EventMouseDblClick();
    // The pointer left the window, or came back into it. While it is outside
    // with no button held nothing is under it: IsMouseInFrame and IsMouseNear
    // answer false. A drag that goes on outside is the window's still (the
    // pointer is grabbed and its position kept at the window's edge), so a
    // piece dragged past the edge is put down where it was last seen, as
    // before; once the button is up, nothing is under the pointer.
    void EventMouseLeave();
    void EventMouseEnter();
    // vk: virtual-key code; text: what the key typed with the current
    // modifiers (the window's translation), NUL-terminated, or null / empty
    // when it typed nothing. Control characters are dropped.
    void EventKeyDown(int vk, const wchar_t* text = nullptr);
    void EventKeyUp(int vk);
    bool fIsSystemKey(int vk);

    // Ageing, once per update pass, then what waits is taken in for the next
    // pass. Returns 1.
    int Update(int);
    // Events that wait for later passes.
    size_t Waiting() const { return waiting.size(); }

    // Reader side.
    int Lkm() const { return lkm; }
    int Rkm() const { return rkm; }
    int8_t Key(int vk) const { return (vk >= 0 && vk < 256) ? keys[vk] : 0; }
    bool Event() const { return keyEvent; }
    // The text typed in this pass, or null when no key went down in it.
    const wchar_t* GetLastSumbol() const { return keyEvent ? text : nullptr; }
    int GetMouseX() const { return mouse.pos.x; }
    int GetMouseY() const { return mouse.pos.y; }
    void GetMousePos(int* x, int* y) const;
    void GetMousePos(float* x, float* y) const;
    void GetMouseOffset(int* x, int* y) const;
    bool IsMouseInFrame(int left, int top, int width, int height) const;
    bool IsMouseNear(float x, float y, float r) const;
    bool IsMouseInWindow() const { return !outside || lkm != 0 || rkm != 0 || mkm != 0; }
    void DropMouse();
    void UnLock() { lock = false; }

    // Fields, in the engine's order. Readers use the accessors above.
    INP_MOUSE mouse;
    int lkm = 0;
    int rkm = 0;
    int mkm = 0;
    bool lock = false;
    bool dblClick = false;
    int8_t keys[256];
    wchar_t text[kTextUnits];
    int lastKey = 0;
    bool keyEvent = false;

    // Releases held back to the next ageing: the button or key went down and
    // up again within the current pass.
    bool lkmUpNext = false;
    bool rkmUpNext = false;
    bool mkmUpNext = false;
    bool keyUpNext[256];
    // The key's -1 of this pass is such a held-back release: the key has been
    // up since the last ageing, so a down now is a fresh press.
    bool keyUpLate[256];
    // The pointer is outside the window.
    bool outside = false;
    // A press that is not typed text was taken in this pass.
    bool pressedThisPass = false;

private:
    // An input event kept for a later pass.
    struct InputEvent {
        enum class Kind : uint8_t { KeyDown, Text, KeyUp, Move, Button, DoubleClick, Leave, Enter };
        Kind kind = Kind::KeyDown;
        int a = 0;  // key code, button (0 left, 1 right, 2 middle) or x
        int b = 0;  // y
        bool down = false;
        std::wstring text;  // KeyDown: what the key typed; Text: the rest of it
    };
    // Takes the event in now, or keeps it behind those that wait.
    void Offer(InputEvent e);
    // Takes the event into this pass; false when it has to wait.
    bool Take(InputEvent& e);
    // A key-down of vk now would hide what this pass reads of the key.
    bool PressWouldHideThisPasssReading(int vk) const;
    void TakeKeyDown(int vk);
    void TakeKeyUp(int vk);
    // The keys fIsSystemKey names, without its trace.
    static bool IsSystemKeyCode(int vk);
    // Shift, Ctrl, Alt, the Windows keys and the lock keys: their order
    // against typed text does not matter, as the text carries what they did.
    static bool IsModifierKey(int vk);

    std::deque<InputEvent> waiting;
};

}  // namespace VUZ
