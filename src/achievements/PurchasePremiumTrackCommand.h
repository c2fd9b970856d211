#pragma once
// The premium tracks of an event: the achievement record's PremiumEventTracks holds the event's
// name once its VIP track is owned, and DeluxeKey(name) once its deluxe track is; a deluxe track
// always comes with both entries. What reads and writes the entries shares their keys here. The
// purchase of a track through the store comes with the season pass.
#include <cstdint>
#include <string>
#include <string_view>

namespace Pebblefen::Achievements {

class PurchasePremiumTrackCommand {
public:
    enum class TrackType : std::int32_t { Vip = 0, Deluxe = 1 };

    // "Bats" -> "Bats_deluxe".
    static std::string DeluxeKey(std::string_view cachedName);
};

}  // namespace Pebblefen::Achievements
