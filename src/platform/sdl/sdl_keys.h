#pragma once

#include "platform/window.h"

namespace platform {

// The Windows virtual-key code for an SDL 1.2 key symbol; for a symbol that
// has none (keys of non-Latin layouts) the X11 hardware key code of the letter
// and digit keys decides, so Ctrl+Q still reads 81. 0 when the key has no code.
int VirtualKeyFromSdl(int sym, int hardwareCode);

// The code of a key that has no virtual-key code of its own but types a
// character (the desktop's code for injected characters).
constexpr int kTypedCharacterKey = 231;

// The code a key event is delivered with: its virtual-key code, else
// kTypedCharacterKey for a key-down that types text (typed: the character the
// key produced, 0 for none) and for any release of a key with a hardware
// code; 0 (not delivered) otherwise.
int DeliveredKey(int sym, int hardwareCode, bool down, unsigned typed);

// True for a typed character that is text (not a control character).
inline bool IsTypedText(unsigned ch) { return ch >= 0x20 && ch != 0x7F; }

// The window message for an SDL key event (down or up; altHeld: an Alt key
// was held; typed: the character it produced). False when it is not
// delivered: a key-down with Alt held (Alt combinations were system keys),
// Alt itself, and keys without a code. Every other key-up is delivered, also
// with Alt held, so that no key stays down in the game.
bool KeyEventFromSdl(bool down, int sym, int hardwareCode, bool altHeld, unsigned typed,
                     WindowEvent& out);

}  // namespace platform
