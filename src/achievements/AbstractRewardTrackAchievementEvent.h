#pragma once
// The controller of a reward-track event kind (the bats' track, the producer-tile event, the
// reward-track tile event): it starts the running instance, keeps its button on the card strip
// over the board (rank, progress to the next milestone with its reward, the claim marker, the
// time left), claims one reached milestone per tap, and settles the instance when it ends (what
// was reached and not claimed is paid in the claim window, then the event's achievements, saved
// instance and tiles are cleared and the next instance starts). A finished event with a bonus
// hands its surplus points to the bonus event that takes over its instance.
//
// The button is named by the event's window and tagged with the event's name + "Button" for the
// tutorials' pointers. A button template that cannot be made is logged and the kind is tried again
// at the next level-up, task or event refresh.
#include <cstdint>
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
}
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Orders {
class IEventButtonStrip;
}
namespace Pebblefen::Ui {
class DynamicViewPresenter;
class EventButton;
}  // namespace Pebblefen::Ui

namespace Pebblefen::Achievements {

class AchievementEvent;
class AchievementSetCache;
class AchievementState;
class AchievementTracker;

class AbstractRewardTrackAchievementEvent : public Di::IInitializable, public Di::IDisposable {
public:
    static constexpr const char* ViewNamespace = "Pebblefen.Views.Events.";

    using Record = Framework::Data::ISaveManager<AchievementState>;
    using Strip = Board::Later<Orders::IEventButtonStrip>;
    using Deps = Di::Deps<AchievementTracker, AchievementSetCache, Strip, Record, Di::SignalBus, AchievementEvent,
                          Async::Scheduler, Di::Optional<Framework::Core::IntervalTimers>,
                          Di::Optional<Ui::DynamicViewPresenter>, Di::Optional<Data::IWorldLoaded>>;
    AbstractRewardTrackAchievementEvent(
        std::shared_ptr<AchievementTracker> tracker, std::shared_ptr<AchievementSetCache> achievementSet,
        std::shared_ptr<Strip> taskCardView, std::shared_ptr<Record> achievementState,
        std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<AchievementEvent> achievementEvent,
        std::shared_ptr<Async::Scheduler> scheduler, Di::Optional<Framework::Core::IntervalTimers> timers = {},
        Di::Optional<Ui::DynamicViewPresenter> viewPresenter = {}, Di::Optional<Data::IWorldLoaded> worldLoaded = {});
    ~AbstractRewardTrackAchievementEvent() override;
    AbstractRewardTrackAchievementEvent(const AbstractRewardTrackAchievementEvent&) = delete;
    AbstractRewardTrackAchievementEvent& operator=(const AbstractRewardTrackAchievementEvent&) = delete;

    void Initialize() override;
    void Dispose() override;
    virtual Data::AchievementEventType EventType() const = 0;

    // The event window's class name ("Pebblefen.Views.Events." + the definition's view name), and
    // the short name it is registered and keyed under.
    static std::string GetEventViewType(const EventData& eventData);
    static std::string ViewKey(const EventData& eventData) { return eventData.EventViewName; }

    void EnableAnyActiveEvent();
    void DisableAnyActiveEvent();
    void OnEventsRefreshed();
    void FinishedLoading();
    void OnOneSecond();
    // The button's tap: claims the first reached milestone, or opens the event window.
    void OnClick();
    void RefreshProgress();
    void ShowEventView(const EventData& eventData, bool isExpired, bool refreshOnly, std::function<void()> onClose);

    // The bonus hand-over (see the file comment).
    void RecordBonusEndpointIfNeeded();
    void ApplyBonusCarryOver();
    void ClearBonusEndpoint(const Data::EventDataBase& newDefinition);

    const EventData* ActiveEvent() const { return activeEvent_ ? &*activeEvent_ : nullptr; }
    // The button while its object lives.
    Ui::EventButton* Button() const { return slot_.Get(); }
    bool IsEnableInProgress() const { return enableInProgress_; }

protected:
    void OnEnable(const Data::EventDataBase& definition);
    Async::Task<void> Enable(EventData definition);
    void OnDisable();
    void OnClaimComplete();
    void OnProcessExpiredEventComplete(const Data::EventDataBase& definition, bool showEndView, bool isBonusTransition);
    void Settle(const EventData& definition, bool isBonusTransition);
    std::vector<std::string> FreeTrack(const std::string& eventName) const;

    std::shared_ptr<AchievementTracker> achievementTracker_;
    std::shared_ptr<AchievementSetCache> achievementSet_;
    std::shared_ptr<Strip> taskCardView_;
    std::shared_ptr<Record> achievementState_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<AchievementEvent> achievementEvent_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    Di::Optional<Framework::Core::IntervalTimers> timers_;
    Di::Optional<Ui::DynamicViewPresenter> viewPresenter_;
    Di::Optional<Data::IWorldLoaded> worldLoaded_;

    std::optional<EventData> activeEvent_;
    Orders::EventButtonSlot slot_;
    bool enableInProgress_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::uint64_t secondListener_ = 0;
    std::vector<Di::Subscription> subscriptions_;
};

}  // namespace Pebblefen::Achievements
