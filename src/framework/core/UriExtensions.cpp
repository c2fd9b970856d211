/*
 * Turns a link into a map of its parameters in one pass from left to right. PathAndQuery first
 * cuts off scheme, host and fragment; the loop then looks for a lead character, a name, "=" and a
 * value, and goes on where the value ended.
 */
#include "framework/core/UriExtensions.h"

#include <stdexcept>

namespace Pebblefen::Framework::Core {

namespace {

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
}
bool IsLead(char c) { return c == '?' || c == '|' || c == '&'; }
bool EndsValue(char c) { return c == '?' || c == '|' || c == '^' || c == '&'; }

// "scheme://host/path?query#fragment" -> "/path?query"
std::string_view PathAndQuery(std::string_view uri) {
    if (const auto scheme = uri.find("://"); scheme != std::string_view::npos) {
        uri = uri.substr(scheme + 3);
        const auto start = uri.find_first_of("/?#");
        uri = start == std::string_view::npos ? std::string_view{} : uri.substr(start);
    }
    return uri.substr(0, uri.find('#'));
}

}  // namespace

// A hand-written scan for "[?|&]([\w\.]+)=([^?|^&]+)": linear in the length of the link and
// without the deep recursion a regex engine uses on long values.
std::map<std::string, std::string> UriExtensions::ParseQueryString(std::string_view uri) {
    const std::string_view text = PathAndQuery(uri);
    std::map<std::string, std::string> result;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!IsLead(text[i])) {
            ++i;
            continue;
        }
        std::size_t nameEnd = i + 1;
        while (nameEnd < text.size() && IsNameChar(text[nameEnd])) ++nameEnd;
        // In "?a&b=1" the name "a" ends at "&" instead of "=", so the scan moves on by one
        // character and still meets that "&" as the lead of "b".
        if (nameEnd == i + 1 || nameEnd >= text.size() || text[nameEnd] != '=') {
            ++i;
            continue;
        }
        std::size_t valueEnd = nameEnd + 1;
        while (valueEnd < text.size() && !EndsValue(text[valueEnd])) ++valueEnd;
        if (valueEnd == nameEnd + 1) {
            ++i;
            continue;
        }
        std::string name(text.substr(i + 1, nameEnd - i - 1));
        // std::map::emplace would silently keep the first value, so a repeated name is caught
        // before it.
        if (result.contains(name))
            throw std::invalid_argument("An item with the same key has already been added. Key: " + name);
        result.emplace(std::move(name), std::string(text.substr(nameEnd + 1, valueEnd - nameEnd - 1)));
        // The end character is looked at again: in "?a=1&b=2" the value ends at index 4, where "&"
        // leads "b". "^" ends a value but leads nothing, so "?a=1^b=2" gives a alone.
        i = valueEnd;
    }
    return result;
}

}  // namespace Pebblefen::Framework::Core
