/*
 * Clears CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH through raw capget and capset calls.
 * PermissionsBind drops them from the effective set and remembers which were on, so its destructor
 * can raise exactly those again from the permitted set. GiveUpPermissionOverride also clears the
 * permitted and inheritable sets.
 */
#include "support/permissions_bind.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {
namespace {

constexpr unsigned kOverride = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

// The calling thread's capabilities; both bits are in the first word.
struct Capabilities {
    // Version 3 with pid 0 addresses the calling thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    bool Get() { return ::syscall(SYS_capget, &header, data) == 0; }
    bool Set() { return ::syscall(SYS_capset, &header, data) == 0; }
};

}  // namespace

PermissionsBind::PermissionsBind() {
    Capabilities caps;
    if (!caps.Get()) return;
    // Only bits that were effective are remembered; for a process holding neither, this is 0 and
    // the destructor does nothing.
    dropped_ = caps.data[0].effective & kOverride;
    caps.data[0].effective &= ~kOverride;
    // A failed capset changed nothing, so nothing is left to restore.
    if (!caps.Set()) dropped_ = 0;
}

PermissionsBind::~PermissionsBind() {
    Capabilities caps;
    if (dropped_ == 0 || !caps.Get()) return;
    caps.data[0].effective |= dropped_;
    caps.Set();
}

bool GiveUpPermissionOverride() {
    Capabilities caps;
    if (!caps.Get()) return false;
    caps.data[0].effective &= ~kOverride;
    caps.data[0].permitted &= ~kOverride;
    caps.data[0].inheritable &= ~kOverride;
    return caps.Set();
}

}  // namespace testsupport
