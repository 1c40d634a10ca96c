#include "engine/input_state.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

namespace VUZ {
namespace {

// A down message: an up or just-released button counts as a fresh press, so
// a second click within one pass is not lost. An up message for a press of
// this same pass keeps the press readable and holds the release back to the
// next ageing.
void ButtonEvent(int& counter, bool& upNext, bool down) {
    if (down) {
        if (upNext) upNext = false;  // down, up, down in one pass: still this pass's press
        else if (counter <= 0) counter = 1;
        else counter += 1;
    } else if (counter == 1) {
        upNext = true;
    } else if (counter > 0) {
        counter = -1;
    }
}

void AgeButton(int& counter, bool& upNext) {
    if (upNext) {
        upNext = false;
        counter = -1;
        return;
    }
    if (counter > 127) counter = 2;
    if (counter != 0) counter += 1;
}

}  // namespace

ST_INPUT::ST_INPUT() {
    mouse.pos = JST::iPOINT(0, 0);
    mouse.prev = JST::iPOINT(0, 0);
    mouse.move = JST::iPOINT(0, 0);
    std::memset(keys, 0, sizeof keys);
    std::memset(text, 0, sizeof text);
    std::memset(keyUpNext, 0, sizeof keyUpNext);
    std::memset(keyUpLate, 0, sizeof keyUpLate);
}

void ST_INPUT::EventMouseMove(int x, int y) { Offer({InputEvent::Kind::Move, x, y, false, {}}); }
void ST_INPUT::EventMouseLkm(bool down) { Offer({InputEvent::Kind::Button, 0, 0, down, {}}); }
void ST_INPUT::EventMouseRkm(bool down) { Offer({InputEvent::Kind::Button, 1, 0, down, {}}); }
void ST_INPUT::EventMouseMkm(bool down) { Offer({InputEvent::Kind::Button, 2, 0, down, {}}); }
void ST_INPUT::EventMouseDblClick() { Offer({InputEvent::Kind::DoubleClick, 0, 0, false, {}}); }
void ST_INPUT::EventMouseLeave() { Offer({InputEvent::Kind::Leave, 0, 0, false, {}}); }
void ST_INPUT::EventMouseEnter() { Offer({InputEvent::Kind::Enter, 0, 0, false, {}}); }

void ST_INPUT::EventKeyDown(int vk, const wchar_t* typed) {
    InputEvent e{InputEvent::Kind::KeyDown, vk, 0, true, {}};
    // System keys type nothing; a key's text ends at a control character.
    if (typed && !IsSystemKeyCode(vk)) {
        for (int i = 0; typed[i] >= 0x20 && typed[i] != 0x7F; ++i) e.text += typed[i];
    }
    Offer(std::move(e));
}

void ST_INPUT::EventKeyUp(int vk) { Offer({InputEvent::Kind::KeyUp, vk, 0, false, {}}); }

void ST_INPUT::Offer(InputEvent e) {
    if (waiting.empty() && Take(e)) return;
    waiting.push_back(std::move(e));
}

bool ST_INPUT::Take(InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::KeyDown:
        case K::Text: {
            if (e.text.empty()) {
                if (IsModifierKey(e.a)) {
                    TakeKeyDown(e.a);
                    return true;
                }
                if (text[0] != 0) return false;  // after the letters of this pass
                if (PressWouldHideThisPasssReading(e.a)) return false;  // in the next pass
                TakeKeyDown(e.a);
                pressedThisPass = true;
                return true;
            }
            if (pressedThisPass) return false;  // after a press of this pass
            int n = 0;
            while (text[n] != 0) ++n;
            const int room = kTextUnits - 1 - n;
            int take = static_cast<int>(e.text.size());
            if (take > room) {
                // Only a pass that holds no text yet takes a part of a key's
                // text (a key never types more than a pass holds); the rest
                // comes first in the next pass. A surrogate pair stays whole.
                if (n > 0) return false;
                take = room;
                if (e.text[take - 1] >= 0xD800 && e.text[take - 1] <= 0xDBFF) --take;
            }
            if (e.kind == K::KeyDown) TakeKeyDown(e.a);
            else keyEvent = true;
            for (int i = 0; i < take; ++i) text[n + i] = e.text[i];
            text[n + take] = 0;
            if (take < static_cast<int>(e.text.size()))
                waiting.push_front({K::Text, e.a, 0, true, e.text.substr(static_cast<size_t>(take))});
            return true;
        }
        case K::KeyUp:
            TakeKeyUp(e.a);
            return true;
        case K::Move:
            mouse.prev = mouse.pos;
            mouse.pos = JST::iPOINT(e.a, e.b);
            mouse.move = JST::iPOINT(e.a - mouse.prev.x, e.b - mouse.prev.y);
            return true;
        case K::Button: {
            if (e.down && text[0] != 0) return false;  // after the letters of this pass
            int* counters[] = {&lkm, &rkm, &mkm};
            bool* upNexts[] = {&lkmUpNext, &rkmUpNext, &mkmUpNext};
            ButtonEvent(*counters[e.a], *upNexts[e.a], e.down);
            if (e.down) pressedThisPass = true;
            return true;
        }
        case K::DoubleClick:
            dblClick = true;
            return true;
        case K::Leave:
            outside = true;
            return true;
        case K::Enter:
            outside = false;
            return true;
    }
    return true;
}

