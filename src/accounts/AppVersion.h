#pragma once
// A version number as the update prompts compare them: two to four non-negative integers joined
// by dots (major, minor, build, revision). Compared part by part in that order; a missing part is
// lower than any present one, so 1.2 < 1.2.0. Text of any other form gives no version.
#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Pebblefen::Accounts {

class AppVersion {
public:
    static std::optional<AppVersion> Parse(std::string_view text);

    // True when `remote` is a version and greater than `app`: a remote text that is no version
    // never counts as newer.
    static bool IsNewer(const std::optional<AppVersion>& remote, const AppVersion& app);

    std::string ToString() const;
    friend std::strong_ordering operator<=>(const AppVersion& a, const AppVersion& b);
    friend bool operator==(const AppVersion& a, const AppVersion& b) { return (a <=> b) == 0; }

private:
    std::vector<long long> parts_;
};

}  // namespace Pebblefen::Accounts
