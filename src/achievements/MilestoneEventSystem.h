#pragma once
// The season pass: the timed achievement event of the Milestone kind, a free track and a VIP
// track of equal length reached with pass points (which orders pay while it runs). This finds
// the running pass, places its button on the card strip and its tab on the left, keeps the
// button on the current milestone's progress, opens the pass window, and runs the end: a
// last-chance offer of the tracks to a player who owns none (once the store's catalog is there,
// at most 30 s; without it the offer is skipped), then the end claim that pays what is left
// once under the instance's end key, then the clearing of the pass's achievements, owned tracks
// and pass points (the payments are GlimmercupPassClaims'). One pass runs at a time; after a restart an ended pass is settled once.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "achievements/EventData.h"
#include "board/Later.h"
#include "data/AchievementData.h"
#include "orders/cards/EventButtonSlot.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Async {
class Scheduler;
}
namespace Di {
class SignalBus;
}
namespace Pebblefen::Data {
class IWorldLoaded;
}
namespace Pebblefen::Framework::Core {
class IntervalTimers;
class ITimeProvider;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Orders {
class IEventButtonStrip;
}
namespace Pebblefen::Rewards {
class CurrencyTracker;
class IPremiumTrackStore;
}  // namespace Pebblefen::Rewards
namespace Pebblefen::Ui {
class DynamicViewPresenter;
class EventButton;
class TabManager;
}  // namespace Pebblefen::Ui

namespace Pebblefen::Achievements {

class AchievementEvent;
class AchievementSetCache;
class AchievementState;
class AchievementTracker;
class GlimmercupPassClaims;
class GlimmercupPassDeluxeRewardTracker;

class MilestoneEventSystem : public Di::IInitializable, public Di::IDisposable {
public:
    static constexpr const char* ViewNamespace = "Pebblefen.Views.Events.";
    static constexpr const char* ButtonKey = "MilestoneEventView";
    static constexpr const char* PurchaseViewDefault = "GlimmercupPassEventPurchaseView";
    static constexpr const char* EndClaimViewDefault = "GlimmercupPassEventEndClaimView";
    static constexpr const char* EndViewDefault = "GlimmercupPassEventEndView";
    static constexpr const char* PointsResetReason = "MilestoneEventEnd";
    static constexpr const char* PointsCurrency = "PassPoints";
    // How long the last-chance offer waits for the store's catalog before it is skipped.
    static constexpr double CatalogWaitSeconds = 30;

    // The pass window's and the purchase window's data.
    struct MilestoneEventData {
        EventData ActiveEventData;
        std::string PremiumTrackPrice, DeluxeTrackPrice, DeluxeUpgradeTrackPrice;
        bool IsExpired = false, IsFirstOpen = false, UpdateEventDataOnly = false;
        std::function<void()> OnClose;
    };
    // The end-claim window's data.
    struct EndClaimViewData {
        EventData ActiveEventData;
        std::string InstanceId, EventId;
        std::function<void()> OnClose;
    };
    struct EndViewData {
        std::function<void()> OnClose;
    };
    // What the pass window and the end claim show: the milestone the button follows.
    struct ButtonProgress {
        int Rank = 0;
        bool Done = false;
        std::int64_t Value = 0, Target = 0;
        const Data::RewardData* Reward = nullptr;
    };

