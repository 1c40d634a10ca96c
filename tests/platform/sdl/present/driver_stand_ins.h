#pragma once
// Stand-ins in this test program for SDL's swap, the driver's glFinish, the
// driver's count of refreshes (GLX_OML_sync_control) and the sleep after a
// present, with the settings the tests give them (kept apart: Xlib's macros
// clash with the names of the window interface).
#include <cstdint>
#include <vector>

namespace presenttest {

// The driver as the stand-ins show it: whether it counts refreshes, whether
// its swap waits (the count advances once per swap, else not at all) and the
// rate it tells (0: none). The swap itself draws nothing.
struct Driver {
    bool counts = false;
    bool swapWaits = false;
    int refreshHz = 0;
};
void SetDriver(const Driver& driver);

// glFinish calls since the last reset.
int Finishes();
void ResetFinishes();

// The sleeps asked for on this thread between the two calls, in microseconds
// (slept all the same).
void StartRecordingSleeps();
std::vector<int64_t> StopRecordingSleeps();

}  // namespace presenttest
