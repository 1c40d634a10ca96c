#pragma once
#include <cstdint>

namespace platform {

// Milliseconds of a monotonic clock as an unsigned 32-bit value; it wraps
// around after about 49.7 days, and callers take differences modulo 2^32.
uint32_t NowMs();

// Blocks the calling thread for about the given number of milliseconds.
void SleepMs(uint32_t ms);

// Blocks the calling thread until NowMs() reads dueMs, and no longer: it
// wakes at the start of that millisecond. Returns at once when dueMs is not
// ahead (the difference taken modulo 2^32, as a signed value).
void SleepUntilMs(uint32_t dueMs);

// Where the functions above take their time from. Tests put a fake one in
// (FakeClock); by default, and after SetClockSource(nullptr), the real one.
class ClockSource {
public:
    virtual ~ClockSource() = default;
    virtual uint32_t NowMs() = 0;
    virtual void SleepMs(uint32_t ms) = 0;
    virtual void SleepUntilMs(uint32_t dueMs) = 0;
};
void SetClockSource(ClockSource* source);

}  // namespace platform
