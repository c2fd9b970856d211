#pragma once
// The card-pack event: a timed window of the event schedule during which orders pay card packs
// besides their usual rewards (the order rewards read CardPackEventState). It switches on once
// the season service runs, the player has done the trigger task ("CardPackEventTrigger"; not
// needed in the grand opening) and a collection season runs; until then every completed task
// tries again. Then it follows the schedule like the seasons do (minute tick, resume, a one-shot
// timer in the last minute; one refresh at a time): a new instance is saved and its strip button
// shows at once, while its window and "EventStart" wait for a clear screen and the season's
// introduction. The button counts down each second and opens the window; an end hides it and
// sends "EventEnd" (earned packs stay queued until the season ends).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "board/Later.h"
#include "collections/ScheduleFollower.h"
#include "orders/cards/EventButtonSlot.h"
#include "platform/async/Task.h"
#include "platform/base/Clock.h"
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
namespace Pebblefen::Core {
class IServerSettings;
class ILocalizedTextProvider;
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
class CardPackEventState;
class CollectionState;
class IDataLoader;
class TaskState;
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
namespace Pebblefen::Orders {
class IEventButtonStrip;
}
namespace Pebblefen::Ui {
class EventButton;
}

namespace Pebblefen::Collections {

class Collections;

class CardPackEvent final : public Di::IInitializable, public Di::IDisposable {
public:
    // Opens the event window.
    struct ShowViewSignal {};

    static constexpr const char* TriggerSetting = "CardPackEventTrigger";
    static constexpr const char* DefaultTrigger = "Cafe-Zone01-01Cafe-016PlacePlants";
    static constexpr const char* ViewName = "CardPackEventView";
    static constexpr const char* ButtonTemplate = "Templates/CardPackEventButton";
    static constexpr int ViewPriority = -2147483647 - 1;

    using Record = Framework::Data::ISaveManager<Data::CardPackEventState>;
    using CollectionRecord = Framework::Data::ISaveManager<Data::CollectionState>;
    using Tasks = Framework::Data::ISaveManager<Data::TaskState>;
    using Strip = Board::Later<Orders::IEventButtonStrip>;
    using Interfaces = Di::Interfaces<Di::IInitializable, Di::IDisposable>;
    using Deps =
        Di::Deps<Events::EventSchedule, Record, CollectionRecord, Tasks, Collections, Framework::Core::ITimeProvider,
                 Di::SignalBus, Async::Scheduler, Data::IDataLoader, Di::Optional<Core::IServerSettings>,
                 Di::Optional<Strip>, Di::Optional<Framework::Core::IntervalTimers>,
                 Di::Optional<Framework::Core::IApplicationLifecycle>, Di::Optional<Core::ISendAnalyticsCommand>,
                 Di::Optional<Framework::Ui::IViewDisplayManager>, Di::Optional<Core::ILocalizedTextProvider>>;

    CardPackEvent(std::shared_ptr<Events::EventSchedule> schedule, std::shared_ptr<Record> state,
                  std::shared_ptr<CollectionRecord> collections, std::shared_ptr<Tasks> tasks,
                  std::shared_ptr<Collections> seasons, std::shared_ptr<Framework::Core::ITimeProvider> time,
                  std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Async::Scheduler> scheduler,
                  std::shared_ptr<Data::IDataLoader> definitions, Di::Optional<Core::IServerSettings> settings = {},
                  Di::Optional<Strip> strip = {}, Di::Optional<Framework::Core::IntervalTimers> timers = {},
                  Di::Optional<Framework::Core::IApplicationLifecycle> lifecycle = {},
                  Di::Optional<Core::ISendAnalyticsCommand> analytics = {},
                  Di::Optional<Framework::Ui::IViewDisplayManager> viewDisplay = {},
                  Di::Optional<Core::ILocalizedTextProvider> texts = {});
    ~CardPackEvent() override;
    CardPackEvent(const CardPackEvent&) = delete;
    CardPackEvent& operator=(const CardPackEvent&) = delete;

    void Initialize() override;
    void Dispose() override;

    // The switch-on attempt (fire-and-forget): waits for the season service, then once.
    void Init();
    Async::Task<void> RefreshActiveEvent();
    bool IsInited() const { return isInited_; }
    // Switched on and an instance runs.
    bool IsActive() const;
    void ShowEventView();
    void OnOneSecond();
    void OnOneMinute();
    void OnApplicationPaused(bool paused);
    std::optional<Engine::UtcTime> EndTimerDue() const { return follower_->EndTimerDue(); }
    // The strip button while it lives.
    Ui::EventButton* Button() const;

private:
    Async::Task<void> InitAttempt();
    Async::Task<void> RefreshOnce();
    Async::Task<void> ProcessStartOfEvent();
    void ProcessEndOfEvent();
    void ClearState();
    void SendAnalytics(const char* event, const std::string& instanceId);
    bool TriggerMet() const;
    void EnableEventButton();
    Async::Task<void> EnableEventButtonAsync();
    void DisableEventButton();
    void MarkStripDirty();
    std::string Text(const char* field) const;

    std::shared_ptr<Events::EventSchedule> schedule_;
    std::shared_ptr<Record> state_;
    std::shared_ptr<CollectionRecord> collections_;
    std::shared_ptr<Tasks> tasks_;
    std::shared_ptr<Collections> seasons_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Data::IDataLoader> definitions_;
    Di::Optional<Core::IServerSettings> settings_;
    Di::Optional<Strip> strip_;
    Di::Optional<Framework::Core::IntervalTimers> timers_;
    Di::Optional<Framework::Core::IApplicationLifecycle> lifecycle_;
    Di::Optional<Core::ISendAnalyticsCommand> analytics_;
    Di::Optional<Framework::Ui::IViewDisplayManager> viewDisplay_;
    Di::Optional<Core::ILocalizedTextProvider> texts_;

    bool isInited_ = false;
    bool isInitInProgress_ = false;
    bool waitingForSeasons_ = false;
    Orders::EventButtonSlot slot_;
    std::unique_ptr<ScheduleFollower> follower_;
    std::uint64_t secondListener_ = 0, minuteListener_ = 0, pauseListener_ = 0;
    std::vector<Di::Subscription> subscriptions_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Collections
