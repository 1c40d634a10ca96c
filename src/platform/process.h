#pragma once
#include <string>
#include <vector>

namespace platform {

// Starts a program (looked up on PATH when it has no '/') with the given
// arguments, directly, never through a shell, and does not wait for it.
// True when it was started.
bool SpawnDetached(const std::string& program, const std::vector<std::string>& args);

// The machine's physical memory in MiB (0 when unknown).
long PhysicalMemoryMiB();
// Asks for a higher scheduling priority for the process; false when refused.
bool RaisePriority();

// Ends the process at once with the status, without running static
// destructors or exit handlers (standard output is flushed first).
[[noreturn]] void QuickExit(int status);

}  // namespace platform
