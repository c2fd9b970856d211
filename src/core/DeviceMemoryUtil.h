#pragma once
// The memory the app takes, as the operating system counts it: the proportional set size (each
// shared page split among the processes that map it), in bytes.
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace Pebblefen::Core {

class DeviceMemoryUtil {
public:
    DeviceMemoryUtil() = delete;

    // The "Pss:" line of /proc/self/smaps_rollup (kilobytes) times 1024; where the kernel has no
    // such file, the resident pages of /proc/self/statm. -1 when neither can be read; never throws.
    static std::int64_t GetAppMemoryBytes();
    // The same from other files (tests).
    static std::int64_t GetAppMemoryBytes(const std::filesystem::path& smapsRollup, const std::filesystem::path& statm);

    // Bytes from the text of smaps_rollup; -1 when it has no readable "Pss:" line.
    static std::int64_t ParseProportionalSetSize(std::string_view smapsRollup);
    // Bytes from the text of statm (its second number, in pages of `pageSize` bytes); -1 when unreadable.
    static std::int64_t ParseResidentPages(std::string_view statm, std::int64_t pageSize);
};

}  // namespace Pebblefen::Core
