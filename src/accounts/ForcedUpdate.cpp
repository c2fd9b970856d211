/*
 * Decides whether the player must or may update, and turns that decision into popup signals. Each
 * trigger (a resume, a settings update, or a direct CheckForUpdate) ends in ShowUpdatePrompt,
 * which reads the versions afresh and fires at most one question. The answers come back later
 * through guarded callbacks to DownloadUpdate or CancelUpdate. The only state carried between
 * checks is the icon and the time of the last optional question, so the icon has to be set before
 * a check for its question to show it.
 */
#include "accounts/ForcedUpdate.h"

#include <chrono>
#include <utility>

#include "accounts/AppVersion.h"
#include "core/ILocalizedTextProvider.h"
#include "framework/core/IApplicationLifecycle.h"
#include "framework/core/ICoreServerSettings.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/StorePage.h"
#include "framework/data/CoreSettings.h"
#include "framework/data/ISaveManager.h"
#include "framework/ui/QuestionPopupView.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/UrlOpener.h"
#include "platform/ui/SpriteLibrary.h"

namespace Pebblefen::Accounts {

using Framework::Ui::QuestionPopupView;

// The lifecycle and the settings are used at once to register listeners, so neither may be null;
// only the sprite library is optional. Both listeners capture a bare this, so they have to be
// removed before the object goes.
ForcedUpdate::ForcedUpdate(std::shared_ptr<Framework::Core::ICoreServerSettings> settings,
                           std::shared_ptr<Framework::Core::IApplicationLifecycle> lifecycle,
                           std::shared_ptr<Core::ILocalizedTextProvider> texts,
                           std::shared_ptr<CoreSettingsSave> coreSettings, std::shared_ptr<Di::SignalBus> signals,
                           std::shared_ptr<Framework::Core::ITimeProvider> time,
                           std::shared_ptr<Engine::DeviceInfo> device, std::shared_ptr<Engine::IUrlOpener> urlOpener,
                           Di::Optional<Engine::SpriteLibrary> sprites)
    : settings_(std::move(settings)),
      lifecycle_(std::move(lifecycle)),
      texts_(std::move(texts)),
      coreSettings_(std::move(coreSettings)),
      signals_(std::move(signals)),
      time_(std::move(time)),
      device_(std::move(device)),
      urlOpener_(std::move(urlOpener)),
      sprites_(std::move(sprites)) {
    pauseListener_ = lifecycle_->AddOnApplicationPaused([this](bool isPaused) { OnFocus(isPaused); });
    settingsListener_ =
        settings_->AddOnCoreSettingsUpdated([this](Framework::Core::ICoreServerSettings&) { ShowUpdatePrompt(); });
}

ForcedUpdate::~ForcedUpdate() { Dispose(); }

// Can run twice, once by an explicit call and again from the destructor: an id of 0 means "not
// registered", and both ids are zeroed after removal. Popup callbacks already handed out are not
// cut off here; they end with the object itself.
void ForcedUpdate::Dispose() {
    if (pauseListener_) lifecycle_->RemoveOnApplicationPaused(pauseListener_);
    if (settingsListener_) settings_->RemoveOnCoreSettingsUpdated(settingsListener_);
    pauseListener_ = settingsListener_ = 0;
}

void ForcedUpdate::SetAppUpdateIcon(const std::string& sprite) {
    // An empty name or an absent sprite library clears the icon, including one set earlier.
    icon_ = sprites_ && !sprite.empty() ? sprites_->Get(sprite) : nullptr;
}

void ForcedUpdate::OnFocus(bool isPaused) {
    // The lifecycle reports both directions; false is the return to the foreground.
    if (!isPaused) ShowUpdatePrompt();
}

void ForcedUpdate::ShowUpdatePrompt() {
    if (!coreSettings_->Data().AllowPopups) return;
    const std::string appText = device_->AppVersion();
    const std::string forcedText = settings_->ForcedVersion();
    const std::string promptText = settings_->PromptVersion();
    const auto app = AppVersion::Parse(appText);
    const auto now = time_->Now();
    Engine::Log::Info("ForcedUpdate: " + appText + " " + forcedText + " " + promptText);
    // No optional question yet in this run counts as an interval long past.
    const bool intervalPassed =
        !lastUpdatePrompt_ || now - *lastUpdatePrompt_ > std::chrono::minutes(OptionalPromptMinutes);
    Engine::Log::Info(
        "Forced update interval: " +
        (lastUpdatePrompt_
             ? std::to_string(std::chrono::duration_cast<std::chrono::minutes>(now - *lastUpdatePrompt_).count())
             : std::string("none")));
    // Without a readable app version there is nothing to compare with, so no question is asked,
    // not even the forced one. The raw texts were logged above, before this exit.
    if (!app) {
        Engine::Log::Error("ForcedUpdate: the app's version '" + appText + "' is no version");
        return;
    }
    // A question can still be open after this object is destroyed. The wrapper holds only a weak
    // reference to alive_ and tests it before touching this, so a late button press does nothing.
    auto guard = [alive = std::weak_ptr<char>(alive_), this](void (ForcedUpdate::*action)()) {
        return [alive, this, action] {
            if (alive.lock()) (this->*action)();
        };
    };
    // The forced question is tested first and returns, so the two questions never come from the
    // same check. It ignores the interval and leaves lastUpdatePrompt_ alone.
    if (AppVersion::IsNewer(AppVersion::Parse(forcedText), *app)) {
        QuestionPopupView::ShowSignal question;
        question.Message = texts_->GetLocalString("FORCED_UPDATE");
        question.YesButtonText = texts_->GetLocalString("UPDATE_NOW");
        question.Icon = icon_;
        question.YesCallback = guard(&ForcedUpdate::DownloadUpdate);
        // Nothing but the update takes it away: no close button, no back key.
        question.Closable = false;
        signals_->Fire(question);
        return;
    }
    // The interval test is strict: after a question at 10:00, a check at exactly 13:00 stays
    // silent and one just after it asks again.
    if (AppVersion::IsNewer(AppVersion::Parse(promptText), *app) && intervalPassed) {
        QuestionPopupView::ShowSignal question;
        question.Message = texts_->GetLocalString("OPTIONAL_UPDATE");
        question.YesButtonText = texts_->GetLocalString("DIALOG_YES");
        question.NoButtonText = texts_->GetLocalString("DIALOG_LATER");
        question.Icon = icon_;
        question.YesCallback = guard(&ForcedUpdate::DownloadUpdate);
        question.NoCallback = guard(&ForcedUpdate::CancelUpdate);
        // The constant is the smallest 32-bit int, so no int priority can rank below this
        // question.
        question.Priority = LowestPriority;
        signals_->Fire(question);
        // Stamped when the question is fired, not when it is answered, so both answers, or none,
        // start the same 180 minutes.
        lastUpdatePrompt_ = now;
    }
}

void ForcedUpdate::DownloadUpdate() {
    // The store app's own link, mapped to the store page the setting names.
    const std::string url = Framework::Core::StorePage::Resolve(
        *settings_, std::string("market://details?id=") + Framework::Core::StorePage::PackageName);
    // A failed open is only logged; no state changes, so a later check decides as if the button
    // had not been pressed.
    if (!urlOpener_->Open(url)) Engine::Log::Warning("ForcedUpdate: the store page could not be opened");
}

// Needs no bookkeeping for "later", because the waiting time already runs from the moment the
// question was fired.
void ForcedUpdate::CancelUpdate() { signals_->Fire(QuestionPopupView::HideSignal{}); }

}  // namespace Pebblefen::Accounts