    using Record = Framework::Data::ISaveManager<AchievementState>;
    using Strip = Board::Later<Orders::IEventButtonStrip>;
    using Deps = Di::Deps<AchievementTracker, AchievementSetCache, Strip, Record, Di::SignalBus, AchievementEvent,
                          Async::Scheduler, GlimmercupPassDeluxeRewardTracker, Framework::Core::ITimeProvider,
                          Di::Optional<Framework::Core::IntervalTimers>, Di::Optional<Ui::DynamicViewPresenter>,
                          Di::Optional<Data::IWorldLoaded>, Di::Optional<Ui::TabManager>,
                          Di::Optional<Rewards::IPremiumTrackStore>, Di::Optional<Rewards::CurrencyTracker>,
                          Di::Optional<GlimmercupPassClaims>>;
    MilestoneEventSystem(
        std::shared_ptr<AchievementTracker> tracker, std::shared_ptr<AchievementSetCache> set,
        std::shared_ptr<Strip> strip, std::shared_ptr<Record> record, std::shared_ptr<Di::SignalBus> signals,
        std::shared_ptr<AchievementEvent> achievementEvent, std::shared_ptr<Async::Scheduler> scheduler,
        std::shared_ptr<GlimmercupPassDeluxeRewardTracker> deluxe, std::shared_ptr<Framework::Core::ITimeProvider> time,
        Di::Optional<Framework::Core::IntervalTimers> timers = {}, Di::Optional<Ui::DynamicViewPresenter> views = {},
        Di::Optional<Data::IWorldLoaded> worldLoaded = {}, Di::Optional<Ui::TabManager> tabs = {},
        Di::Optional<Rewards::IPremiumTrackStore> store = {}, Di::Optional<Rewards::CurrencyTracker> wallet = {},
        Di::Optional<GlimmercupPassClaims> claims = {});
    ~MilestoneEventSystem() override;
    MilestoneEventSystem(const MilestoneEventSystem&) = delete;
    MilestoneEventSystem& operator=(const MilestoneEventSystem&) = delete;

    void Initialize() override;
    void Dispose() override;

    // The milestone the button follows: the first running one that is the first or follows a
    // reached one, its progress relative to the previous target; Done when all are reached.
    static ButtonProgress CurrentMilestone(const std::vector<Data::AchievementStatus>& statuses,
                                           const std::vector<std::int64_t>& currents,
                                           const std::vector<std::int64_t>& targets);

    void EnableAnyActiveEvent();
    void OnEventsRefreshed();
    void FinishedLoading();
    void OnOneSecond();
    void RefreshProgress();
    void OnRefreshAchievements(const std::optional<std::string>& statId);
    void ShowMilestoneEventView(const EventData& eventData, bool isExpired, bool refreshOnly, bool updateEventDataOnly,
                                std::function<void()> onClose);
    // The store's price of a bundle member name; empty when it cannot be read.
    std::string GetBundlePrice(const std::string& bundleId) const;

    const EventData* ActiveEvent() const { return activeEvent_ ? &*activeEvent_ : nullptr; }
    Ui::EventButton* Button() const { return slot_.Get(); }
    const std::string& ActiveInstanceId() const { return activeEventInstanceId_; }
    bool IsEndRunning() const { return endRunning_; }

private:
    bool HasVip(const std::string& name) const;
    bool HasDeluxe(const std::string& name) const;
    void OnEnable(const Data::EventDataBase& definition);
    Async::Task<void> Enable(EventData definition);
    void EndCheck();
    void OnDisable();
    void ProcessExpired();
    void OnEnded(const Data::EventDataBase& definition);
    Async::Task<void> RunEnd(EventData definition);
    void ShowEndWindows(const EventData& definition);
    void Finish(const EventData& definition);
    bool Claimable(const EventData& definition, bool withVip) const;
    MilestoneEventData WindowData(const EventData& eventData) const;

    std::shared_ptr<AchievementTracker> tracker_;
    std::shared_ptr<AchievementSetCache> set_;
    std::shared_ptr<Strip> strip_;
    std::shared_ptr<Record> record_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<AchievementEvent> achievementEvent_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<GlimmercupPassDeluxeRewardTracker> deluxe_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    Di::Optional<Framework::Core::IntervalTimers> timers_;
    Di::Optional<Ui::DynamicViewPresenter> views_;
    Di::Optional<Data::IWorldLoaded> worldLoaded_;
    Di::Optional<Ui::TabManager> tabs_;
    Di::Optional<Rewards::IPremiumTrackStore> store_;
    Di::Optional<Rewards::CurrencyTracker> wallet_;
    Di::Optional<GlimmercupPassClaims> claims_;

    std::optional<EventData> activeEvent_;
    std::string activeEventInstanceId_;
    Orders::EventButtonSlot slot_;
    bool isViewShowing_ = false;
    bool enableInProgress_ = false;
    bool endRunning_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::uint64_t secondListener_ = 0;
    std::vector<Di::Subscription> subscriptions_;
};

}  // namespace Pebblefen::Achievements
