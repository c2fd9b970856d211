#pragma once
// The game's evaluator of the offers' named targeting requirements: the player's level, tasks,
// tutorial phases, islands and balances, the lifetime and recent spend, running out of energy
// after turning down a refill, the collection's missing shards by rarity, and the grand opening.
//
//   provider.IsRequirementMet("XpLevel", "10", "12");      // level 10 to 12
//   provider.IsRequirementMet(offer.RequirementsNew);      // all of them, in order
//
// The spend is recomputed at most once a minute and the shard counts only after the collection
// changed, since every slot and family checks every offer each minute. A requirement whose value
// does not read answers false and is reported once as "Error parsing offer requirement".
#include <array>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "rewards/WalletSignals.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Framework::Core {
class IExceptionHandler;
}
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Data {
class PlayerState;
class TaskState;
class CollectionState;
struct OfferRequirement;
}  // namespace Pebblefen::Data
namespace Pebblefen::Core {
class IServerSettings;
}
namespace Pebblefen::Tutorial {
class TutorialState;
}
namespace Pebblefen::Rewards {
class ICollectionResolver;
class CurrencyTracker;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Shop {

class IOfferPurchases;
class IGrandOpening;

class RequirementProvider final : public Di::IInitializable, public Di::IDisposable {
public:
    // The player turned down buying energy (true), or energy is available again (false).
    using DeclinedEnergySignal = Rewards::DeclinedEnergySignal;

    static constexpr std::array<std::string_view, 18> RequirementTypes = {
        "XpLevel",
        "TaskComplete",
        "TutorialPhaseComplete",
        "IslandUnlocked",
        "GemBalanceLessThan",
        "EnergyBalanceLessThan",
        "GoldBalanceLessThan",
        "LtvRange",
        "OutOfEnergy",
        "IsCollectionActive",
        "RollingLtvRange",
        "ShardsRemaining_5Star",
        "ShardsRemaining_4Star",
        "ShardsRemaining_3Star",
        "ShardsRemaining_2Star",
        "ShardsRemaining_1Star",
        "InGrandOpening",
        "NotInGrandOpening",
    };
    static constexpr int kDefaultRollingLtvDays = 7;
    static constexpr auto kLtvRefreshInterval = std::chrono::seconds(60);

    using PlayerRecord = Framework::Data::ISaveManager<Data::PlayerState>;
    using TaskRecord = Framework::Data::ISaveManager<Data::TaskState>;
    using TutorialRecord = Framework::Data::ISaveManager<Tutorial::TutorialState>;
    using CollectionRecord = Framework::Data::ISaveManager<Data::CollectionState>;
    using Deps = Di::Deps<PlayerRecord, TaskRecord, TutorialRecord, CollectionRecord, Rewards::CurrencyTracker,
                          Di::SignalBus, IOfferPurchases, Rewards::ICollectionResolver, IGrandOpening, Engine::IClock,
                          Di::Optional<Core::IServerSettings>, Di::Optional<Framework::Core::IExceptionHandler>>;
    RequirementProvider(std::shared_ptr<PlayerRecord> player, std::shared_ptr<TaskRecord> tasks,
                        std::shared_ptr<TutorialRecord> tutorial, std::shared_ptr<CollectionRecord> collection,
                        std::shared_ptr<Rewards::CurrencyTracker> wallet, std::shared_ptr<Di::SignalBus> signals,
                        std::shared_ptr<IOfferPurchases> purchases,
                        std::shared_ptr<Rewards::ICollectionResolver> collections,
                        std::shared_ptr<IGrandOpening> grandOpening, std::shared_ptr<Engine::IClock> clock,
                        Di::Optional<Core::IServerSettings> settings = {},
                        Di::Optional<Framework::Core::IExceptionHandler> exceptions = {});
    ~RequirementProvider() override;

    // Subscribes the decline and the wallet, computes the spend and the shard counts, and
    // watches the collection record.
    void Initialize() override;
    void Dispose() override;

    // Every requirement holds, tested in order and stopping at the first that fails; an empty
    // list holds.
    bool IsRequirementMet(const std::vector<Data::OfferRequirement>& requirements);
    // The older form: each (name, value) as the named requirement with no second value.
    bool IsRequirementMet(const std::map<std::string, std::string>& requirements);
    // One named requirement; an unknown name is false.
    bool IsRequirementMet(std::string_view key, std::string_view value, std::string_view value2);

    float UsdLtv() const { return usdLtv_; }
    float RollingLtv() const { return rollingLtv_; }
    // Recomputes both spends now.
    void Refresh();
    // Forgets a decline (a pack with energy is being bought).
    void EnergyOffered() { energyDeclined_ = false; }
    bool EnergyDeclined() const { return energyDeclined_; }
    // Shards of rarity 0 to 5 of the current collection not collected yet.
    int ShardsRemaining(int rarity);

private:
    bool Evaluate(std::string_view key, std::string_view value, std::string_view value2);
    void OnDeclinedEnergy(const DeclinedEnergySignal& signal);
    void RebuildShardCounts();
    std::string CurrentCollectionName() const;

    std::shared_ptr<PlayerRecord> player_;
    std::shared_ptr<TaskRecord> tasks_;
    std::shared_ptr<TutorialRecord> tutorial_;
    std::shared_ptr<CollectionRecord> collection_;
    std::shared_ptr<Rewards::CurrencyTracker> wallet_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<IOfferPurchases> purchases_;
    std::shared_ptr<Rewards::ICollectionResolver> collections_;
    std::shared_ptr<IGrandOpening> grandOpening_;
    std::shared_ptr<Engine::IClock> clock_;
    Di::Optional<Core::IServerSettings> settings_;
    Di::Optional<Framework::Core::IExceptionHandler> exceptions_;

    float usdLtv_ = 0;
    float rollingLtv_ = 0;
    Engine::UtcTime lastLtvRefresh_ = Engine::UtcTime::min();
    bool energyDeclined_ = false;
    std::map<int, int> shardsRemainingByRarity_;
    std::string shardsRemainingBuiltFor_;
    bool isShardsRemainingCacheDirty_ = true;
    bool unvaluedLogged_ = false;
    std::uint64_t collectionListener_ = 0;
    Di::Subscription declined_;
    Di::Subscription balances_;
};

}  // namespace Pebblefen::Shop
