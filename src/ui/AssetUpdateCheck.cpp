/*
 * Compares, on a looped timer, the asset variant and version in the server settings with the ones
 * in use, and asks the player about reloading when they differ. Initialize starts the timer and
 * Dispose cancels it. The updatesFound_ flag joins the steps: it is set when the question is
 * fired, blocks further checks while set, and is cleared only by a no. A yes keeps it set and
 * starts the content reload.
 */
#include "ui/AssetUpdateCheck.h"

#include <limits>

#include "core/ILocalizedTextProvider.h"
#include "core/IServerSettings.h"
#include "data/GameData.h"
#include "framework/core/Versioning.h"
#include "framework/ui/QuestionPopupView.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/content/ContentSystem.h"
#include "platform/di/SignalBus.h"
#include "platform/tween/Timers.h"
#include "ui/AtlasAssetLoader.h"
#include "ui/IContentReload.h"

namespace Pebblefen::Ui {

AssetUpdateCheck::AssetUpdateCheck(std::shared_ptr<Di::SignalBus> signals,
                                   std::shared_ptr<Core::ILocalizedTextProvider> texts,
                                   std::shared_ptr<Data::GameData> gameData,
                                   std::shared_ptr<Core::IServerSettings> settings,
                                   std::shared_ptr<Framework::Core::Versioning> versioning,
                                   std::shared_ptr<IContentReload> reload, std::shared_ptr<Engine::Timers> timers,
                                   std::shared_ptr<Async::Scheduler> scheduler,
                                   Di::Optional<Engine::ContentSystem> content, Di::Optional<AtlasAssetLoader> atlases)
    : signals_(std::move(signals)),
      texts_(std::move(texts)),
      gameData_(std::move(gameData)),
      settings_(std::move(settings)),
      versioning_(std::move(versioning)),
      reload_(std::move(reload)),
      timers_(std::move(timers)),
      scheduler_(std::move(scheduler)),
      content_(std::move(content)),
      atlases_(std::move(atlases)) {}

AssetUpdateCheck::~AssetUpdateCheck() { Dispose(); }

void AssetUpdateCheck::Initialize() {
    timer_ = timers_->Register(
        CheckSeconds, [this] { CheckForUpdates(); }, {}, /*looped*/ true, /*realTime*/ false, Async::Lifetime(alive_));
}

void AssetUpdateCheck::Dispose() {
    // The exchange clears timer_ before cancelling, so the destructor's call after an explicit
    // Dispose finds nothing left to cancel.
    if (timer_) timers_->Cancel(std::exchange(timer_, nullptr));
}

void AssetUpdateCheck::CheckForUpdates() {
    // A failing check is that run's alone: the timer goes on.
    try {
        CheckForUpdatesNow();
    } catch (const std::exception& e) {
        Engine::Log::Exception(e, "AssetUpdateCheck.CheckForUpdates");
    }
}

void AssetUpdateCheck::CheckForUpdatesNow() {
    // The timer keeps firing while a question is open or a reload runs; this return keeps a second
    // question from being stacked on the first.
    if (updatesFound_) return;
    Engine::Log::Info("Checking for asset updates...");
    // Load paths built from the variant and the version are worked out again.
    if (content_) content_->ClearRuntimePropertyCache();
    // Both settings are resolved for this player version, so different builds can be given
    // different assets.
    const std::string player = versioning_->PlayerVersion();
    const std::string variant =
        settings_->GetSettingForVersion(settings_->GetCachedValue<std::string>("AssetVariant"), player, "default");
    const std::string version =
        settings_->GetSettingForVersion(settings_->GetCachedValue<std::string>("AssetVersion"), player, "0");
    Engine::Log::Info("Asset variant is " + variant);
    Engine::Log::Info("Asset version is " + version);
    // Any difference counts, not just a higher number: with version 12 in use, a setting of 11
    // also brings up the question. A changed variant is enough on its own.
    if (variant == versioning_->Variant() && version == versioning_->AssetVersion()) {
        Engine::Log::Info("No updates found");
        return;
    }
    // Set before the signal goes out, so a check that runs while the question waits for its answer
    // returns early.
    updatesFound_ = true;
    Framework::Ui::QuestionPopupView::ShowSignal question;
    question.Message = texts_->GetLocalString("ASSET_UPDATE");
    question.YesButtonText = texts_->GetLocalString("DIALOG_YES");
    question.NoButtonText = texts_->GetLocalString("DIALOG_NO");
    // The icon is optional: without an atlas loader or a configured name the question is fired
    // with no icon set here.
    if (atlases_ && !gameData_->AppUpdateIcon.empty())
        question.Icon = atlases_->GetCachedSprite(gameData_->AppUpdateIcon);
    // The lowest int there is, so no other question can carry a lower priority.
    question.Priority = std::numeric_limits<int>::min();
    question.YesCallback = [this] { DownloadUpdate(); };
    question.NoCallback = [this] { CancelUpdate(); };
    signals_->Fire(std::move(question));
}

// Clearing the flag lets the next timed check ask again if the settings still differ, so a no only
// postpones the question.
void AssetUpdateCheck::CancelUpdate() {
    updatesFound_ = false;
    signals_->Fire(Framework::Ui::QuestionPopupView::HideSignal{});
}

void AssetUpdateCheck::DownloadUpdate() {
    // The check stays found: it goes with the world the reload unloads.
    updatesFound_ = true;
    // The reload is handed to the scheduler rather than waited for here, so the button's callback
    // can return while it is still running.
    scheduler_->Start(reload_->ReloadContent(), {}, "AssetUpdateCheck.DownloadUpdate");
}

}  // namespace Pebblefen::Ui
