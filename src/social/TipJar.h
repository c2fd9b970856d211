#pragma once
// The tip jar: social items used on the board pour their tips into it (Increment adds them to the
// Social balance at once and queues one fill step each). Each level has a target number of tips
// and one to three rewards; a full level pays its rewards into the reward slots over the task
// card strip and the next level starts; after the last the jar shows "Done!". It runs in periods
// of DurationInHours: when one ends, the jar starts again at level 0.
//
// The per-frame scheduler does at most one thing per interval (0.2 s below 10 tips, 0.1 s below
// 50, else 0.05 s), first a waiting payout (then a pause of 1 s), else a fill step, else a period
// restart. The fill steps still to run are kept in the record (saved with the tips' balance, and
// again whenever the jar is saved), so a game killed mid-animation pours them on its next start.
// A payout credits the level's rewards at once through the reward ledger under
// "tipjar:{LastRefresh}:{level}" in one save commit with the jar's next level; the flights into
// the slots are decoration. At most one period restart waits at a time. Fill steps still queued
// when the game pauses or closes are applied at once and saved.
//
// While on, the jar shows itself again on every refresh of the shop's offers (a collection event
// that starts or ends changes how a card pack reward shows).
//
// Activation happens once, when "IsTipJarEnabled" is on and social is enabled; until then the
// jar takes nothing and the board turns social items into energy.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/ITipJar.h"
#include "framework/core/EventHandlers.h"
#include "framework/data/ISaveManager.h"
#include "framework/data/SaveData.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "social/TipJarDefinition.h"
#include "social/TipJarEventData.h"

namespace Di {
class SignalBus;
}  // namespace Di
namespace Engine {
class Timers;
}  // namespace Engine
namespace Pebblefen::Core {
class ILocalizedTextProvider;
class IServerSettings;
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core
namespace Pebblefen::Framework::Core {
class IApplicationLifecycle;
class ITimeProvider;
class IntervalTimers;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Framework::Data {
class ISaveCommits;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Data {
class CollectionState;
class DataLoader;
class TipJarState;
struct ProducerState;
struct RewardData;
}  // namespace Pebblefen::Data
namespace Pebblefen::Producers {
class ITileSelectorFactory;
}  // namespace Pebblefen::Producers
namespace Pebblefen::Rewards {
class CurrencyTracker;
class IOfferRefreshes;
class RewardGranter;
class RewardLanding;
class RewardLedger;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Social {

class ITipJarWidget;
class Social;
class TipJarProducer;

class TipJar final : public Board::ITipJar, public Di::IInitializable, public Di::ITickable, public Di::IDisposable {
public:
    static constexpr const char* TipJarId = "TipJar";
    static constexpr const char* EnabledSetting = "IsTipJarEnabled";
    static constexpr const char* Reason = "Tip Jar";
    static constexpr const char* TitleKey = "SOCIALEVENT_TITLE";
    static constexpr float SlowIncrementInterval = 0.2f;
    static constexpr float MediumIncrementInterval = 0.1f;
    static constexpr float FastIncrementInterval = 0.05f;

    using Interfaces = Di::Interfaces<Board::ITipJar>;
    using TipJarRecord = Framework::Data::ISaveManager<Data::TipJarState>;
    using CollectionRecord = Framework::Data::ISaveManager<Data::CollectionState>;
    using Deps =
        Di::Deps<Di::SignalBus, TipJarRecord, Data::DataLoader, Rewards::CurrencyTracker, Core::IServerSettings, Social,
                 Framework::Core::ITimeProvider, Framework::Core::IntervalTimers, Producers::ITileSelectorFactory,
                 Engine::Timers, Rewards::RewardLedger, Rewards::RewardLanding, Di::All<Rewards::RewardGranter>,
                 Di::Optional<CollectionRecord>, Di::Optional<Framework::Data::ISaveCommits>,
                 Di::Optional<Framework::Core::IApplicationLifecycle>, Di::Optional<ITipJarWidget>,
                 Di::Optional<Core::ISendAnalyticsCommand>, Di::Optional<Core::ILocalizedTextProvider>,
                 Di::Optional<Rewards::IOfferRefreshes>>;
    TipJar(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<TipJarRecord> record,
           std::shared_ptr<Data::DataLoader> data, std::shared_ptr<Rewards::CurrencyTracker> wallet,
           std::shared_ptr<Core::IServerSettings> settings, std::shared_ptr<Social> social,
           std::shared_ptr<Framework::Core::ITimeProvider> time,
           std::shared_ptr<Framework::Core::IntervalTimers> timers,
           std::shared_ptr<Producers::ITileSelectorFactory> selectors, std::shared_ptr<Engine::Timers> engineTimers,
           std::shared_ptr<Rewards::RewardLedger> ledger, std::shared_ptr<Rewards::RewardLanding> landing,
           Di::All<Rewards::RewardGranter> granters, Di::Optional<CollectionRecord> collections = {},
           Di::Optional<Framework::Data::ISaveCommits> commits = {},
           Di::Optional<Framework::Core::IApplicationLifecycle> lifecycle = {}, Di::Optional<ITipJarWidget> widget = {},
           Di::Optional<Core::ISendAnalyticsCommand> analytics = {},
           Di::Optional<Core::ILocalizedTextProvider> texts = {},
           Di::Optional<Rewards::IOfferRefreshes> offerRefreshes = {});
    ~TipJar() override;

