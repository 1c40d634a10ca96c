/*
 * Installs a sync hook through the platform's test seam. FailFolderSync fails folders with the
 * errno held in g_folderErrno, which the constructor sets. The destructor removes the hook.
 */
#include "support/folder_sync_failure.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/fakes/file_sync_for_tests.h"

namespace testsupport {
namespace {

int g_folderErrno = 0;

int FailFolderSync(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return -1;
    // Other files report success without syncing; a failing fstat returns -1 with fstat's own
    // errno.
    if (!S_ISDIR(st.st_mode)) return 0;
    errno = g_folderErrno;
    return -1;
}

}  // namespace

FolderSyncFailure::FolderSyncFailure(int err) {
    g_folderErrno = err;
    platform::ForgetUnsyncedWriteWarningsForTests();
    platform::SetFileSyncForTests(FailFolderSync);
}

FolderSyncFailure::~FolderSyncFailure() { platform::SetFileSyncForTests(nullptr); }

}  // namespace testsupport
