/*
 * Runs the preload scene as one coroutine, from the saved land to the faded splash. Start hands
 * Run to the scheduler under the component's lifetime; Run awaits Sequence and is the one place
 * that turns its exceptions into a quiet stop or the fatal screen. Sequence works in a fixed
 * order: player record, consent, ad network, world, analytics, splash. The player and core
 * settings records are shared state, so their values are read again after each wait.
 */
#include "startup/Preloader.h"

#include <exception>
#include <string>

#include "data/AdventureConfig.h"
#include "data/records/PlayerState.h"
#include "framework/core/IAnalyticsBackend.h"
#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/IExceptionHandler.h"
#include "framework/core/LoadTimeTracker.h"
#include "framework/data/CoreSettings.h"
#include "framework/data/ISaveManager.h"
#include "framework/data/RestartRequest.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/AdNetworkSdk.h"
#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/CanvasGroup.h"
#include "purchases/ads/IAdProvider.h"
#include "startup/WorldLoader.h"
#include "world/CloudSpawner.h"

namespace Pebblefen::Startup {

PF_INJECTABLE_COMPONENT(Preloader, "Preloader", .Field("Logo", &Preloader::Logo));

void Preloader::Construct(std::shared_ptr<WorldLoader> worldLoader, std::shared_ptr<World::CloudSpawner> cloudSpawner,
                          std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState,
                          std::shared_ptr<Framework::Data::ISaveManager<Framework::Data::CoreSettings>> coreSettings,
                          std::shared_ptr<Framework::Core::IAnalyticsProvider> analytics,
                          std::shared_ptr<Data::AdventureConfig> adventureConfig,
                          std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker,
                          std::shared_ptr<Async::Scheduler> scheduler, std::shared_ptr<Backend::AdNetworkSdk> adNetwork,
                          std::shared_ptr<Framework::Core::IAnalyticsBackend> analyticsSdk,
                          std::shared_ptr<Framework::Core::IExceptionHandler> exceptionHandler,
                          Di::Optional<Framework::Data::RestartRequest> restart,
                          std::shared_ptr<Engine::Tweener> tweener, Di::Optional<Purchases::IAdProvider> ads) {
    // Ads and restart are optional and may stay empty, so later code tests both pointers before
    // using them.
    ads_ = ads.Shared();
    worldLoader_ = std::move(worldLoader);
    cloudSpawner_ = std::move(cloudSpawner);
    playerState_ = std::move(playerState);
    coreSettings_ = std::move(coreSettings);
    analytics_ = std::move(analytics);
    adventureConfig_ = std::move(adventureConfig);
    loadTimeTracker_ = std::move(loadTimeTracker);
    scheduler_ = std::move(scheduler);
    adNetwork_ = std::move(adNetwork);
    analyticsSdk_ = std::move(analyticsSdk);
    exceptionHandler_ = std::move(exceptionHandler);
    tweener_ = tweener;
    restart_ = restart.Shared();
}

void Preloader::Start() { scheduler_->Start(Run(), Lifetime(), "preloader"); }

// A world that does not load is fatal: reported, and the error screen replaces every scene.
Async::Task<void> Preloader::Run() {
    // Kept outside the try, because the restart check and the report run after the handler has
    // ended.
    std::string message;
    try {
        co_await Sequence();
        co_return;
    } catch (const std::exception& e) {
        message = e.what();
        try {
            // Throws the inner exception if this one carries one, and does nothing otherwise. An
            // outer "load failed" around "no file" becomes "load failed: no file". Just one level
            // is unwrapped, and an inner exception of another type leaves the outer message as it
            // is.
            std::rethrow_if_nested(e);
        } catch (const std::exception& inner) {
            message += ": " + std::string(inner.what());
        } catch (...) {
        }
    }
    // A record no local copy gave back has sent the game back to the boot for its recovery.
    if (restart_ && restart_->RestartRequested()) {
        Engine::Log::Info("Preloader: stopped, the game is restarting (" + restart_->Reason() + ")");
        co_return;
    }
    Engine::Log::Error("Preloader: " + message);
    exceptionHandler_->FatalErrorScreen("Exception", message);
}

Async::Task<void> Preloader::Sequence() {
    // A saved land outside the island list (beyond its end, or negative) starts on land 0.
    auto& player = playerState_->Data();
    // The size is cast to a signed int so that it compares correctly with a negative land. With 3
    // islands, lands 0 to 2 are kept, while 3 or -1 becomes 0 and is saved at once.
    const int islands = static_cast<int>(adventureConfig_->Islands().size());
    if (player.CurrentLand < 0 || player.CurrentLand >= islands) {
        player.CurrentLand = 0;
        playerState_->ForceSave();
    }

    loadTimeTracker_->StartEvent("PrivacyPolicy");
    // Reads the record anew on each check, so consent given while this waits is seen.
    std::function<bool()> agreed = [this] { return coreSettings_->Data().AgreedToPrivacyPolicy; };
    co_await scheduler_->WaitUntil(agreed);
    loadTimeTracker_->EndEvent("PrivacyPolicy");

    adNetwork_->SetHasUserConsent(true);
    adNetwork_->SetDoNotSell(true);
    // Started as its own task and not awaited, so the world load does not wait for the id.
    scheduler_->Start(PassUserIdToAdNetwork(), Lifetime(), "ad network user id");
    // The ad network starts only now, with the consent recorded.
    if (ads_) ads_->Init();

    loadTimeTracker_->StartEvent("LoadStartingWorld");
    // If this throws, nothing below runs and the exception goes up to Run.
    co_await worldLoader_->LoadStartingWorld(playerState_->Data().CurrentLand);
    loadTimeTracker_->EndEvent("LoadStartingWorld");

    // Set after the load, so the parameters carry the land and last unlock as they stand once the
    // world is up.
    analytics_->SetGlobalParameter("CurrentLand", std::to_string(playerState_->Data().CurrentLand));
    analytics_->SetGlobalParameter("LastZoneUnlock", playerState_->Data().LastZoneUnlock);

    co_await scheduler_->Delay(SettleSeconds);
    coreSettings_->ForceSave();

    // Shared by both ways out: the end of the fade, or at once when there is nothing to fade. It
    // looks the logo up again, since it may run well after this point.
    auto finish = [this] {
        if (cloudSpawner_) scheduler_->Start(cloudSpawner_->ClearAll(true), Lifetime(), "clear clouds");
        if (auto* logo = Logo.Get()) logo->Owner()->SetActive(false);
    };
    auto* logo = Logo.Get();
    if (logo && tweener_) {
        // Fades from whatever alpha the logo has now to 0 over LogoFadeSeconds; the logo's object
        // is switched off only when that is complete.
        tweener_->To([logo] { return logo->alpha; }, [logo](float a) { logo->alpha = a; }, 0.0f, LogoFadeSeconds, *logo)
            .OnComplete(finish);
    } else {
        finish();
    }
}

Async::Task<void> Preloader::PassUserIdToAdNetwork() {
    const std::string id = co_await analyticsSdk_->GetAppInstanceId();
    adNetwork_->SetUserId(id);
}

}  // namespace Pebblefen::Startup
