#pragma once

namespace platform {

// The Windows virtual-key code for an SDL 1.2 key symbol; for a symbol that
// has none (keys of non-Latin layouts) the X11 hardware key code of the letter
// and digit keys decides, so Ctrl+Q still reads 81. 0 when the key has no code.
int VirtualKeyFromSdl(int sym, int hardwareCode);

// True for a typed character that is text (not a control character).
inline bool IsTypedText(unsigned ch) { return ch >= 0x20 && ch != 0x7F; }

}  // namespace platform
