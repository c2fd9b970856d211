#pragma once
// The daily challenge: the achievement event of the DailyChallenge kind. Its tasks are grouped
// into days (a task's category label is its day) and day N opens once the instance has run for
// more than N - 1 days, whether or not the player came by on the days before; the day-0
// achievements are the point milestones, the last of them the final reward. This places the
// small button on the card strip (its pip shows while an open day holds a completed task),
// counts the player's play days into "DailyChallengeNewPlayDay" (a play day starts every day at
// the instance's end time of day), opens the window by itself once per run of the game when a
// day has opened since the last count and the challenge's tutorial is done, and sends a toast
// for a task completed in play (at most one every 3 s). At the end nothing is shown: tasks
// completed and never claimed are lost, and the achievements and the day counts are cleared.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "achievements/EventData.h"
#include "board/Later.h"
#include "data/AchievementData.h"
#include "data/RewardData.h"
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
namespace Pebblefen::Data {
class DailyChallengeEventState;
class IWorldLoaded;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Core {
class IApplicationLifecycle;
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
namespace Pebblefen::Tutorial {
class TutorialState;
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
class IAchievementEventCache;

// The daily challenge's definition: the shared event fields with its button and window.
using DailyChallengeEventData = EventData;

class DailyChallengeEvent : public Di::IInitializable, public Di::IDisposable {
public:
    static constexpr const char* ViewNamespace = "Pebblefen.Views.Events.";
    static constexpr const char* PlayDayStat = "DailyChallengeNewPlayDay";
    static constexpr const char* TutorialPhase = "DailyChallengeEvent";
    static constexpr double NewDayCheckSeconds = 2.0;
    static constexpr double ToastSpacingSeconds = 3.0;

    // The window's data.
    struct DailyChallengeEventViewData {
        DailyChallengeEventData ActiveEventData;
        bool IsExpired = false, IsFirstOpen = false;
        std::function<void()> OnClose;
    };
    using Record = Framework::Data::ISaveManager<AchievementState>;
    using DayRecord = Framework::Data::ISaveManager<Data::DailyChallengeEventState>;
    using TutorialRecord = Framework::Data::ISaveManager<Tutorial::TutorialState>;
    using Strip = Board::Later<Orders::IEventButtonStrip>;
    using Deps = Di::Deps<AchievementTracker, AchievementSetCache, Strip, Record, DayRecord, Di::SignalBus,
                          AchievementEvent, IAchievementEventCache, Async::Scheduler, Framework::Core::ITimeProvider,
                          Di::Optional<Framework::Core::IntervalTimers>, Di::Optional<TutorialRecord>,
                          Di::Optional<Ui::DynamicViewPresenter>, Di::Optional<Data::IWorldLoaded>,
                          Di::Optional<Framework::Core::IApplicationLifecycle>>;
    DailyChallengeEvent(std::shared_ptr<AchievementTracker> tracker, std::shared_ptr<AchievementSetCache> set,
                        std::shared_ptr<Strip> strip, std::shared_ptr<Record> record,
                        std::shared_ptr<DayRecord> dayRecord, std::shared_ptr<Di::SignalBus> signals,
                        std::shared_ptr<AchievementEvent> achievementEvent,
                        std::shared_ptr<IAchievementEventCache> eventCache, std::shared_ptr<Async::Scheduler> scheduler,
                        std::shared_ptr<Framework::Core::ITimeProvider> time,
                        Di::Optional<Framework::Core::IntervalTimers> timers = {},
                        Di::Optional<TutorialRecord> tutorial = {}, Di::Optional<Ui::DynamicViewPresenter> views = {},
                        Di::Optional<Data::IWorldLoaded> worldLoaded = {},
                        Di::Optional<Framework::Core::IApplicationLifecycle> lifecycle = {});
    ~DailyChallengeEvent() override;
    DailyChallengeEvent(const DailyChallengeEvent&) = delete;
    DailyChallengeEvent& operator=(const DailyChallengeEvent&) = delete;

