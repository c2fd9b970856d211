/*
 * Converts languages to and from text through one name table, which both directions share so that
 * they agree.
 */
#include "core/Language.h"

#include <charconv>
#include <utility>

namespace Pebblefen::Core {
namespace {
constexpr std::pair<Language, std::string_view> kNames[] = {
    {Language::auto_, "auto"}, {Language::en, "en"}, {Language::de, "de"}, {Language::fr, "fr"}, {Language::th, "th"},
};
}  // namespace

std::string ToString(Language language) {
    for (const auto& [value, name] : kNames)
        if (value == language) return std::string(name);
    // A value outside the table becomes its decimal number.
    return std::to_string(static_cast<int>(language));
}

bool TryParse(std::string_view text, Language& out) {
    for (const auto& [value, name] : kNames)
        if (name == text) {
            out = value;
            return true;
        }
    int n = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The whole text must be a number: "3" gives fr, while "3x" fails here.
    if (ec != std::errc() || p != text.data() + text.size()) return false;
    // A number counts only if the table has it, so "7" fails and leaves out untouched.
    for (const auto& [value, name] : kNames)
        if (static_cast<int>(value) == n) {
            out = value;
            return true;
        }
    return false;
}

}  // namespace Pebblefen::Core
