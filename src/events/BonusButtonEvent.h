#pragma once
// The bonus-button event: a timed booster on top of the cosmetic progression. While one of its
// instances runs (the first feed record of a BonusButtonEventData config), every order that pays
// cosmetic-progression points pays "BonusButtonEventPercentage" more (the order rewards read the
// saved record for that). The player sees a small button on the card strip with the time left;
// its tap opens the bonus view, which also opens by itself when a new instance starts.
//
// It starts up once the player has done the trigger task ("BonusButtonEventTrigger") or the
// grand opening runs, and only while the cosmetic progression runs; until then every completed
// task tries again. Started, it follows the feed: at the minute tick, on resume and, in the last
// minute of an instance, by a one-shot timer at its end. A new id ends the old instance before
// the new one starts (EventEnd, then EventStart); the instance saved before a restart resumes
// (EventActive) without opening the view.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/Later.h"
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
class ISendAnalyticsCommand;
}
namespace Pebblefen::Data {
class BonusButtonEventState;
class IDataLoader;
class TaskState;
struct BonusButtonEventData;
}  // namespace Pebblefen::Data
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
class ICosmeticEventRecords;
class IEventButtonStrip;
}  // namespace Pebblefen::Orders
namespace Pebblefen::Ui {
class DynamicViewPresenter;
class EventButton;
}  // namespace Pebblefen::Ui

namespace Pebblefen::Events {

class EventSchedule;
class IEventSettings;

class BonusButtonEvent final : public Di::IInitializable, public Di::IDisposable {
public:
    // Fired when an instance becomes active (true) or ends (false); nobody need listen.
    struct ActiveChangedSignal {
        bool IsActive = false;
    };

    static constexpr const char* ViewName = "BonusButtonEventView";
    static constexpr int ViewPriority = -2147483647 - 1;

    using Record = Framework::Data::ISaveManager<Data::BonusButtonEventState>;
    using Tasks = Framework::Data::ISaveManager<Data::TaskState>;
    using Strip = Board::Later<Orders::IEventButtonStrip>;
    using Deps =
        Di::Deps<EventSchedule, Record, Tasks, IEventSettings, Framework::Core::ITimeProvider, Di::SignalBus,
                 Async::Scheduler, Data::IDataLoader, Di::Optional<Orders::ICosmeticEventRecords>, Di::Optional<Strip>,
                 Di::Optional<Framework::Core::IntervalTimers>, Di::Optional<Framework::Core::IApplicationLifecycle>,
                 Di::Optional<Core::ISendAnalyticsCommand>, Di::Optional<Ui::DynamicViewPresenter>,
                 Di::Optional<Framework::Ui::IViewDisplayManager>>;
    BonusButtonEvent(std::shared_ptr<EventSchedule> schedule, std::shared_ptr<Record> state,
                     std::shared_ptr<Tasks> tasks, std::shared_ptr<IEventSettings> settings,
                     std::shared_ptr<Framework::Core::ITimeProvider> time, std::shared_ptr<Di::SignalBus> signals,
                     std::shared_ptr<Async::Scheduler> scheduler, std::shared_ptr<Data::IDataLoader> definitions,
                     Di::Optional<Orders::ICosmeticEventRecords> cosmeticEvents = {}, Di::Optional<Strip> strip = {},
                     Di::Optional<Framework::Core::IntervalTimers> timers = {},
                     Di::Optional<Framework::Core::IApplicationLifecycle> lifecycle = {},
                     Di::Optional<Core::ISendAnalyticsCommand> analytics = {},
                     Di::Optional<Ui::DynamicViewPresenter> viewPresenter = {},
                     Di::Optional<Framework::Ui::IViewDisplayManager> viewDisplay = {});
    ~BonusButtonEvent() override;
    BonusButtonEvent(const BonusButtonEvent&) = delete;
    BonusButtonEvent& operator=(const BonusButtonEvent&) = delete;

    // Hears completed tasks, then tries to start up.
    void Initialize() override;
    void Dispose() override;

    // The start-up attempt (fire-and-forget): once, when allowed and the cosmetic progression runs.
    void Init();
    // Brings the record, the button and the end timer in line with the feed; a failed feed fails it
    // and leaves the record as it was.
    Async::Task<void> RefreshActiveEvent();

    bool IsInited() const { return isInited_; }
    bool IsInitInProgress() const { return isInitInProgress_; }
    // Started up and an instance runs.
    bool IsActive() const;
    // The config of the running instance, or the current definition without one.
    const Data::BonusButtonEventData& GetActiveEventData() const;
    // The view template's name of that config; none when empty.
    std::optional<std::string> ResolveViewPrefabName() const;
    void ShowEventView();
    void EnableEventButton();
    void DisableEventButton();
    void ProcessEndOfEvent();

    void OnOneSecond();
    void OnOneMinute();
    void OnApplicationPaused(bool paused);

    // The strip button while it lives.
    Ui::EventButton* Button() const;
    // When the one-shot end timer fires (none while none is set).
    std::optional<Engine::UtcTime> EndTimerDue() const { return endTimerDue_; }

private:
    Async::Task<void> InitAttempt();
    Async::Task<void> ProcessStartOfEvent();
    Async::Task<void> EnableEventButtonAsync();
    void ClearState();
    void SendAnalytics(const char* event, const std::string& instanceId);
    void StartRefresh(const char* name);
    void SetEndTimer(double seconds);

    std::shared_ptr<EventSchedule> schedule_;
    std::shared_ptr<Record> state_;
    std::shared_ptr<Tasks> tasks_;
    std::shared_ptr<IEventSettings> settings_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Data::IDataLoader> definitions_;
    Di::Optional<Orders::ICosmeticEventRecords> cosmeticEvents_;
    Di::Optional<Strip> strip_;
    Di::Optional<Framework::Core::IntervalTimers> timers_;
    Di::Optional<Framework::Core::IApplicationLifecycle> lifecycle_;
    Di::Optional<Core::ISendAnalyticsCommand> analytics_;
    Di::Optional<Ui::DynamicViewPresenter> viewPresenter_;
    Di::Optional<Framework::Ui::IViewDisplayManager> viewDisplay_;

    bool isInited_ = false;
    bool isInitInProgress_ = false;
    // The strip button: asked for (its template is being made) and, once made, kept.
    Orders::EventButtonSlot slot_;
    std::optional<Engine::UtcTime> endTimerDue_;
    std::shared_ptr<int> endTimer_;
    std::uint64_t secondListener_ = 0, minuteListener_ = 0, pauseListener_ = 0;
    Di::Subscription taskCompleted_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Events