    void Initialize() override;
    void Dispose() override;

    // Days open `elapsed` after the start: the elapsed days rounded up (0 at the very start, 1
    // during the first 24 hours, ...; none before the start). None when the count does not fit.
    static std::optional<int> DaysUnlocked(Engine::UtcTime start, Engine::UtcTime now);
    // The first play-day boundary after `lastPlay`: that day at the end's time of day when the
    // last play was earlier in the day, else the next day at that time (all universal time).
    static Engine::UtcTime NextPlayDayBoundary(Engine::UtcTime lastPlay, Engine::UtcTime end);
    // Whether a toast of `current` may show now: from 1 up, on the update interval (-1 every
    // value, 0 never), and more than 3 s after the last one (none yet: `last` is the minimum).
    static bool ToastAllowed(std::int64_t current, std::int64_t updateInterval, Engine::UtcTime last,
                             Engine::UtcTime now);
    // A task's day from its category label; none when it is not an integer.
    static std::optional<int> DayOf(const Data::AchievementDataBase& achievement);

    void EnableAnyActiveEvent();
    void OnEventsRefreshed();
    void FinishedLoading();
    void OnOneSecond();
    void OnOneMinute();
    void OnAchievementCompleted();
    void CheckForNewPlayDate();
    void CheckForNewDayUnlock();
    void RefreshCompletedAchievements();
    void SendToast(const std::string& title, std::int64_t current, std::int64_t max, std::int64_t updateInterval,
                   std::vector<Data::RewardData> rewards, std::function<void()> onClick);
    void ShowEventView(const DailyChallengeEventData& eventData, bool isExpired, bool refreshOnly,
                       std::function<void()> onClose);
    void HideEventView(const DailyChallengeEventData& eventData);
    void OnClick();
    // Whether an open day holds a completed, unclaimed task (the button's pip).
    bool HasNotification() const;

    const DailyChallengeEventData* ActiveEvent() const { return activeEvent_ ? &*activeEvent_ : nullptr; }
    Ui::EventButton* Button() const { return slot_.Get(); }
    int UnlockedDays() const { return daysUnlocked_; }
    bool IsNewDayUnlockChecked() const { return isNewDayUnlockChecked_; }

private:
    void OnEnable(const Data::EventDataBase& definition);
    Async::Task<void> Enable(DailyChallengeEventData definition);
    Async::Task<void> NewDayCheckLater();
    void ComputeDaysUnlocked();
    bool IsTutorialDone() const;
    void OnDisable();
    void ProcessExpired();
    void OnEnded(const Data::EventDataBase& definition);

    std::shared_ptr<AchievementTracker> tracker_;
    std::shared_ptr<AchievementSetCache> set_;
    std::shared_ptr<Strip> strip_;
    std::shared_ptr<Record> record_;
    std::shared_ptr<DayRecord> dayRecord_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<AchievementEvent> achievementEvent_;
    std::shared_ptr<IAchievementEventCache> eventCache_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    Di::Optional<Framework::Core::IntervalTimers> timers_;
    Di::Optional<TutorialRecord> tutorial_;
    Di::Optional<Ui::DynamicViewPresenter> views_;
    Di::Optional<Data::IWorldLoaded> worldLoaded_;
    Di::Optional<Framework::Core::IApplicationLifecycle> lifecycle_;

    std::optional<DailyChallengeEventData> activeEvent_;
    Orders::EventButtonSlot slot_;
    bool enableInProgress_ = false;
    bool isNewDayUnlockChecked_ = false;
    int daysUnlocked_ = 0;
    Engine::UtcTime lastToast_ = Engine::UtcTime::min();
    std::set<std::string> completedAchievements_;
    Engine::UtcTime eventEndDate_ = Engine::UtcTime::min();
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::uint64_t secondListener_ = 0, minuteListener_ = 0, pauseListener_ = 0;
    std::vector<Di::Subscription> subscriptions_;
};

}  // namespace Pebblefen::Achievements
