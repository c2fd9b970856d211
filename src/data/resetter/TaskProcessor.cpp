/*
 * Adds up the completion counts of the old task record in 64 bits and turns the sum into gems,
 * capped to what an int holds.
 */
#include "data/resetter/TaskProcessor.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <string>

#include "platform/base/Log.h"

namespace Pebblefen::Data {

namespace {

// Accepts outer spaces and one leading plus: " +7 " gives 7. Empty text, "7.0" and numbers beyond
// 32 bits return false.
bool ParseInt32(const std::string& text, std::int32_t& out) {
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    while (begin < end && *begin == ' ') ++begin;
    while (end > begin && end[-1] == ' ') --end;
    if (begin < end && *begin == '+') ++begin;
    if (begin == end) return false;
    const auto [stop, error] = std::from_chars(begin, end, out);
    return error == std::errc() && stop == end;
}

}  // namespace

TaskProcessor::TaskProcessor(const JsonFileIO& io, const std::filesystem::path& saveFolder)
    : FileProcessor(io, saveFolder, FileName) {}

int TaskProcessor::CalculateGemAward() {
    std::int64_t count = 0;
    if (const auto* counts = Member("TaskCompletionCount"); counts && counts->is_object()) {
        for (const auto& entry : counts->items()) {
            const auto& value = entry.value();
            std::int32_t n = 0;
            // Text and number entries count alike: 3 and "4" make 7, so 35 gems. A negative count
            // lowers the sum before the floor at 0: 3 and -1 pay 10.
            if (ParseInt32(TextOf(value), n)) count += n;
        }
    }
    Engine::Log::Info("Total tasks complete: " + std::to_string(count));
    // Negative counts of a damaged file owe nothing; a huge one stops at the largest award.
    const std::int64_t gems = count * GemMultiplier;
    return gems <= 0 ? 0 : gems > INT_MAX ? INT_MAX : static_cast<int>(gems);
}

}  // namespace Pebblefen::Data