bool ST_INPUT::PressWouldHideThisPasssReading(int vk) const {
    if (vk < 0 || vk >= 256 || vk == kCapsLock) return false;
    // 1: pressed in this pass (a repeat or a second press would read 2);
    // -1 of a release taken in this pass (a press would read 2 again).
    return keys[vk] == 1 || (keys[vk] == -1 && !keyUpLate[vk]);
}

void ST_INPUT::TakeKeyDown(int vk) {
    lastKey = vk;
    if (vk >= 0 && vk < 256 && vk != kCapsLock) {
        if (keyUpNext[vk]) {
            // Pressed, released and pressed again within this pass: still
            // this pass's press, and now held.
            keyUpNext[vk] = false;
        } else if (keyUpLate[vk]) {
            keyUpLate[vk] = false;
            keys[vk] = 1;
        } else {
            const uint8_t b = static_cast<uint8_t>(keys[vk]);
            keys[vk] = static_cast<int8_t>(b <= 120 ? b + 1 : 2);
        }
    }
    fIsSystemKey(vk);  // traced as the pass takes it in
    keyEvent = true;
}

void ST_INPUT::TakeKeyUp(int vk) {
    if (vk < 0 || vk >= 256 || vk == kCapsLock) return;
    // The release of a key that is not down (its press went elsewhere, or was
    // dropped as an Alt combination) is no release.
    if (keys[vk] <= 0) return;
    if (keys[vk] == 1) keyUpNext[vk] = true;  // pressed in this pass: released in the next
    else keys[vk] = -1;
}

bool ST_INPUT::IsSystemKeyCode(int vk) {
    return vk == 8 || vk == 13 || vk == 16 || vk == 17 || vk == 20 || vk == 27 || (vk >= 35 && vk <= 40) ||
           vk == 45 || vk == 46;
}

bool ST_INPUT::IsModifierKey(int vk) {
    return vk == 16 || vk == 17 || vk == 18 || vk == kCapsLock || vk == 91 || vk == 92 || vk == 144 ||
           vk == 145;
}

bool ST_INPUT::fIsSystemKey(int vk) {
    const bool system = IsSystemKeyCode(vk);
    if (system) std::printf("isSystemKey: %d\n", vk);
    return system;
}

int ST_INPUT::Update(int) {
    lock = false;
    AgeButton(lkm, lkmUpNext);
    AgeButton(mkm, mkmUpNext);
    AgeButton(rkm, rkmUpNext);
    for (int vk = 0; vk < 256; ++vk) {
        keyUpLate[vk] = keyUpNext[vk];
        if (keyUpNext[vk]) {
            keyUpNext[vk] = false;
            keys[vk] = -1;
            continue;
        }
        if (vk == kCapsLock || keys[vk] == 0) continue;
        const uint8_t next = static_cast<uint8_t>(static_cast<uint8_t>(keys[vk]) + 1);
        keys[vk] = static_cast<int8_t>((next & 0x80) ? 2 : next);
    }
    lastKey = 0;
    text[0] = 0;
    keyEvent = false;
    dblClick = false;
    pressedThisPass = false;
    mouse.move = JST::iPOINT(0, 0);
    // What waits comes in now, in order, as far as the next pass takes it.
    while (!waiting.empty()) {
        InputEvent e = std::move(waiting.front());
        waiting.pop_front();
        if (!Take(e)) {
            waiting.push_front(std::move(e));
            break;
        }
    }
    return 1;
}

void ST_INPUT::GetMousePos(int* x, int* y) const {
    if (x) *x = mouse.pos.x;
    if (y) *y = mouse.pos.y;
}

void ST_INPUT::GetMousePos(float* x, float* y) const {
    if (x) *x = static_cast<float>(mouse.pos.x);
    if (y) *y = static_cast<float>(mouse.pos.y);
}

void ST_INPUT::GetMouseOffset(int* x, int* y) const {
    if (x) *x = mouse.move.x;
    if (y) *y = mouse.move.y;
}

bool ST_INPUT::IsMouseInFrame(int left, int top, int width, int height) const {
    if (!IsMouseInWindow()) return false;
    const long long x = mouse.pos.x, y = mouse.pos.y;
    return left < x && x < static_cast<long long>(left) + width && top < y &&
           y < static_cast<long long>(top) + height;
}

bool ST_INPUT::IsMouseNear(float x, float y, float r) const {
    if (lock || !IsMouseInWindow()) return false;
    const double dx = static_cast<double>(mouse.pos.x) - x;
    const double dy = static_cast<double>(mouse.pos.y) - y;
    const float d = static_cast<float>(std::sqrt(dx * dx + dy * dy));
    return d < r;
}

void ST_INPUT::DropMouse() {
    lkm = 0;
    rkm = 0;
    mkm = 0;
    lkmUpNext = rkmUpNext = mkmUpNext = false;
}

}  // namespace VUZ
