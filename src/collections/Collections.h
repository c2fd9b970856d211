#pragma once
// The collection seasons. Once the player has done the trigger task ("CollectionsTrigger") the
// service follows the event schedule: the first running collection event is the season. A new
// one is saved in the collection record (instance and end date), the pity counters and the
// offers' guaranteed-shard candidates are cleared, and once the screen is clear the bottom bar's
// button shows and "EventStart" goes out; packs now open into shards. An ended or replaced
// season shows its end popup, loses its unopened packs from the reward queue and sends
// "EventEnd"; a replaced one then starts its successor in the same refresh. The schedule is
// read at the minute tick, on resume and, for an end in the last minute, by a one-shot timer;
// refreshes never overlap (one asked for while another runs follows it).
//
// It also opens the book (list, set, fortune shop) in the collection's own views (the list once
// the completions due, which it asks for first, are claimed and the screen is clear), forgets a
// set's new shards, and sells fortune-shop entries for duplicate value: an entry the duplicates
// do not pay for is refused; a paid one takes its duplicates and records the reward in one save,
// then grants it under the purchase's claim key ("fortune:{number}") (a kill between is granted at the next start).
// It answers the collections tutorial (a season started in this run, the start popup).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "collections/CollectionsViewSignals.h"
#include "collections/ScheduleFollower.h"
#include "data/records/CollectionState.h"
#include "platform/async/Task.h"
#include "platform/base/Clock.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "tutorial/definitions/features/ICollectionsIntro.h"
#include "ui/SignalView.h"

namespace Async {
class Scheduler;
}
namespace Di {
class SignalBus;
}
namespace Pebblefen::Board {
class RewardQueueCommand;
}
namespace Pebblefen::Core {
class IServerSettings;
class ILocalizedTextProvider;
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
class TaskState;
struct CollectionData;
}  // namespace Pebblefen::Data
namespace Pebblefen::Events {
class EventSchedule;
}
namespace Pebblefen::Framework::Core {
class IApplicationLifecycle;
class ITimeProvider;
class IntervalTimers;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Framework::Ui {
class IViewDisplayManager;
}
namespace Pebblefen::Rewards {
class ICollectionResolver;
class RewardLedger;
}  // namespace Pebblefen::Rewards
namespace Pebblefen::Shop {
class HomeScreenOffers;
class OfferSaveData;
}  // namespace Pebblefen::Shop

namespace Pebblefen::Collections {

class CardPackOpener;
class CollectionsAnalytics;
class ShardDuplicates;

class Collections final : public Di::IInitializable, public Di::IDisposable, public Tutorial::ICollectionsIntro {
public:
    using CollectionRecord = Framework::Data::ISaveManager<Data::CollectionState>;
    using TaskRecord = Framework::Data::ISaveManager<Data::TaskState>;
    using OfferRecord = Framework::Data::ISaveManager<Shop::OfferSaveData>;
    using Interfaces = Di::Interfaces<Di::IInitializable, Di::IDisposable, Tutorial::ICollectionsIntro>;
    using Deps = Di::Deps<Di::SignalBus, CollectionRecord, TaskRecord, Rewards::ICollectionResolver, ShardDuplicates,
                          CollectionsAnalytics, Events::EventSchedule, Framework::Core::ITimeProvider, Async::Scheduler,
                          Di::Optional<Core::IServerSettings>, Di::Optional<Rewards::RewardLedger>,
                          Di::Optional<Board::RewardQueueCommand>, Di::Optional<OfferRecord>,
                          Di::Optional<Shop::HomeScreenOffers>, Di::Optional<Framework::Core::IntervalTimers>,
                          Di::Optional<Framework::Core::IApplicationLifecycle>,
                          Di::Optional<Framework::Ui::IViewDisplayManager>, Di::Optional<Core::ISendAnalyticsCommand>,
                          Di::Optional<Core::ILocalizedTextProvider>, Di::Optional<CardPackOpener>>;

    static constexpr const char* TriggerSetting = "CollectionsTrigger";
    static constexpr const char* DefaultTrigger = "Cafe-Zone01-01Cafe-014CleanBoxes";
    static constexpr const char* PrestigeSetting = "IsPrestigeCollectionAvailable";
    static constexpr const char* FortuneShopTitleKey = "FORTUNE_SHOP_REWARD_TITLE";
    static constexpr const char* FortuneShopReason = "FortuneShop";
    static constexpr int EndPopupPriority = -2147483647 - 1;

