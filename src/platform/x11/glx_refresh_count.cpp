/*
 * Finds which GLX refresh counter the driver of the current context offers, and reads it. LookUp
 * needs the context current: it records display and drawable, checks the extension string and
 * fetches function pointers by name. Refreshes then calls whichever pointer was found.
 */
#include "platform/x11/glx_refresh_count.h"

#include <GL/glx.h>

#include <cstring>

namespace platform {

namespace {

// Whether the space-separated list names the extension (whole names only).
bool Lists(const char* extensions, const char* name) {
    if (!extensions) return false;
    const size_t length = std::strlen(name);
    // A strstr hit counts only when it is bounded by spaces or the list's ends, so a name that is
    // a prefix of a longer one does not match; the search resumes past the hit.
    for (const char* p = extensions; (p = std::strstr(p, name)) != nullptr; p += length) {
        const bool starts = p == extensions || p[-1] == ' ';
        const bool ends = p[length] == ' ' || p[length] == '\0';
        if (starts && ends) return true;
    }
    return false;
}

using OmlSyncValues = Bool (*)(Display*, GLXDrawable, int64_t* ust, int64_t* msc, int64_t* sbc);
using OmlMscRate = Bool (*)(Display*, GLXDrawable, int32_t* numerator, int32_t* denominator);
using SgiVideoSync = int (*)(unsigned int* count);

void (*Lookup(const char* name))() {
    return glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name));
}

}  // namespace

void GlxRefreshCount::LookUp() {
    // Cleared first, so a failed look-up leaves Counts() false and RefreshHz() 0, not the previous
    // window's values.
    oml_ = nullptr;
    sgi_ = nullptr;
    refreshHz_ = 0;
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    display_ = display;
    drawable_ = drawable;
    if (!display || drawable == None) return;
    // The extensions the driver offers for this display: what both the
    // client library and the server support, and the driver's own.
    const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
    if (Lists(extensions, "GLX_OML_sync_control")) {
        oml_ = Lookup("glXGetSyncValuesOML");
        const auto rate = reinterpret_cast<OmlMscRate>(Lookup("glXGetMscRateOML"));
        int32_t numerator = 0, denominator = 0;
        if (rate && rate(display, drawable, &numerator, &denominator) && numerator > 0 &&
            denominator > 0)
            refreshHz_ = static_cast<int>((numerator + denominator / 2) / denominator);
    }
    // SGI is looked up only when OML gave no function, so at most one pointer is set.
    if (!oml_ && Lists(extensions, "GLX_SGI_video_sync"))
        sgi_ = Lookup("glXGetVideoSyncSGI");
}

std::optional<int64_t> GlxRefreshCount::Refreshes() const {
    if (oml_) {
        int64_t ust = 0, msc = 0, sbc = 0;
        const auto values = reinterpret_cast<OmlSyncValues>(oml_);
        if (!values(static_cast<Display*>(display_), drawable_, &ust, &msc, &sbc)) return std::nullopt;
        return msc;
    }
    if (sgi_) {
        unsigned int count = 0;
        // A nonzero result from the SGI call means no reading.
        if (reinterpret_cast<SgiVideoSync>(sgi_)(&count) != 0) return std::nullopt;
        return count;
    }
    return std::nullopt;
}

}  // namespace platform
