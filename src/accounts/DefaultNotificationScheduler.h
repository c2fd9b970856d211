#pragma once
// The return reminders: on the first run (the player has not agreed to the privacy policy when
// the preload scene starts) it waits, a frame at a time, for the consent, logs "Scheduling
// notifications" and plans five notifications "Day1" … "Day5", one day apart from the moment of
// consent (24 h to 120 h), each with the texts "DEFAULT_NOTIFICATION_TITLE",
// "DEFAULT_NOTIFICATION_SUBTITLE" and "DEFAULT_NOTIFICATION_BODY". A run that starts with the
// consent already given plants none, and nothing cancels the series.
#include <memory>

#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Async {
class Scheduler;
}
namespace Pebblefen::Framework::Core {
class IAsyncProcessor;
}
namespace Pebblefen::Framework::Data {
class CoreSettings;
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}

namespace Pebblefen::Accounts {

class INotificationManager;

class DefaultNotificationScheduler final : public Di::IInitializable {
public:
    static constexpr int NumberOfDays = 5;
    using CoreSettingsSave = Framework::Data::ISaveManager<Framework::Data::CoreSettings>;
    using Interfaces = Di::Interfaces<Di::IInitializable>;
    using Deps = Di::Deps<INotificationManager, CoreSettingsSave, Core::ILocalizedTextProvider,
                          Framework::Core::IAsyncProcessor, Async::Scheduler>;

    DefaultNotificationScheduler(std::shared_ptr<INotificationManager> notifications,
                                 std::shared_ptr<CoreSettingsSave> coreSettings,
                                 std::shared_ptr<Core::ILocalizedTextProvider> texts,
                                 std::shared_ptr<Framework::Core::IAsyncProcessor> async,
                                 std::shared_ptr<Async::Scheduler> scheduler);
    ~DefaultNotificationScheduler() override;
    DefaultNotificationScheduler(const DefaultNotificationScheduler&) = delete;
    DefaultNotificationScheduler& operator=(const DefaultNotificationScheduler&) = delete;

    // Without consent yet, starts ScheduleNotifications; otherwise nothing.
    void Initialize() override;
    Async::Task<void> ScheduleNotifications();

private:
    std::shared_ptr<INotificationManager> notifications_;
    std::shared_ptr<CoreSettingsSave> coreSettings_;
    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
    std::shared_ptr<Framework::Core::IAsyncProcessor> async_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace Pebblefen::Accounts
