/*
 * Declares one bundle of shared pointers that is injected whole, so a class that takes it names
 * one dependency instead of thirteen. Its dependency list and constructor put the nine required
 * services first and the four optional ones last. Apart from the constructor's check it holds no
 * logic, and users reach the services straight through its public fields.
 */
#pragma once
// What both cosmetic events are made with, bound once: the bus, the task record (for their
// trigger tasks), the game clock, analytics, the schedule, the wallet, their settings and
// definitions, the main-thread scheduler, and, in the game scene, the tick timers, the app's
// pause callback, the card strip that holds their buttons and the view presenter.
#include <memory>

#include "board/Later.h"
#include "platform/di/Deps.h"

namespace Async {
// Forward declarations are enough here, since these types appear only as template arguments, as in
// shared_ptr. Code that calls a service must include that service's own header.
class Scheduler;
}
namespace Di {
class SignalBus;
}
namespace Pebblefen::Core {
class ISendAnalyticsCommand;
}
namespace Pebblefen::Data {
class TaskState;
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
namespace Pebblefen::Orders {
class IEventButtonStrip;
}
namespace Pebblefen::Rewards {
class CurrencyTracker;
}
namespace Pebblefen::Ui {
class DynamicViewPresenter;
}

namespace Pebblefen::Events {

class EventSchedule;
class ICosmeticEventDefinitions;
class ICosmeticEventSettings;

// The dependency list, the constructor's parameters and the fields keep one order. A service added
// or moved in one of them has to be added or moved in the others too.
struct CosmeticEventServices {
    using Strip = Board::Later<Orders::IEventButtonStrip>;
    using Deps = Di::Deps<Di::SignalBus, Framework::Data::ISaveManager<Data::TaskState>, Framework::Core::ITimeProvider,
                          Core::ISendAnalyticsCommand, EventSchedule, Rewards::CurrencyTracker, ICosmeticEventSettings,
                          ICosmeticEventDefinitions, Async::Scheduler, Di::Optional<Framework::Core::IntervalTimers>,
                          Di::Optional<Framework::Core::IApplicationLifecycle>, Di::Optional<Strip>,
                          Di::Optional<Ui::DynamicViewPresenter>>;

    // Throws std::invalid_argument when any of the first nine is null. The last four default to
    // empty, so the bundle can also be made where there is no game scene.
    CosmeticEventServices(std::shared_ptr<Di::SignalBus> signalBus,
                          std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> taskState,
                          std::shared_ptr<Framework::Core::ITimeProvider> timeProvider,
                          std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
                          std::shared_ptr<EventSchedule> eventSchedule,
                          std::shared_ptr<Rewards::CurrencyTracker> currencyTracker,
                          std::shared_ptr<ICosmeticEventSettings> settings,
                          std::shared_ptr<ICosmeticEventDefinitions> definitions,
                          std::shared_ptr<Async::Scheduler> scheduler,
                          Di::Optional<Framework::Core::IntervalTimers> intervalTimers = {},
                          Di::Optional<Framework::Core::IApplicationLifecycle> lifecycle = {},
                          Di::Optional<Strip> taskCardView = {}, Di::Optional<Ui::DynamicViewPresenter> views = {});

    // The fields share ownership, so each service lives at least as long as this bundle. The nine
    // from here to the scheduler are non-null once construction has succeeded.
    std::shared_ptr<Di::SignalBus> signalBus;
    std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> taskState;
    std::shared_ptr<Framework::Core::ITimeProvider> timeProvider;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics;
    std::shared_ptr<EventSchedule> eventSchedule;
    std::shared_ptr<Rewards::CurrencyTracker> currencyTracker;
    std::shared_ptr<ICosmeticEventSettings> settings;
    std::shared_ptr<ICosmeticEventDefinitions> definitions;
    std::shared_ptr<Async::Scheduler> scheduler;
    // From here on a field may be empty and needs a test before use; construction succeeds without
    // it and reports nothing.
    Di::Optional<Framework::Core::IntervalTimers> intervalTimers;
    Di::Optional<Framework::Core::IApplicationLifecycle> lifecycle;
    Di::Optional<Strip> taskCardView;
    Di::Optional<Ui::DynamicViewPresenter> views;
};

}  // namespace Pebblefen::Events
