#pragma once
// Turns what the other features announce into the achievements' statistics: a merge up one
// level "MergeTile", a finished order "OrderComplete" ("SocialOrderComplete" for a friend's), a
// saved task completion "CompleteTask", each wallet change "<Currency>_Earned" or
// "<Currency>_Spent" by its whole amount, a new day of play "DailySession", an item a forage spot
// releases "ForagedItems" (and "ButterfliesCaught" for a butterfly), a decoration chosen from the
// list and built "PlaceDecoration"; from the collections (Rewards::ICollectionStats) a rolled card
// pack "CardPackOpened" and "CardPackOpened_{guaranteed rarity}", the shards a pack opening added
// "ShardsCollected". Each is one
// AchievementStateUpdater::Signal::IncrementLongStat; the updater counts them once the
// achievements are switched on.
#include <memory>

#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"
#include "rewards/ICollectionStats.h"

namespace Di {
class SignalBus;
}

namespace Pebblefen::Achievements {

class AchievementStatFeeds final : public Rewards::ICollectionStats {
public:
    static constexpr const char* MergeTile = "MergeTile";
    static constexpr const char* OrderComplete = "OrderComplete";
    static constexpr const char* SocialPrefix = "Social";
    static constexpr const char* CompleteTask = "CompleteTask";
    static constexpr const char* DailySession = "DailySession";
    static constexpr const char* ForagedItems = "ForagedItems";
    static constexpr const char* ButterfliesCaught = "ButterfliesCaught";
    static constexpr const char* PlaceDecoration = "PlaceDecoration";
    static constexpr const char* CardPackOpenedStat = "CardPackOpened";
    static constexpr const char* ShardsCollectedStat = "ShardsCollected";

    using Interfaces = Di::Interfaces<Rewards::ICollectionStats>;
    using Deps = Di::Deps<Di::SignalBus>;
    explicit AchievementStatFeeds(std::shared_ptr<Di::SignalBus> signals);

    // Rewards::ICollectionStats.
    void CardPackOpened(int guaranteedRarity) override;
    void ShardsCollected(int amount) override;

private:
    void Increment(std::string id, std::int64_t amount);

    std::shared_ptr<Di::SignalBus> signals_;
    Di::Subscription merges_, orders_, tasks_, wallet_, days_, forage_, decorations_;

    Di::Subscription requests_, likes_;  // a friend request sent, a profile liked
    Di::Subscription avatars_;           // a portrait saved with a change: "AvatarChanged"
    Di::Subscription social_;            // a friend's gift claimed from the feed: "SocialGiftClaimed"
    Di::Subscription rewardedAds_;       // a rewarded video watched to its reward: "RewardedAdWatch"
};

}  // namespace Pebblefen::Achievements
