#include "rewards/RewardsInstall.h"

#include "core/EventAggregator.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/IServerSettings.h"
#include "data/CurrencyData.h"
#include "data/framework/ISaveManager.h"
#include "data/records/PlayerState.h"
#include "platform/di/Container.h"
#include "rewards/CurrencyGranter.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/ExperienceTracker.h"
#include "rewards/WalletSettings.h"
#include "rewards/WalletSignals.h"

namespace Pebblefen::Rewards {

void InstallGlobal(Di::Container& c) {
    // Fired on every balance change, heard by the HUD and the events; a change with nobody
    // listening (at boot, in tests) is normal.
    c.DeclareSignal<CurrencyTracker::CurrencySignal>().OptionalSubscriber();
    c.DeclareSignal<CurrencyEventSender::CurrencyEventSignal>().OptionalSubscriber();
    c.DeclareSignal<AchievementStateUpdater::Signal::IncrementLongStat>().OptionalSubscriber();
    c.DeclareSignal<RequirementProvider::DeclinedEnergySignal>().OptionalSubscriber();
    // The level changes: storage recounts its producer slots, the HUD shows the bar.
    c.DeclareSignal<ExperienceTracker::XpUpdatedSignal>();

    // Global installer, step 45: after the save managers (the player record), the remote
    // settings, the currency data and the event aggregator, which the wallet needs when it is
    // made; one wallet for the whole run, created with the container.
    c.BindInterfacesAndSelfTo<WalletSettings>().AsSingle();
    c.BindInterfacesAndSelfTo<CurrencyTracker>().AsSingle().NonLazy();
}

void InstallUserInterface(Di::Container& c) {
    // User-interface installer, step 19.
    c.BindInterfacesAndSelfTo<CurrencyGranter>().AsSingle().NonLazy();
}

}  // namespace Pebblefen::Rewards
