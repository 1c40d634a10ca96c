#pragma once
// Root passes over file permissions (the capabilities CAP_DAC_OVERRIDE and
// CAP_DAC_READ_SEARCH): a read-only folder does not stop it. Tests of what
// such a folder stops give these up, so that the permissions bind the test
// as they bind any player, whoever runs it. For anyone else they change nothing.

namespace testsupport {

// For the calling thread, while the object lives: file operations (open,
// mkdir, rename, unlink, ...) check the permissions. access() does not see it:
// for root it looks at what the process may take back.
class PermissionsBind {
public:
    PermissionsBind();
    ~PermissionsBind();
    PermissionsBind(const PermissionsBind&) = delete;
    PermissionsBind& operator=(const PermissionsBind&) = delete;

private:
    unsigned dropped_ = 0;
};

// For the rest of the process, beyond taking back: access() then tells the
// truth too. Only in a child process made for it. False when it failed.
bool GiveUpPermissionOverride();

}  // namespace testsupport
