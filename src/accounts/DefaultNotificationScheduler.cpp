/*
 * Initialize reads the consent once and, if it is missing, starts a coroutine that waits for it
 * and then plans the whole series in one pass. The coroutine can outlast this object, so it holds
 * only a weak reference to alive_ and tests that before it touches a member again. The
 * notifications go out through INotificationManager, each under an identifier of its own.
 */
#include "accounts/DefaultNotificationScheduler.h"

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>

#include "accounts/INotificationManager.h"
#include "core/ILocalizedTextProvider.h"
#include "framework/core/IAsyncProcessor.h"
#include "framework/data/CoreSettings.h"
#include "framework/data/ISaveManager.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"

namespace Pebblefen::Accounts {

DefaultNotificationScheduler::DefaultNotificationScheduler(std::shared_ptr<INotificationManager> notifications,
                                                           std::shared_ptr<CoreSettingsSave> coreSettings,
                                                           std::shared_ptr<Core::ILocalizedTextProvider> texts,
                                                           std::shared_ptr<Framework::Core::IAsyncProcessor> async,
                                                           std::shared_ptr<Async::Scheduler> scheduler)
    : notifications_(std::move(notifications)),
      coreSettings_(std::move(coreSettings)),
      texts_(std::move(texts)),
      async_(std::move(async)),
      scheduler_(std::move(scheduler)) {
    if (!notifications_ || !coreSettings_ || !texts_ || !async_ || !scheduler_)
        throw std::invalid_argument("DefaultNotificationScheduler: a dependency is missing");
}

DefaultNotificationScheduler::~DefaultNotificationScheduler() = default;

void DefaultNotificationScheduler::Initialize() {
    if (!coreSettings_->Data().AgreedToPrivacyPolicy) async_->StartCoroutine(ScheduleNotifications());
}

Async::Task<void> DefaultNotificationScheduler::ScheduleNotifications() {
    std::weak_ptr<char> alive = alive_;
    // The condition holds its own reference to the settings and not `this`, so it can still be
    // polled after the scheduler object is gone.
    auto coreSettings = coreSettings_;
    std::function<bool()> agreed = [coreSettings] { return coreSettings->Data().AgreedToPrivacyPolicy; };
    co_await scheduler_->WaitUntil(agreed);
    // An expired token means the members below no longer exist, so this test must stay directly
    // after the wait.
    if (alive.expired()) co_return;
    Engine::Log::Info("Scheduling notifications");
    // Day 3 is planned as "Day3" with a delay of 72 hours. The texts are looked up here, after the
    // consent, and not when the wait began.
    for (int day = 1; day <= NumberOfDays; ++day) {
        notifications_->ScheduleNotification(
            {"Day" + std::to_string(day), texts_->GetLocalString("DEFAULT_NOTIFICATION_TITLE"),
             texts_->GetLocalString("DEFAULT_NOTIFICATION_SUBTITLE"),
             texts_->GetLocalString("DEFAULT_NOTIFICATION_BODY")},
            std::chrono::hours(24 * day));
    }
}

}  // namespace Pebblefen::Accounts
