#pragma once
// Messages the bars hear whose owners come later (the shops): defined here under the names those
// owners give them on the bus; the HUD install declares them and the owners fire these classes.
#include <string>

namespace Pebblefen::Hud {

// A purchase failed for lack of that currency ("Gems", "Coins", ...).
struct NotEnoughCurrencySignal {
    std::string CurrencyType;
};

// Whether a shop has something new to show.
struct ShopController {
    struct ItemAvailability {
        int ShopId = 0;
        bool Producer = false, Offer = false, FlashSale = false, Categories = false;
    };
};

}  // namespace Pebblefen::Hud

namespace Pebblefen::Hud {

// ---- Collections, sticker book and social (built later) ----------------------------------------

struct CollectionsListView {
    struct RefreshBadgeSignal {};
};
struct Collections {
    struct ShowCollectionsSignal {};
};
struct StickerBook {
    struct ShowStickerBookSignal {};
    struct UnclaimedStickersSignal {
        bool IsUnclaimed = false;
    };
};
struct SocialFeed {
    struct ShowFeedViewSignal {};
    struct NotificationsSignal {
        int Count = 0;
    };
};
struct Social {
    struct InitializeSignal {};
};

// What the bottom bar reads of those features; without them (nothing bound) the collections
// never run an event and have no unseen shards, the sticker book is inactive and social is off.
class IHudFeatureStatus {
public:
    virtual ~IHudFeatureStatus() = default;
    virtual bool IsCollectionEventRunning() const { return false; }
    // Unseen shards of the current collection's sets.
    virtual int UnseenShardCount() const { return 0; }
    virtual bool IsStickerBookActive() const { return false; }
    virtual bool IsSocialEnabled() const { return false; }
};

}  // namespace Pebblefen::Hud