    void Initialize() override;
    void Tick() override;
    void Dispose() override;

    // Board::ITipJar
    bool IsActive() const override { return isActivated_; }
    bool IsComplete() const override;
    void Increment(int amount) override;

    // A producer is there and holds rewards to pay.
    bool HasReward() const;
    // Starts a new period at level 0 (the debug menu offers it too).
    void Refresh();

    // The interval of a level's target: below 10, below 50, else.
    static float IncrementIntervalFor(int target);
    // The claim key of a level's payout in the period that began at `lastRefresh`.
    static std::string ClaimKey(Framework::Data::SaveTime lastRefresh, int level);
    // The label of a fill: "{rounded fill × target}/{target}" (a half goes to the even neighbour).
    static std::string LabelFor(float powerLevel, int target);
    // A card pack while no collection event runs pays 15 energy instead.
    static Data::RewardData Substitute(const Data::RewardData& reward, bool collectionEventRuns);

    const TipJarDefinition& Definition() const { return data_; }
    // The definition in force (read from the loader's variant at start); before activation.
    void SetDefinition(TipJarDefinition definition) { data_ = std::move(definition); }
    int PendingIncrement() const { return State().PendingIncrement; }
    int PendingReward() const { return pendingReward_; }
    int PendingRefresh() const { return pendingRefresh_; }
    float IncrementInterval() const { return incrementInterval_; }
    // The one-second step: queues a period restart once the period is over, shows the time left.
    void OnOneSecond();
    // Applies the queued fill steps at once, without animation, up to a level that fills (the
    // rest wait in the record for its payout), and saves.
    void ApplyPending();
    // Opens the reward track of the jar's levels (the jar's button).
    void ShowRewardTrack();
    // What the reward track shows: its title, the period's end, the record and the levels.
    TipJarEventData EventData() const;
    // The label shown now.
    const std::string& Label() const { return label_; }

private:
    void CheckActivation();
    void Activate();
    void ConfigureProducer(int level);
    void ConfigureIncrementInterval();
    void IncrementStep(bool animate);
    bool ProduceReward();
    void UpdateProgress();
    bool CollectionEventRuns() const;
    Data::TipJarState& State() const;
    std::shared_ptr<Data::ProducerState> ProducerStatePtr() const;
    Rewards::RewardGranter* GranterFor(const Data::RewardData& reward) const;

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<TipJarRecord> record_;
    std::shared_ptr<Data::DataLoader> loader_;
    std::shared_ptr<Rewards::CurrencyTracker> wallet_;
    std::shared_ptr<Core::IServerSettings> settings_;
    std::shared_ptr<Social> social_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    std::shared_ptr<Framework::Core::IntervalTimers> timers_;
    std::shared_ptr<Producers::ITileSelectorFactory> selectors_;
    std::shared_ptr<Engine::Timers> engineTimers_;
    std::shared_ptr<Rewards::RewardLedger> ledger_;
    std::shared_ptr<Rewards::RewardLanding> landing_;
    std::vector<std::shared_ptr<Rewards::RewardGranter>> granters_;
    std::shared_ptr<CollectionRecord> collections_;
    std::shared_ptr<Framework::Data::ISaveCommits> commits_;
    std::shared_ptr<Framework::Core::IApplicationLifecycle> lifecycle_;
    std::shared_ptr<ITipJarWidget> widget_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
    std::shared_ptr<Rewards::IOfferRefreshes> offerRefreshes_;
    std::optional<std::uint64_t> offerListener_;

    TipJarDefinition data_;
    bool isActivated_ = false;
    int pendingReward_ = 0, pendingRefresh_ = 0;
    float incrementInterval_ = SlowIncrementInterval;
    float timeSinceLastIncrement_ = 0;
    std::unique_ptr<TipJarProducer> producer_;
    Framework::Core::EventHandlers<>::Id rechargeListener_{};
    std::optional<std::uint64_t> secondListener_;
    std::optional<std::uint64_t> pauseListener_;
    std::string label_;
    std::vector<Di::Subscription> subscriptions_;
};

}  // namespace Pebblefen::Social
