#pragma once
// The facts of features above the tutorial that its latched triggers wait for. Each feature
// serves its own: the social feed hears a gift claimed from the hub, the sticker book a category
// picked in the book. The subscription lives as long as the trigger that asked (`owner`);
// unbound, the trigger never latches.
#include <functional>
#include <optional>

#include "platform/di/Subscription.h"
#include "platform/engine/Math.h"

namespace Pebblefen::Tutorial {

class ISocialRewardClaims {
public:
    virtual ~ISocialRewardClaims() = default;
    [[nodiscard]] virtual Di::Subscription OnSocialRewardClaimed(std::function<void()> heard,
                                                                 Di::SubscriptionOwner owner) = 0;
};

class IStickerCategoryChanges {
public:
    virtual ~IStickerCategoryChanges() = default;
    [[nodiscard]] virtual Di::Subscription OnStickerCategoryChanged(std::function<void()> heard,
                                                                    Di::SubscriptionOwner owner) = 0;
};

// The open sticker book's view (a component on the object tagged "StickerBookView"): where its
// first claimable sticker shows on the screen, none without one.
class IClaimableStickers {
public:
    virtual ~IClaimableStickers() = default;
    virtual std::optional<Engine::Vec2> FirstClaimableStickerScreenPoint() const = 0;
};

}  // namespace Pebblefen::Tutorial
