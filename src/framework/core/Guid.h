#pragma once
// A 128-bit globally unique id, shown in its 36-character hyphenated form
// ("0f8fad5b-d9cb-469f-a165-70867728950e"). New ids are random (version 4).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Pebblefen::Framework::Core {

class Guid {
public:
    // The empty id, all zeros.
    constexpr Guid() = default;
    explicit constexpr Guid(const std::array<std::uint8_t, 16>& bytes) : bytes_(bytes) {}

    static Guid NewGuid();
    static constexpr Guid Empty() { return Guid(); }
    // The hyphenated form, upper or lower case; none for anything else.
    static std::optional<Guid> Parse(std::string_view text);

    bool IsEmpty() const { return *this == Guid(); }
    // Lower-case hex digits in groups of 8-4-4-4-12.
    std::string ToString() const;
    const std::array<std::uint8_t, 16>& Bytes() const { return bytes_; }

    friend constexpr bool operator==(const Guid&, const Guid&) = default;
    friend constexpr auto operator<=>(const Guid&, const Guid&) = default;

private:
    std::array<std::uint8_t, 16> bytes_{};
};

}  // namespace Pebblefen::Framework::Core
