#pragma once

// The OpenGL context current on this thread and the X drawable it draws in,
// as GLX tells them (kept apart: Xlib's macros clash with the names of our
// own window interface).
namespace platform {

// Both together name a context: one made anew may lie at the address of
// the one it replaced, but SDL makes a context only with a new window.
struct GlxCurrentContext {
    const void* context = nullptr;
    unsigned long drawable = 0;
    bool operator==(const GlxCurrentContext&) const = default;
};

GlxCurrentContext CurrentGlxContext();

}  // namespace platform
