#include "engine/input_state.h"

#include <cmath>
#include <cstdio>
#include <cstring>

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

void ST_INPUT::EventMouseMove(int x, int y) {
    mouse.prev = mouse.pos;
    mouse.pos = JST::iPOINT(x, y);
    mouse.move = JST::iPOINT(x - mouse.prev.x, y - mouse.prev.y);
}

void ST_INPUT::EventMouseLkm(bool down) { ButtonEvent(lkm, lkmUpNext, down); }
void ST_INPUT::EventMouseRkm(bool down) { ButtonEvent(rkm, rkmUpNext, down); }
void ST_INPUT::EventMouseMkm(bool down) { ButtonEvent(mkm, mkmUpNext, down); }

void ST_INPUT::EventMouseDblClick() { dblClick = true; }

void ST_INPUT::EventKeyDown(int vk, const wchar_t* typed) {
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
    if (!fIsSystemKey(vk)) {
        // Several keys can go down within one slow pass: what each types is
        // added to what the pass holds already, so no letter is lost.
        int n = 0;
        while (n < kTextUnits - 1 && text[n] != 0) ++n;
        for (int i = 0; typed && n < kTextUnits - 1 && typed[i] != 0; ++i, ++n) {
            const wchar_t c = typed[i];
            if (c < 0x20 || c == 0x7F) break;
            text[n] = c;
        }
        text[n] = 0;
    }
    keyEvent = true;
}

void ST_INPUT::EventKeyUp(int vk) {
    if (vk < 0 || vk >= 256 || vk == kCapsLock) return;
    // The release of a key that is not down (its press went elsewhere, or was
    // dropped as an Alt combination) is no release.
    if (keys[vk] <= 0) return;
    if (keys[vk] == 1) keyUpNext[vk] = true;  // pressed in this pass: released in the next
    else keys[vk] = -1;
}

bool ST_INPUT::fIsSystemKey(int vk) {
    const bool system = vk == 8 || vk == 13 || vk == 16 || vk == 17 || vk == 20 || vk == 27 ||
                        (vk >= 35 && vk <= 40) || vk == 45 || vk == 46;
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
    mouse.move = JST::iPOINT(0, 0);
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
