/*
 * Gathers the services that the cosmetic events share into one object and refuses to be built
 * without the required ones.
 */
#include "events/CosmeticEventServices.h"

#include <stdexcept>

namespace Pebblefen::Events {

// The parameters carry the trailing underscore because the public fields take the plain names. The
// body must test the fields: by then the parameters have been moved from and are null.
CosmeticEventServices::CosmeticEventServices(
    std::shared_ptr<Di::SignalBus> signalBus_,
    std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> taskState_,
    std::shared_ptr<Framework::Core::ITimeProvider> timeProvider_,
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_, std::shared_ptr<EventSchedule> eventSchedule_,
    std::shared_ptr<Rewards::CurrencyTracker> currencyTracker_, std::shared_ptr<ICosmeticEventSettings> settings_,
    std::shared_ptr<ICosmeticEventDefinitions> definitions_, std::shared_ptr<Async::Scheduler> scheduler_,
    Di::Optional<Framework::Core::IntervalTimers> intervalTimers_,
    Di::Optional<Framework::Core::IApplicationLifecycle> lifecycle_, Di::Optional<Strip> taskCardView_,
    Di::Optional<Ui::DynamicViewPresenter> views_)
    : signalBus(std::move(signalBus_)),
      taskState(std::move(taskState_)),
      timeProvider(std::move(timeProvider_)),
      analytics(std::move(analytics_)),
      eventSchedule(std::move(eventSchedule_)),
      currencyTracker(std::move(currencyTracker_)),
      settings(std::move(settings_)),
      definitions(std::move(definitions_)),
      scheduler(std::move(scheduler_)),
      intervalTimers(std::move(intervalTimers_)),
      lifecycle(std::move(lifecycle_)),
      taskCardView(std::move(taskCardView_)),
      views(std::move(views_)) {
    // The timers, lifecycle, card strip and view presenter are left out on purpose, as they may be
    // absent. A new required service belongs in this condition, or its absence would show only at
    // its first use.
    if (!signalBus || !taskState || !timeProvider || !analytics || !eventSchedule || !currencyTracker || !settings ||
        !definitions || !scheduler)
        throw std::invalid_argument("The cosmetic events are missing a service");
}

}  // namespace Pebblefen::Events
