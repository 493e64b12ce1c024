#pragma once

#include <cstdint>

namespace tavo::ui
{
// The physical memory this process uses, in bytes: the task's physical footprint on macOS, the
// resident set on Linux; 0 when the system does not tell. Message thread; not cheap, so callers
// sample it now and then.
std::uint64_t processMemoryFootprintBytes() noexcept;
} // namespace tavo::ui
