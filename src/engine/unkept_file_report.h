#pragma once
#include <string>

namespace VUZ {

// Tells the player on standard error that one of their files could not be
// written, so what it holds will not be kept, as a failed saved game is told:
//   Error: <what> will not be kept (cannot write <path>: <reason>); the game goes on.
// err is the errno of the failed write (0: no reason known). Said once per
// file and reason in a run: the game writes some of these files again at
// every change, and a full disk would repeat it each time. A path inside a
// folder put out of use (platform::FenceFolder) is not told again: that was
// said when it was. Safe from any thread.
void ReportUnkeptFile(const std::string& path, const std::string& what, int err);

// Tells the player on standard error that a save leaves one of their files as
// it is, so what the save holds will not be kept:
//   Error: <what> will not be kept (<path> is not written over: <why>); the game goes on.
// Said once per file and reason in a run, as ReportUnkeptFile.
void ReportUnreplacedFile(const std::string& path, const std::string& what, const std::string& why);

// Forgets what was said, so that a test starts as a new run does.
void ForgetUnkeptFileReportsForTests();

}  // namespace VUZ
