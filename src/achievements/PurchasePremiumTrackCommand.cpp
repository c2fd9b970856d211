#include "achievements/PurchasePremiumTrackCommand.h"

namespace Pebblefen::Achievements {

std::string PurchasePremiumTrackCommand::DeluxeKey(std::string_view cachedName) {
    return std::string(cachedName) + "_deluxe";
}

}  // namespace Pebblefen::Achievements
