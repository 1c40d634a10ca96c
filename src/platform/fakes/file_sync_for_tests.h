#pragma once
// For tests and the fuzz harnesses only; the game never includes this.
//
// WriteFileAtomic makes a write last through a power cut with two syncs: the
// temporary file before it is renamed over the target, and the folder after
// the rename (so that the new name is on the disk too). A test puts its own
// call in place of fsync for both, to count them, see the order or make one
// fail; a harness that writes thousands of throw-away files skips them.
namespace platform {

// Called with the descriptor to sync (the temporary file, then the folder);
// returns 0 or -1 with errno set, as fsync does.
using FileSyncCall = int (*)(int fd);

// Puts `call` in place of fsync; nullptr puts fsync back. Set while one
// thread runs.
void SetFileSyncForTests(FileSyncCall call);

// A call that syncs nothing and succeeds.
int SkipFileSync(int fd);

// Forgets which files were told as written without their folder's sync, so
// that a test starts as a new run does.
void ForgetUnsyncedWriteWarningsForTests();

}  // namespace platform
