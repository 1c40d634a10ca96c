#pragma once
#include <cstdint>
#include <optional>

// The display's refresh count as the OpenGL driver tells it for the window
// the game draws in: GLX_OML_sync_control's media stream counter (and the
// rate it counts at), else GLX_SGI_video_sync's counter. Drivers that have
// neither count no refreshes (a virtual frame buffer, the software driver
// that draws into a plain X window): nothing there waits for a display.
// Kept apart from the window: Xlib's macros clash with the names of our own
// window interface.
namespace platform {

class GlxRefreshCount {
public:
    // Looks the driver up for the current OpenGL context and the window it
    // draws in (after each mode set: the window may be new).
    void LookUp();

    // Whether the driver counts refreshes.
    bool Counts() const { return oml_ != nullptr || sgi_ != nullptr; }
    // The rate the driver counts at, whole Hz rounded; 0 when it does not say.
    int RefreshHz() const { return refreshHz_; }
    // The refreshes counted so far; none where the driver does not count or
    // the reading failed.
    std::optional<int64_t> Refreshes() const;

private:
    using Function = void (*)();  // the driver's, of the type its name tells
    Function oml_ = nullptr;  // glXGetSyncValuesOML
    Function sgi_ = nullptr;  // glXGetVideoSyncSGI
    void* display_ = nullptr;  // the X connection the context draws on
    unsigned long drawable_ = 0;
    int refreshHz_ = 0;
};

}  // namespace platform
