#pragma once
// A folder's sync that fails, for a test: while one of these lives, every
// sync WriteFileAtomic asks for a folder fails with the given errno (after
// the rename, so the file is written), and a file's sync succeeds without
// reaching the disk. Which files were told as written without their folder's
// sync is forgotten, so the test sees each warning as a new run would.
namespace testsupport {

class FolderSyncFailure {
public:
    explicit FolderSyncFailure(int err);
    ~FolderSyncFailure();
    FolderSyncFailure(const FolderSyncFailure&) = delete;
    FolderSyncFailure& operator=(const FolderSyncFailure&) = delete;
};

}  // namespace testsupport
