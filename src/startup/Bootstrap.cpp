#include "startup/Bootstrap.h"

#include "core/ILocalizedTextProvider.h"
#include "core/PebblefenEvents.h"
#include "core/framework/IAnalyticsProvider.h"
#include "platform/async/Scheduler.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "startup/boot/BootChain.h"
#include "startup/boot/CdnHostChoice.h"

namespace Pebblefen {

PF_INJECTABLE_COMPONENT(Bootstrap, "Bootstrap",
                        .Field("ErrorPanel", &Bootstrap::ErrorPanel)
                        .Field("CloudSavePanel", &Bootstrap::CloudSavePanel)
                        .Field("EnvironmentPanel", &Bootstrap::EnvironmentPanel)
                        .Field("StatusText", &Bootstrap::StatusText)
                        .Field("VersionText", &Bootstrap::VersionText)
                        .Field("UserIdText", &Bootstrap::UserIdText)
                        .Field("Progress", &Bootstrap::Progress)
                        .Field("scene", &Bootstrap::scene));

namespace {
Engine::Color Dimmed(Engine::Color c) {
    c.a *= 0.5f;
    return c;
}
}  // namespace

void Bootstrap::Construct(std::shared_ptr<Boot::BootChain> chain,
                          std::shared_ptr<Tesk::Core::Util::Locale::ILocalizedTextProvider> textProvider,
                          std::shared_ptr<Async::Scheduler> scheduler,
                          std::shared_ptr<Tesk::Core::Analytics::IAnalyticsProvider> analyticsProvider,
                          std::shared_ptr<Boot::CdnHostChoice> hosts) {
    chain_ = std::move(chain);
    textProvider_ = std::move(textProvider);
    scheduler_ = std::move(scheduler);
    analyticsProvider_ = std::move(analyticsProvider);
    hosts_ = std::move(hosts);
}

void Bootstrap::Start() {
    if (auto* panel = ErrorPanel.Get()) {
        if (auto* retry = panel->Find("btnRetry"))
            if (auto* button = retry->GetComponent<Engine::Button>())
                button->onClick.AddListener([this] { Retry(); }, Lifetime());
    }
    run_.emplace(Boot::BootRun{*this, scene, {}, {}});
    scheduler_->Start(chain_->Run(*run_), Lifetime(), "boot chain");
}

void Bootstrap::Retry() { scheduler_->Start(RetryAfterPause(), Lifetime(), "boot retry"); }

Async::Task<void> Bootstrap::RetryAfterPause() {
    analyticsProvider_->SendEvent(Game::ToString(Game::PebblefenEvents::AssetConnectivityRetry), {});
    if (auto* p = ErrorPanel.Get()) p->SetActive(false);
    co_await scheduler_->Delay(1.0);
    hosts_->MoveToNext();
    auto* active = GetRuntime().Scenes().GetActiveScene();
    GetRuntime().Scenes().LoadScene(active ? active->Name() : std::string("Bootstrap"));
}

void Bootstrap::Status(std::string_view key) {
    if (auto* t = StatusText.Get()) t->text = textProvider_->GetLocalString(key);
}

void Bootstrap::SetStatusText(std::string text) {
    if (auto* t = StatusText.Get()) t->text = std::move(text);
}

void Bootstrap::SetProgress(float value) {
    if (auto* p = Progress.Get()) p->SetValue(value);
}

void Bootstrap::SetVersionText(std::string text) {
    if (auto* v = VersionText.Get()) v->text = std::move(text);
}

void Bootstrap::ShowLastKnownUserId(std::string userId) {
    auto* label = UserIdText.Get();
    if (!label) return;
    if (!confirmedUserIdColor_) confirmedUserIdColor_ = label->color;
    label->color = Dimmed(*confirmedUserIdColor_);
    label->text = std::move(userId);
}

void Bootstrap::ShowConfirmedUserId(std::string userId) {
    auto* label = UserIdText.Get();
    if (!label) return;
    if (confirmedUserIdColor_) label->color = *confirmedUserIdColor_;
    label->text = std::move(userId);
}

void Bootstrap::SetUserIdText(std::string text) {
    if (auto* t = UserIdText.Get()) t->text = std::move(text);
}

void Bootstrap::ShowError(Boot::BootFailure failure) {
    auto* panel = ErrorPanel.Get();
    if (!panel) return;
    panel->SetActive(true);
    auto* label = panel->Find("txtConnection");
    auto* text = label ? label->GetComponent<Engine::Text>() : nullptr;
    if (!text) return;
    const std::string key = Boot::MessageKeyOf(failure);
    std::string message = textProvider_->GetLocalString(key);
    // A key the loaded tables lack comes back as "$KEY$": the scene's own message stays then.
    if (message != "$" + key + "$") text->text = std::move(message);
}

}  // namespace Pebblefen
