/*
 * Converts prompt types to text and back through one shared name table, with decimal numbers for
 * values the table lacks.
 */
#include "framework/core/UserPromptStatus.h"

#include <charconv>

namespace Pebblefen::Framework::Core {
namespace {
constexpr std::pair<UserPromptType, const char*> kNames[] = {
    {UserPromptType::Rating, "Rating"},       {UserPromptType::Notification, "Notification"},
    {UserPromptType::Instagram, "Instagram"}, {UserPromptType::Facebook, "Facebook"},
    {UserPromptType::Twitter, "Twitter"},
};
}  // namespace

std::string ToString(UserPromptType type) {
    for (const auto& [value, name] : kNames)
        if (value == type) return name;
    return std::to_string(static_cast<int>(type));
}

std::optional<UserPromptType> ParseUserPromptType(std::string_view text) {
    for (const auto& [value, name] : kNames)
        if (text == name) return value;
    int number = 0;
    const auto* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, number);
    // from_chars stops at the first character that is no digit, so "12x" is refused because last
    // falls short of end.
    if (text.empty() || error != std::errc() || last != end) return std::nullopt;
    // A number beyond the named types is kept: "7" gives a value that ToString writes as "7"
    // again.
    return static_cast<UserPromptType>(number);
}

}  // namespace Pebblefen::Framework::Core
