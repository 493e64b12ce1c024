/*
 * Asks the operating system how much memory the process holds, through a branch chosen at compile
 * time, and answers 0 when the query fails or the platform has no branch.
 */
#include "ui/editor/platform/ProcessMemory.h"

#if defined(__APPLE__)
 #include <mach/mach.h>
#elif defined(__linux__)
 #include <cstdlib>
 #include <cstring>
 #include <fcntl.h>
 #include <unistd.h>
#endif

namespace tavo::ui
{
std::uint64_t processMemoryFootprintBytes() noexcept
{
#if defined(__APPLE__)
    task_vm_info_data_t info {};
    mach_msg_type_number_t count = TASK_VM_INFO_COUNT;
    if (task_info (mach_task_self(), TASK_VM_INFO, reinterpret_cast<task_info_t> (&info), &count) != KERN_SUCCESS)
        return 0;
    return (std::uint64_t) info.phys_footprint;
#elif defined(__linux__)
    // "VmRSS:   123456 kB" in the process's status file, read into the stack without allocating.
    const auto fd = ::open ("/proc/self/status", O_RDONLY);
    if (fd < 0)
        return 0;
    char text[4096];
    // One byte is held back so that the terminator written at text[length] stays inside the buffer
    // even when the read fills it.
    const auto length = ::read (fd, text, sizeof (text) - 1);
    ::close (fd);
    if (length <= 0)
        return 0;
    text[length] = 0;

    const auto* field = std::strstr (text, "VmRSS:");
    if (field == nullptr)
        return 0;
    // The parse starts after the six characters of "VmRSS:", skips the blanks and stops at " kB",
    // so 123456 becomes 126418944 bytes.
    const auto kilobytes = std::strtoull (field + 6, nullptr, 10);
    return (std::uint64_t) kilobytes * 1024u;
#else
    return 0;
#endif
}
} // namespace tavo::ui
