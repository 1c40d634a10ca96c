#pragma once
#include <cstdint>

namespace platform {

// How the desktop repeats a held key: the first repeat `delayMs` after the
// press, the next ones `intervalMs` apart, each timed from the press.
struct KeyRepeat {
    uint32_t delayMs = 0;
    uint32_t intervalMs = 0;
};

}  // namespace platform