    Collections(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<CollectionRecord> record,
                std::shared_ptr<TaskRecord> tasks, std::shared_ptr<Rewards::ICollectionResolver> resolver,
                std::shared_ptr<ShardDuplicates> duplicates, std::shared_ptr<CollectionsAnalytics> analytics,
                std::shared_ptr<Events::EventSchedule> schedule, std::shared_ptr<Framework::Core::ITimeProvider> time,
                std::shared_ptr<Async::Scheduler> scheduler, Di::Optional<Core::IServerSettings> settings = {},
                Di::Optional<Rewards::RewardLedger> ledger = {}, Di::Optional<Board::RewardQueueCommand> queue = {},
                Di::Optional<OfferRecord> offers = {}, Di::Optional<Shop::HomeScreenOffers> homeOffers = {},
                Di::Optional<Framework::Core::IntervalTimers> timers = {},
                Di::Optional<Framework::Core::IApplicationLifecycle> lifecycle = {},
                Di::Optional<Framework::Ui::IViewDisplayManager> viewDisplay = {},
                Di::Optional<Core::ISendAnalyticsCommand> events = {},
                Di::Optional<Core::ILocalizedTextProvider> texts = {}, Di::Optional<CardPackOpener> opener = {});
    ~Collections() override;
    Collections(const Collections&) = delete;
    Collections& operator=(const Collections&) = delete;

    // Makes the record's missing sets, replays an ungranted purchase, hears the book's signals
    // and completed tasks, then tries to switch on.
    void Initialize() override;
    void Dispose() override;

    // Switches on once the trigger task is done (fire-and-forget; each completed task tries again).
    void Init();
    // Brings the record in line with the schedule; a failed schedule fails it, the record as it was.
    Async::Task<void> RefreshActiveEvent();
    void OnOneMinute();
    void OnApplicationPaused(bool paused);

    bool IsInited() const { return isInited_; }
    bool IsIntroducedInRun() const { return isIntroduced_; }
    // When the one-shot end timer fires (none while none is set).
    std::optional<Engine::UtcTime> EndTimerDue() const { return follower_->EndTimerDue(); }

    // The current collection's title, none without one.
    std::optional<std::string> GetEndOfEventTitle() const;
    void ShowCollection();
    void ShowCollectionSet(const ShowCollectionSetSignal& signal);
    void ShowFortuneShop();
    void BuyFortuneShopItem(const BuyFortuneShopItemSignal& signal);
    void ClearUnseen(const ClearUnseenSignal& signal);
    // The fortune-shop mark: the cost of the last entry, in list order, that `duplicatesAmount` pays.
    void UpdateLastFortuneShopThresholdCrossed(int duplicatesAmount);
    void HideCollectionsViews();
    // The signal that opens the book's list in the collection's variant.
    Ui::SignalView::ShowViewSignal ListViewSignal() const;
    // The claim key of fortune-shop purchase number `purchase` (the record counts them for good,
    // across seasons and prestige rounds).
    static std::optional<std::string> PurchaseKey(int purchase);

    // Tutorial::ICollectionsIntro.
    bool IsIntroduced() const override { return isIntroduced_; }
    StartPopup CurrentStartPopup() const override;

private:
    Async::Task<void> InitAttempt();
    Async::Task<void> RefreshOnce();
    Async::Task<void> ProcessStartOfEvent();
    void ProcessEndOfEvent();
    void ClearSeason();
    void RefreshOffers();
    void SendEvent(const char* event, const std::string& instanceId);
    // Grants the record's pending purchase (once: its key), then forgets it.
    void GrantPendingPurchase(bool reopenShop);
    std::string Text(const char* key) const;
    bool PrestigeAvailable() const;

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<CollectionRecord> record_;
    std::shared_ptr<TaskRecord> tasks_;
    std::shared_ptr<Rewards::ICollectionResolver> resolver_;
    std::shared_ptr<ShardDuplicates> duplicates_;
    std::shared_ptr<CollectionsAnalytics> analytics_;
    std::shared_ptr<Events::EventSchedule> schedule_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    Di::Optional<Core::IServerSettings> settings_;
    Di::Optional<Rewards::RewardLedger> ledger_;
    Di::Optional<Board::RewardQueueCommand> queue_;
    Di::Optional<OfferRecord> offers_;
    Di::Optional<Shop::HomeScreenOffers> homeOffers_;
    Di::Optional<Framework::Core::IntervalTimers> timers_;
    Di::Optional<Framework::Core::IApplicationLifecycle> lifecycle_;
    Di::Optional<Framework::Ui::IViewDisplayManager> viewDisplay_;
    Di::Optional<Core::ISendAnalyticsCommand> events_;
    Di::Optional<Core::ILocalizedTextProvider> texts_;
    Di::Optional<CardPackOpener> opener_;  // the list waits for the completions it shows first

    bool isInited_ = false;
    bool isInitInProgress_ = false;
    bool isIntroduced_ = false;
    std::unique_ptr<ScheduleFollower> follower_;
    std::uint64_t minuteListener_ = 0, pauseListener_ = 0;
    std::vector<Di::Subscription> subscriptions_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Collections
