/*
 * Parse turns dotted text into a list of numbers, and the comparison walks two such lists side by
 * side. Because parts compare as numbers and not as text, 1.10 is above 1.9.
 */
#include "accounts/AppVersion.h"

#include <algorithm>

namespace Pebblefen::Accounts {

std::optional<AppVersion> AppVersion::Parse(std::string_view text) {
    AppVersion v;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::string_view part = text.substr(start, dot == std::string_view::npos ? text.npos : dot - start);
        // An empty part refuses "1..2", ".1" and "1.", and nine digits at most keep the number
        // built below from overflowing.
        if (part.empty() || part.size() > 9 ||
            !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        long long n = 0;
        for (char c : part) n = n * 10 + (c - '0');
        v.parts_.push_back(n);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (v.parts_.size() < 2 || v.parts_.size() > 4) return std::nullopt;
    return v;
}

bool AppVersion::IsNewer(const std::optional<AppVersion>& remote, const AppVersion& app) {
    return remote && *remote > app;
}

// Leading zeros are lost in parsing, so "1.02" comes back as "1.2".
std::string AppVersion::ToString() const {
    std::string out;
    for (std::size_t i = 0; i < parts_.size(); ++i) out += (i ? "." : "") + std::to_string(parts_[i]);
    return out;
}

std::strong_ordering operator<=>(const AppVersion& a, const AppVersion& b) {
    const std::size_t n = std::max(a.parts_.size(), b.parts_.size());
    // For 1.2 against 1.2.0 the first two parts tie, then -1 against 0 makes 1.2 the lower.
    for (std::size_t i = 0; i < n; ++i) {
        // A missing part is below any present one (-1 < 0).
        const long long x = i < a.parts_.size() ? a.parts_[i] : -1;
        const long long y = i < b.parts_.size() ? b.parts_[i] : -1;
        if (x != y) return x <=> y;
    }
    return std::strong_ordering::equal;
}

}  // namespace Pebblefen::Accounts
