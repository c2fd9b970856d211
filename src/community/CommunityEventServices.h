/*
 * Bundles the group events' services into one object, so that an event can take a single
 * dependency and reach the rest through its public members. It has no behaviour beyond
 * construction: nine services must be present or the constructor throws, and eleven more may be
 * missing. The Deps alias, the constructor and the members follow one order, which a change has to
 * keep in all three.
 */
#pragma once
// What every group event needs, bound once in the game scene: the schedule, the backend's
// functions and documents, the signed-in player, the ledger that pays tiers once, the strip that
// holds the event buttons, the clock and the ticks.
#include <memory>

#include "board/Later.h"
#include "platform/di/Deps.h"

namespace Async {
// The names below are only declared, which is enough for holding pointers to them and keeps their
// headers out of everything that includes this one. Code that calls a service through the bundle
// must include that service's own header.
class Scheduler;
}
namespace Backend {
class IAuthentication;
class IDocumentDatabase;
}  // namespace Backend
namespace Di {
class SignalBus;
}
namespace Pebblefen::Accounts {
class ServerFunctions;
}
namespace Pebblefen::Core {
class ISendAnalyticsCommand;
class IServerSettings;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
class TaskState;
class DataLoader;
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
// The parameter list has to match the real template's; the bundle uses it with TaskState, which
// may stay incomplete here too.
template <class T>
class ISaveManager;
class ISaveCommits;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Orders {
class IEventButtonStrip;
}
namespace Pebblefen::Rewards {
class ISocialUserProvider;
class ITileParticles;
class RewardLanding;
class RewardLedger;
}  // namespace Pebblefen::Rewards
namespace Pebblefen::Ui {
class DynamicViewPresenter;
}

namespace Pebblefen::Community {

class IRankedRewards;

// To add a service, put its type in Deps, its parameter in the constructor, its member below and
// its initializer in the source file, each at the same position. Required services come before the
// optional ones, because C++ lets only trailing parameters have defaults.
struct CommunityEventServices {
    using Strip = Board::Later<Orders::IEventButtonStrip>;
    using Deps = Di::Deps<Di::SignalBus, Async::Scheduler, Framework::Core::ITimeProvider, Accounts::ServerFunctions,
                          Backend::IDocumentDatabase, Rewards::ISocialUserProvider,
                          Framework::Data::ISaveManager<Data::TaskState>, Rewards::RewardLedger, Rewards::RewardLanding,
                          Di::Optional<Backend::IAuthentication>, Di::Optional<Events::EventSchedule>,
                          Di::Optional<Core::IServerSettings>, Di::Optional<Core::ISendAnalyticsCommand>,
                          Di::Optional<Framework::Data::ISaveCommits>, Di::Optional<Framework::Core::IntervalTimers>,
                          Di::Optional<Framework::Core::IApplicationLifecycle>, Di::Optional<Strip>,
                          Di::Optional<Ui::DynamicViewPresenter>, Di::Optional<IRankedRewards>,
                          Di::Optional<Rewards::ITileParticles>>;

    // Throws std::invalid_argument if one of the first nine is null. The defaults let a caller
    // stop after the landing and get a bundle with every optional service empty.
    CommunityEventServices(
        std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Async::Scheduler> scheduler,
        std::shared_ptr<Framework::Core::ITimeProvider> time, std::shared_ptr<Accounts::ServerFunctions> server,
        std::shared_ptr<Backend::IDocumentDatabase> documents, std::shared_ptr<Rewards::ISocialUserProvider> users,
        std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> tasks,
        std::shared_ptr<Rewards::RewardLedger> ledger, std::shared_ptr<Rewards::RewardLanding> landing,
        Di::Optional<Backend::IAuthentication> auth = {}, Di::Optional<Events::EventSchedule> schedule = {},
        Di::Optional<Core::IServerSettings> settings = {}, Di::Optional<Core::ISendAnalyticsCommand> analytics = {},
        Di::Optional<Framework::Data::ISaveCommits> commits = {},
        Di::Optional<Framework::Core::IntervalTimers> timers = {},
        Di::Optional<Framework::Core::IApplicationLifecycle> lifecycle = {}, Di::Optional<Strip> strip = {},
        Di::Optional<Ui::DynamicViewPresenter> views = {}, Di::Optional<IRankedRewards> ranked = {},
        Di::Optional<Rewards::ITileParticles> particles = {});

    // From here to the landing, the members are non-null once construction succeeds, so events may
    // use them without a test. Each shared_ptr keeps its service alive at least as long as the
    // bundle holds it.
    std::shared_ptr<Di::SignalBus> signals;
    std::shared_ptr<Async::Scheduler> scheduler;
    std::shared_ptr<Framework::Core::ITimeProvider> time;
    std::shared_ptr<Accounts::ServerFunctions> server;
    std::shared_ptr<Backend::IDocumentDatabase> documents;
    std::shared_ptr<Rewards::ISocialUserProvider> users;
    std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> tasks;
    std::shared_ptr<Rewards::RewardLedger> ledger;
    std::shared_ptr<Rewards::RewardLanding> landing;
    // From here on a member may be empty, and its user has to test it and manage without it.
    Di::Optional<Backend::IAuthentication> auth;
    Di::Optional<Events::EventSchedule> schedule;
    Di::Optional<Core::IServerSettings> settings;
    Di::Optional<Core::ISendAnalyticsCommand> analytics;
    Di::Optional<Framework::Data::ISaveCommits> commits;
    Di::Optional<Framework::Core::IntervalTimers> timers;
    Di::Optional<Framework::Core::IApplicationLifecycle> lifecycle;
    Di::Optional<Strip> strip;
    Di::Optional<Ui::DynamicViewPresenter> views;
    // Records every accepted upload of a ranked kind, for the recovery of what it owes.
    Di::Optional<IRankedRewards> ranked;
    // The items a personal tier's reward flies as, from the strip button to its place.
    Di::Optional<Rewards::ITileParticles> particles;
};

}  // namespace Pebblefen::Community
