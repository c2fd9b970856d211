#pragma once
// What an order pays, brought up to date on every request: coins while the story goes on, a
// friend's gift for a friend's order, the order's card packs while a card-pack event runs, and
// the reward track's points and the reward-track tile event's tiles while those run with
// milestones left and the season pass's points while it runs (IOrderEventRewards), and, for an
// order that takes part in the cosmetic events, cosmetic-progression points while that event runs
// (half as many again, by default, while a bonus-button event runs too) and thrift-shop points
// while the thrift shop runs on them, the end-of-content event's points while it runs
// (ceil(EndgamePointMultiplier x gold)), and duel points while a duel is being raced
// (DuelPointRewards).
//
// One list per order, kept for the run: a reward that applies and is missing is added at the end,
// one that stops applying is removed, the rest keep their order. A served order's list goes.
//
// What arrives as items (the card packs, the friend's gift, any other item reward) is granted once
// for an order, through the reward ledger under the claim key "order:{UniqueId}" (GrantItemRewards):
// whoever asks first grants, every later ask (the strip after its burst, a restart) is refused.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/MerchantOrderData.h"
#include "data/RewardData.h"
#include "framework/data/ISaveManager.h"
#include "orders/IOrderEventRewards.h"
#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Data {
class TaskState;
class CardPackEventState;
class BonusButtonEventState;
class EndgameEventState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Rewards {
class RewardLedger;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Orders {

class IStoryEvents;
class ICosmeticEventRecords;
class IOrderRewardsSettings;
class DuelPointRewards;

class OrderRewards final {
public:
    static constexpr const char* SocialGiftValue = "SocialGift";
    static constexpr const char* ItemRewardsTitleKey = "REWARD_EARNED_TITLE";
    static constexpr const char* ItemRewardsReason = "OrderServed";

    using Deps =
        Di::Deps<Di::SignalBus, Framework::Data::ISaveManager<Data::TaskState>,
                 Framework::Data::ISaveManager<Data::CardPackEventState>, Rewards::RewardLedger,
                 Di::Optional<IStoryEvents>, Di::Optional<IOrderEventRewards>, Di::Optional<ICosmeticEventRecords>,
                 Di::Optional<Framework::Data::ISaveManager<Data::BonusButtonEventState>>,
                 Di::Optional<IOrderRewardsSettings>,
                 Di::Optional<Framework::Data::ISaveManager<Data::EndgameEventState>>, Di::Optional<DuelPointRewards>>;
    OrderRewards(std::shared_ptr<Di::SignalBus> signals,
                 std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> tasks,
                 std::shared_ptr<Framework::Data::ISaveManager<Data::CardPackEventState>> cardPackEvent,
                 std::shared_ptr<Rewards::RewardLedger> ledger, Di::Optional<IStoryEvents> storyEvents,
                 Di::Optional<IOrderEventRewards> eventRewards = {},
                 Di::Optional<ICosmeticEventRecords> cosmeticEvents = {},
                 Di::Optional<Framework::Data::ISaveManager<Data::BonusButtonEventState>> bonusButton = {},
                 Di::Optional<IOrderRewardsSettings> settings = {},
                 Di::Optional<Framework::Data::ISaveManager<Data::EndgameEventState>> endgame = {},
                 Di::Optional<DuelPointRewards> duelPoints = {});

    // The order's list, up to date; the cached list itself (read it, keep nothing of it).
    const std::vector<Data::RewardData>& GetRewards(const Data::MerchantOrderData& order);
    // Forgets a served order's list.
    void RemoveOrder(const std::string& uniqueId);

    // The claim key of an order's item rewards: "order:{UniqueId}".
    static std::string ItemRewardsClaimKey(const std::string& uniqueId);
    // The rewards of a list that arrive as items (item and card-pack rewards, the gift included).
    static std::vector<Data::RewardData> ItemRewards(const std::vector<Data::RewardData>& rewards);
    // Grants the order's item rewards once for the order, through the ledger (its reward popup);
    // false when there are none or they were granted before.
    bool GrantItemRewards(const Data::MerchantOrderData& order);
    // Whether the order's item rewards were granted (or are being shown).
    bool AreItemRewardsGranted(const std::string& uniqueId) const;

    // The shared gift reward of friends' orders: the item SocialGift, level 0.
    static Data::RewardData SocialGiftReward();

    // An order's cosmetic-progression points: ceil(multiplier x gold), and with a bonus running
    // ceil(multiplier x gold x (1 + bonus)), in single precision (40 gold, 0.82, 0.5: 33 and 50).
    // 0 for a product that is not a number or does not fit.
    static int CosmeticPoints(float multiplier, int goldReward, std::optional<float> bonus);
    // ceil(multiplier x gold) in single precision; 0 for what is not a number or does not fit.
    static int ScaledPoints(float multiplier, int goldReward);
    // The saved bonus-button record holds a running instance (read directly, so a saved instance
    // raises orders before the event has started up).
    bool IsBonusButtonActive() const;
    // An order's end-of-content points: ceil(multiplier x gold), the product in single precision
    // (40 gold, 0.55: 22); none for a product that is not a number or does not fit.
    static std::optional<int> EndgamePoints(float multiplier, int goldReward);

private:
    bool PaysCoins() const;
    bool IsCardPackEventActive() const;
    // The order's end-of-content points while that event's record holds a running instance.
    std::optional<int> EndgamePoints(int goldReward) const;

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> tasks_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::CardPackEventState>> cardPackEvent_;
    std::shared_ptr<Rewards::RewardLedger> ledger_;
    Di::Optional<IStoryEvents> storyEvents_;
    Di::Optional<IOrderEventRewards> eventRewards_;
    Di::Optional<ICosmeticEventRecords> cosmeticEvents_;
    Di::Optional<Framework::Data::ISaveManager<Data::BonusButtonEventState>> bonusButton_;
    Di::Optional<IOrderRewardsSettings> settings_;
    Di::Optional<Framework::Data::ISaveManager<Data::EndgameEventState>> endgame_;
    Di::Optional<DuelPointRewards> duelPoints_;
    std::map<std::string, std::vector<Data::RewardData>> rewardsCache_;
    Di::Subscription filled_;
};

}  // namespace Pebblefen::Orders
