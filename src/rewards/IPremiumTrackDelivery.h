#pragma once
// What the delivery of a bought premium track needs of the event pass: which bonus rewards the
// purchase brings (decided once, when the ledger row is resolved, from the tracks owned then), the
// ownership entries written when it is applied, and the unlock window shown for it. The event
// pass binds it; the purchases' granter uses it for rows of the pass kind.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/RewardData.h"

namespace Pebblefen::Rewards {

class IPremiumTrackDelivery {
public:
    struct Goods {
        bool HadVip = false;                    // the VIP track was owned before this purchase
        std::vector<Data::RewardData> Rewards;  // the bonus rewards (none for an owned track)
    };
    struct EventLooks {
        std::string PointsIcon, PremiumTrackIcon;
    };

    virtual ~IPremiumTrackDelivery() = default;

    // The goods of a track of the named event; none when no event of that name is defined.
    virtual std::optional<Goods> Resolve(const std::string& eventName, bool deluxe) = 0;
    // Writes the ownership entries (each only if missing), force-saves and tells the pass's
    // windows to refresh.
    virtual void ApplyOwnership(const std::string& eventName, bool deluxe) = 0;
    // The icons the purchase's windows show; none when no event of that name is defined.
    virtual std::optional<EventLooks> Looks(const std::string& eventName) = 0;
    // Shows the track's unlock window with the rewards; `onClose` runs when it closes. False
    // (and nothing shown) when the game has no such window.
    virtual bool ShowUnlockWindow(const std::string& eventName, bool deluxe, bool hadVip,
                                  const std::vector<Data::RewardData>& rewards, std::function<void()> onClose) = 0;
};

}  // namespace Pebblefen::Rewards
