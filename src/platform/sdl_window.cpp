/*
 * MakeSdlWindow here makes no window: it always returns null.
 */
#include "platform/window.h"

namespace platform {

std::unique_ptr<Window> MakeSdlWindow() { return nullptr; }

}  // namespace platform
