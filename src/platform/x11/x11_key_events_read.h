#pragma once
// The key events SDL's X connection reads, logged as Xlib reads them off the
// connection (before SDL handles them), into a KeyEventsRead. Kept apart
// from the SDL window: Xlib's macros clash with the names of our own window
// interface.
#include "platform/logic/key_events_read.h"

namespace platform {

// Starts logging into `log` on SDL's connection (again after a new
// connection; nothing when it is the one logged already). False without
// SDL's video on X.
bool LogXKeyEventsRead(KeyEventsRead* log);
// Stops it: before SDL's video shuts down.
void StopLoggingXKeyEventsRead();

}  // namespace platform
