/*
 * Reads the calling thread's current GLX context and drawable together.
 */
#include "platform/x11/glx_current_context.h"

#include <GL/glx.h>

namespace platform {

GlxCurrentContext CurrentGlxContext() {
    return {glXGetCurrentContext(), glXGetCurrentDrawable()};
}

}  // namespace platform
