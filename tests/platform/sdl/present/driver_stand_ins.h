#pragma once
// Stand-ins in this test program for SDL's swap, the driver's glFinish, the
// driver's count of refreshes (GLX_OML_sync_control or GLX_SGI_video_sync)
// and the sleep after a present, with the settings the tests give them (kept
// apart: Xlib's macros clash with the names of the window interface).
#include <cstdint>
#include <vector>

namespace presenttest {

// The driver as the stand-ins show it: whether it counts refreshes, whether
// its swap waits (the count advances once per swap, else not at all), the
// rate it tells (refreshHz / rateDenominator; 0: none) and whether it counts
// with GLX_SGI_video_sync (which tells no rate) instead of
// GLX_OML_sync_control. The swap itself draws nothing. With machines, none
// of that: the machine's own driver and SDL's own swap are used.
struct Driver {
    bool counts = false;
    bool swapWaits = false;
    int refreshHz = 0;
    int rateDenominator = 1;
    bool sgi = false;
    bool machines = false;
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
