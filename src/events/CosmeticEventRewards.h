#pragma once
// What the cosmetic events pay, each paid thing and its price written in one save commit and
// granted through the reward ledger under a claim key of its occasion, so a stop at any moment
// pays it exactly once and never loses it:
//
//   an item bought in a progression level   the points spent, the item's flag, the item
//                                            (key: instance, level, item)
//   a level whose items are all bought       the level's rewards (key: instance, level), paid in
//                                            the purchase's own commit and again, once, for any
//                                            completed level whose claim is missing
//   the end of a progression instance        the leftover points removed, their energy granted
//                                            (key: the end popup's, instance and reason)
//   a thrift slot bought                     the shop currency spent, the slot's flag, the item
//                                            (key: instance, stock, slot)
//
// The screens' fly-ins only show what was already granted. A refused purchase (a short balance,
// an item already bought, no running instance) changes nothing and says why.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/CurrencyType.h"
#include "data/LiveEventData.h"
#include "data/RewardData.h"
#include "data/records/ThriftShopEventState.h"
#include "framework/data/ISaveCommits.h"
#include "platform/di/Deps.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Rewards {
class CurrencyTracker;
class RewardLanding;
class RewardLedger;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Events {

class CosmeticProgressionEventState;

class CosmeticEventRewards {
public:
    static constexpr const char* BuyItemReason = "CosmeticProgressionEventBuyItem";
    static constexpr const char* LevelCompleteReason = "CosmeticProgressionEventLevelComplete";
    static constexpr const char* EndReason = "CosmeticProgressionEventEnd";
    static constexpr const char* ThriftBuyReason = "ThriftShopEventBuyItem";

    enum class Outcome { Bought, NoInstance, NoSuchItem, AlreadyBought, InsufficientBalance };
    struct Purchase {
        Outcome Result = Outcome::NoSuchItem;
        bool LevelCompleted = false;  // this purchase completed its level and paid its rewards
    };

    using ProgressionRecord = Framework::Data::ISaveManager<CosmeticProgressionEventState>;
    using ThriftRecord = Framework::Data::ISaveManager<Data::ThriftShopEventState>;
    using Deps = Di::Deps<Di::SignalBus, Rewards::CurrencyTracker, Rewards::RewardLedger, Rewards::RewardLanding,
                          ProgressionRecord, ThriftRecord, Di::Optional<Framework::Data::ISaveCommits>>;
    CosmeticEventRewards(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Rewards::CurrencyTracker> wallet,
                         std::shared_ptr<Rewards::RewardLedger> ledger, std::shared_ptr<Rewards::RewardLanding> landing,
                         std::shared_ptr<ProgressionRecord> progression, std::shared_ptr<ThriftRecord> thrift,
                         Di::Optional<Framework::Data::ISaveCommits> commits = {});

    // Buys item `index` of `level` of `data` for its cost in progression points; pays the level
    // when this was its last unbought item.
    Purchase BuyProgressionItem(const Data::CosmeticProgressionEventData& data, int level, int index);
    // Pays, once, every level of `data` whose items are all bought and whose rewards were never
    // paid in this instance (the screen's opening runs it). How many levels it paid.
    int PayCompletedLevels(const Data::CosmeticProgressionEventData& data);
    // The end of the saved progression instance: removes the whole balance of points and grants
    // `exchange` (none: nothing) under the end popup's key, in one commit.
    void SettleProgressionEnd(const std::optional<Data::RewardData>& exchange);
    // Buys thrift slot `slot` (its reward and its cost in `currency`).
    Purchase BuyThriftItem(int slot, const Data::RewardData& reward, int cost, Data::CurrencyType currency);

    static std::string Prefix(const std::string& instanceId);

private:
    // Opens (or finds) the row of `key` and lands every item of it, in the caller's commit.
    bool PayRow(const std::vector<Data::RewardData>& rewards, const std::optional<std::string>& key,
                const std::string& reason, const std::string& instanceId);
    bool PayLevelIfComplete(const Data::CosmeticProgressionEventData& data, int level);
    std::optional<Framework::Data::ISaveCommits::Scope> Commit();

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Rewards::CurrencyTracker> wallet_;
    std::shared_ptr<Rewards::RewardLedger> ledger_;
    std::shared_ptr<Rewards::RewardLanding> landing_;
    std::shared_ptr<ProgressionRecord> progression_;
    std::shared_ptr<ThriftRecord> thrift_;
    Di::Optional<Framework::Data::ISaveCommits> commits_;
};

}  // namespace Pebblefen::Events
