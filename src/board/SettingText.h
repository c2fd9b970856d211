#pragma once
// Values of the "Name:value,..." remote settings the board reads: a bool is "true" or "false" in
// any letter case, an integer is an optional sign and decimal digits. Anything else does not
// parse (the caller keeps its default).
#include <charconv>
#include <optional>
#include <string_view>

namespace Pebblefen::Board {

inline std::optional<bool> ParseSettingBool(std::string_view text) {
    auto equals = [text](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (std::size_t i = 0; i < text.size(); ++i)
            if ((text[i] | 0x20) != word[i]) return false;
        return true;
    };
    if (equals("true")) return true;
    if (equals("false")) return false;
    return std::nullopt;
}

inline std::optional<int> ParseSettingInt(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace Pebblefen::Board
