#pragma once
#include <cstdint>

namespace platform {

// Milliseconds of a monotonic clock as an unsigned 32-bit value; it wraps
// around after about 49.7 days, and callers take differences modulo 2^32.
uint32_t NowMs();

// Blocks the calling thread for about the given number of milliseconds.
void SleepMs(uint32_t ms);

}  // namespace platform
