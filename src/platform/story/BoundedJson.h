#pragma once
// Parses story and state JSON with a limit on nesting, so that a hostile file can't exhaust the
// stack of whoever walks it. A leading byte-order mark is skipped. Throws StoryError starting
// with `what` ("Bad story file") for text that is not JSON or nests deeper than maxDepth.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/story/StoryError.h"

namespace Story {

template <class JsonType>
JsonType ParseBoundedJson(std::string_view text, int maxDepth, const std::string& what) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    try {
        return JsonType::parse(text, [maxDepth, &what](int depth, typename JsonType::parse_event_t, JsonType&) {
            if (depth > maxDepth) throw StoryError(what + ": JSON nested too deeply");
            return true;
        });
    } catch (const typename JsonType::exception& e) {
        throw StoryError(what + ": not JSON (" + e.what() + ")");
    }
}

}  // namespace Story
