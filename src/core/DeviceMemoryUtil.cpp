/*
 * Measures the process's memory by parsing kernel text files, with the proportional size tried
 * first and the resident page count second. An unreadable file becomes empty text, which both
 * parsers answer with -1, so a failed read and a malformed one take the same path.
 */
#include "core/DeviceMemoryUtil.h"

#include <unistd.h>

#include <charconv>
#include <exception>
#include <string>

#include "platform/engine/AppFiles.h"

namespace Pebblefen::Core {
namespace {
// The unsigned decimal number at the start of `text` after spaces; false when there is none.
bool ReadNumber(std::string_view& text, std::int64_t& out) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars accepts a minus sign for a signed type, so negatives are turned away here; a
    // number too big for 64 bits comes back as an error code.
    if (result.ec != std::errc() || out < 0) return false;
    // Moves the caller's view past the digits, so a second call reads the next number.
    text.remove_prefix(static_cast<std::size_t>(result.ptr - text.data()));
    return true;
}

std::string ReadOrEmpty(const std::filesystem::path& file) {
    try {
        return Engine::ReadWholeFile(file);
    } catch (const std::exception&) {
        return {};
    }
}
}  // namespace

std::int64_t DeviceMemoryUtil::GetAppMemoryBytes() {
    return GetAppMemoryBytes("/proc/self/smaps_rollup", "/proc/self/statm");
}

std::int64_t DeviceMemoryUtil::GetAppMemoryBytes(const std::filesystem::path& smapsRollup,
                                                 const std::filesystem::path& statm) {
    try {
        if (auto pss = ParseProportionalSetSize(ReadOrEmpty(smapsRollup)); pss >= 0) return pss;
        const long pageSize = sysconf(_SC_PAGESIZE);
        return ParseResidentPages(ReadOrEmpty(statm), pageSize > 0 ? pageSize : 4096);
    } catch (...) {
        return -1;
    }
}

std::int64_t DeviceMemoryUtil::ParseProportionalSetSize(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        std::string_view line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        // The colon keeps longer names such as "Pss_Anon:" from matching.
        if (line.rfind("Pss:", 0) == 0) {
            line.remove_prefix(4);
            std::int64_t kilobytes = 0;
            // Checked before multiplying, since signed overflow is undefined; "Pss: 2048 kB" gives
            // 2048 * 1024 = 2097152.
            if (!ReadNumber(line, kilobytes) || kilobytes > INT64_MAX / 1024) return -1;
            return kilobytes * 1024;
        }
        if (end == std::string_view::npos) break;
        at = end + 1;
    }
    return -1;
}

std::int64_t DeviceMemoryUtil::ParseResidentPages(std::string_view text, std::int64_t pageSize) {
    std::int64_t size = 0, resident = 0;
    // The first number is read only to step over it: "5000 1200" with 4096-byte pages gives 1200 *
    // 4096 = 4915200.
    if (pageSize <= 0 || !ReadNumber(text, size) || !ReadNumber(text, resident)) return -1;
    if (resident > INT64_MAX / pageSize) return -1;
    return resident * pageSize;
}

}  // namespace Pebblefen::Core
