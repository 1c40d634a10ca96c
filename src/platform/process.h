#pragma once
#include <string>
#include <vector>

namespace platform {

// Starts a program (looked up on PATH when it has no '/') with the given
// arguments, directly, never through a shell, and does not wait for it. It
// runs in a process group of its own, so the signals a terminal sends to the
// game's job do not reach it. True when it was started.
bool SpawnDetached(const std::string& program, const std::vector<std::string>& args);

// The machine's physical memory in MiB (0 when unknown).
long PhysicalMemoryMiB();
// Asks for a higher scheduling priority for the process; false when refused.
bool RaisePriority();

// A write past the process's file-size limit (ulimit -f) then fails with
// EFBIG like any failed write, instead of ending the process by SIGXFSZ.
// Programs started by SpawnDetached get the signal's default back.
void IgnoreFileSizeSignal();

// A write into a pipe whose reader has gone (a launcher's logger that
// stopped, `| head`) then fails with EPIPE like a write to a full device,
// instead of ending the process by SIGPIPE. Programs started by
// SpawnDetached get the signal's default back.
void IgnoreBrokenPipeSignal();

// The signals that ask the game to end: a hang-up (the terminal it was
// started from closed), an interrupt (Ctrl+C there) and a termination (a
// session or launcher ending it). The first of them no longer ends the
// process at once: it is noted, and TakeEndSignal tells it once, so the game
// can end in order as on its close button. Hang-ups after it change nothing:
// a closing terminal sends two (its shell's and the kernel's), a session's
// end sends one after its termination, and they are all that one request. An
// interrupt or a termination after it (Ctrl+C pressed again, kill after
// Ctrl+C) is a second request: it ends the process at once by that signal,
// as if it had never been caught, so a game stuck in a blocking call can
// still be ended. After the first, hang-ups are ignored: a program started
// then (the exit program) keeps them ignored, as under nohup. A signal
// ignored already (nohup, a background job) stays ignored. Set before the
// window is opened: SDL then leaves these signals to the game.
void CatchEndSignals();
// True the first time it is asked after one of those signals came.
bool TakeEndSignal();

// Opens /dev/null on each of the standard descriptors 0, 1 and 2 that is
// closed (a launcher may start the program so). Otherwise the next file or
// connection opened would take that number and standard output or error
// would be written into it.
void OpenClosedStandardDescriptors();

// Ends the process at once with the status, without running static
// destructors or exit handlers (standard output is flushed first).
[[noreturn]] void QuickExit(int status);

}  // namespace platform
