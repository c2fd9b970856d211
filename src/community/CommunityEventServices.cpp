/*
 * Moves the injected services into the bundle and refuses to build it when a required one is null.
 * The check runs once, at construction, so a wiring mistake shows there rather than at an event's
 * first use of the service. Optional services are stored as they come, empty or not.
 */
#include "community/CommunityEventServices.h"

#include <stdexcept>

#include "community/IRankedRewards.h"
#include "rewards/ITileParticles.h"

namespace Pebblefen::Community {

// The "In" suffix keeps parameters and members apart: after the initializer list the parameters
// have been moved from, and a moved-from shared_ptr is null.
CommunityEventServices::CommunityEventServices(
    std::shared_ptr<Di::SignalBus> signalsIn, std::shared_ptr<Async::Scheduler> schedulerIn,
    std::shared_ptr<Framework::Core::ITimeProvider> timeIn, std::shared_ptr<Accounts::ServerFunctions> serverIn,
    std::shared_ptr<Backend::IDocumentDatabase> documentsIn, std::shared_ptr<Rewards::ISocialUserProvider> usersIn,
    std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> tasksIn,
    std::shared_ptr<Rewards::RewardLedger> ledgerIn, std::shared_ptr<Rewards::RewardLanding> landingIn,
    Di::Optional<Backend::IAuthentication> authIn, Di::Optional<Events::EventSchedule> scheduleIn,
    Di::Optional<Core::IServerSettings> settingsIn, Di::Optional<Core::ISendAnalyticsCommand> analyticsIn,
    Di::Optional<Framework::Data::ISaveCommits> commitsIn, Di::Optional<Framework::Core::IntervalTimers> timersIn,
    Di::Optional<Framework::Core::IApplicationLifecycle> lifecycleIn, Di::Optional<Strip> stripIn,
    Di::Optional<Ui::DynamicViewPresenter> viewsIn, Di::Optional<IRankedRewards> rankedIn,
    Di::Optional<Rewards::ITileParticles> particlesIn)
    : signals(std::move(signalsIn)),
      scheduler(std::move(schedulerIn)),
      time(std::move(timeIn)),
      server(std::move(serverIn)),
      documents(std::move(documentsIn)),
      users(std::move(usersIn)),
      tasks(std::move(tasksIn)),
      ledger(std::move(ledgerIn)),
      landing(std::move(landingIn)),
      auth(std::move(authIn)),
      schedule(std::move(scheduleIn)),
      settings(std::move(settingsIn)),
      analytics(std::move(analyticsIn)),
      commits(std::move(commitsIn)),
      timers(std::move(timersIn)),
      lifecycle(std::move(lifecycleIn)),
      strip(std::move(stripIn)),
      views(std::move(viewsIn)),
      ranked(std::move(rankedIn)),
      particles(std::move(particlesIn)) {
    // This tests the members, since the same test on the parameters would always throw. The
    // optional services are left out on purpose: an event must check those itself before each use.
    // A new required service belongs both in this condition and in the message.
    if (!signals || !scheduler || !time || !server || !documents || !users || !tasks || !ledger || !landing)
        throw std::invalid_argument(
            "The group events need the signal bus, the scheduler, the time, the backend's functions and "
            "documents, the player, the tasks' record, the reward ledger and its landing");
}

}  // namespace Pebblefen::Community
