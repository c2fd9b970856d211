/*
 * Wires the panel buttons once, then starts the boot chain, which reports back through the screen
 * methods here. A run lives in run_, and starting again replaces it. The save gate's panels take
 * their actions when they are shown; a click looks up the action stored at that moment and runs it
 * as a task. The error panel's retry takes another path and reloads the whole scene. Scene
 * references may be empty, so each screen method checks its own and does nothing without it.
 */
#include "startup/Bootstrap.h"

#include <initializer_list>
#include <utility>

#include "core/ILocalizedTextProvider.h"
#include "core/PebblefenEvents.h"
#include "framework/core/IAnalyticsProvider.h"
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

namespace Pebblefen::Startup {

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
// Halves the alpha alone, so 1.0 becomes 0.5; the colour is a copy and the caller's stays as it
// was.
Engine::Color Dimmed(Engine::Color c) {
    c.a *= 0.5f;
    return c;
}

// The text of a panel's child by its key; a key the loaded tables lack ("$KEY$") leaves the
// scene's own text.
void Localize(Engine::GameObject* panel, const char* child, std::string_view key,
              const Core::ILocalizedTextProvider& texts) {
    // A missing panel, child or text component ends the call quietly, so a scene may leave out any
    // of these labels.
    auto* object = panel ? panel->Find(child) : nullptr;
    auto* text = object ? object->GetComponent<Engine::Text>() : nullptr;
    if (!text) return;
    std::string value = texts.GetLocalString(key);
    if (value != "$" + std::string(key) + "$") text->text = std::move(value);
}

// A panel with its texts by key (child, key), shown.
void ShowPanel(Engine::GameObject* panel, std::initializer_list<std::pair<const char*, const char*>> texts,
               const Core::ILocalizedTextProvider& provider) {
    // The texts go in before the panel is activated, so it doesn't first appear with the scene's
    // wording.
    for (const auto& [child, key] : texts) Localize(panel, child, key, provider);
    if (panel) panel->SetActive(true);
}
}  // namespace

void Bootstrap::Construct(std::shared_ptr<Startup::BootChain> chain,
                          std::shared_ptr<Core::ILocalizedTextProvider> textProvider,
                          std::shared_ptr<Async::Scheduler> scheduler,
                          std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider,
                          std::shared_ptr<Startup::CdnHostChoice> hosts) {
    chain_ = std::move(chain);
    textProvider_ = std::move(textProvider);
    scheduler_ = std::move(scheduler);
    analyticsProvider_ = std::move(analyticsProvider);
    hosts_ = std::move(hosts);
}

// Listeners are added here and not in StartChain, so running the chain again doesn't add a second
// set and make one click act twice. The chain starts last, when the buttons it may need already
// respond.
void Bootstrap::Start() {
    if (auto* panel = ErrorPanel.Get()) {
        if (auto* retry = panel->Find("btnRetry"))
            if (auto* button = retry->GetComponent<Engine::Button>())
                button->onClick.AddListener([this] { Retry(); }, Lifetime());
    }
    // The gate's actions are still empty at this point, so the address of the member is passed and
    // not its value.
    OnClick(EnvironmentPanel.Get(), "btnContinue", &Bootstrap::environmentContinue_);
    OnClick(EnvironmentPanel.Get(), "btnQuit", &Bootstrap::environmentQuit_);
    OnClick(CloudSavePanel.Get(), "btnRestore", &Bootstrap::cloudRestore_);
    OnClick(CloudSavePanel.Get(), "btnCancel", &Bootstrap::cloudCancel_);
    StartChain();
}

void Bootstrap::StartChain() {
    // Each run begins afresh; the one before has ended (it stopped at a panel).
    run_.emplace(Startup::BootRun{*this, scene, {}, {}});
    scheduler_->Start(chain_->Run(*run_), Lifetime(), "boot chain");
}

// The listener keeps the pointer to the member and reads it at each click. An action stored by a
// later Show call is therefore used without wiring the button again.
void Bootstrap::OnClick(Engine::GameObject* panel, const char* button, PanelAction Bootstrap::*action) {
    auto* child = panel ? panel->Find(button) : nullptr;
    if (auto* b = child ? child->GetComponent<Engine::Button>() : nullptr)
        b->onClick.AddListener([this, action] { Press(this->*action); }, Lifetime());
}

// An action is empty until its panel has been shown once, and a click then does nothing.
void Bootstrap::Press(const PanelAction& action) {
    if (action) scheduler_->Start(action(), Lifetime(), "boot panel");
}

void Bootstrap::RunChainAgain() { StartChain(); }

// Both actions are stored before the panel appears, so a click can't reach those of an earlier
// showing. Hiding the panel leaves them stored.
void Bootstrap::ShowEnvironmentPanel(PanelAction onContinue, PanelAction onQuit) {
    environmentContinue_ = std::move(onContinue);
    environmentQuit_ = std::move(onQuit);
    ShowPanel(EnvironmentPanel.Get(),
              {{"txtTitle", "ENVIRONMENT_TITLE"},
               {"txtMessage", "ENVIRONMENT_MESSAGE"},
               {"btnContinue/Label", "ENVIRONMENT_CONTINUE"},
               {"btnQuit/Label", "ENVIRONMENT_QUIT"}},
              *textProvider_);
}

void Bootstrap::HideEnvironmentPanel() {
    if (auto* p = EnvironmentPanel.Get()) p->SetActive(false);
}

void Bootstrap::ShowCloudSavePanel(PanelAction onRestore, PanelAction onCancel) {
    cloudRestore_ = std::move(onRestore);
    cloudCancel_ = std::move(onCancel);
    ShowPanel(CloudSavePanel.Get(),
              {{"txtTitle", "CLOUD_RESTORE_TITLE"},
               {"txtMessage", "CLOUD_RESTORE_MESSAGE"},
               {"btnRestore/Label", "CLOUD_RESTORE_YES"},
               {"btnCancel/Label", "CLOUD_RESTORE_NO"}},
              *textProvider_);
}

void Bootstrap::HideCloudSavePanel() {
    if (auto* p = CloudSavePanel.Get()) p->SetActive(false);
}

// A click listener can't await, so the pause and the reload run as a task of their own, tied to
// this component's lifetime.
void Bootstrap::Retry() { scheduler_->Start(RetryAfterPause(), Lifetime(), "boot retry"); }

Async::Task<void> Bootstrap::RetryAfterPause() {
    analyticsProvider_->SendEvent(Core::ToString(Core::PebblefenEvents::AssetConnectivityRetry), {});
    if (auto* p = ErrorPanel.Get()) p->SetActive(false);
    co_await scheduler_->Delay(1.0);
    // The host moves on before the scene loads, so the boot that follows begins with the next one.
    hosts_->MoveToNext();
    // Without an active scene the name falls back to "Bootstrap". The load comes last because it
    // may replace the scene this component belongs to.
    auto* active = GetRuntime().Scenes().GetActiveScene();
    GetRuntime().Scenes().LoadScene(active ? active->Name() : std::string("Bootstrap"));
}

// Takes a key, while SetStatusText takes finished text. The result is shown as it comes, without
// the check in Localize, so a key the tables lack appears as "$KEY$".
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
    // The label's colour is remembered on the first call only. Read again on a second call it
    // would already be dimmed, and an alpha of 1.0 would go to 0.5 and then 0.25.
    if (!confirmedUserIdColor_) confirmedUserIdColor_ = label->color;
    label->color = Dimmed(*confirmedUserIdColor_);
    label->text = std::move(userId);
}

void Bootstrap::ShowConfirmedUserId(std::string userId) {
    auto* label = UserIdText.Get();
    if (!label) return;
    // Nothing is remembered when no last known id was shown; the label then still has its own
    // colour.
    if (confirmedUserIdColor_) label->color = *confirmedUserIdColor_;
    label->text = std::move(userId);
}

// Changes the text alone, so a label dimmed by ShowLastKnownUserId stays dimmed.
void Bootstrap::SetUserIdText(std::string text) {
    if (auto* t = UserIdText.Get()) t->text = std::move(text);
}

void Bootstrap::ShowError(Startup::BootFailure failure) {
    auto* panel = ErrorPanel.Get();
    if (!panel) return;
    panel->SetActive(true);
    // ShowSupportMessage hides this button on the same panel, so it has to be switched on again
    // here.
    if (auto* retry = panel->Find("btnRetry")) retry->SetActive(true);
    Localize(panel, "txtConnection", Startup::MessageKeyOf(failure), *textProvider_);
}

// Shares the error panel and its label with ShowError, but takes finished text instead of a key
// and offers no retry.
void Bootstrap::ShowSupportMessage(std::string message) {
    auto* panel = ErrorPanel.Get();
    if (!panel) return;
    if (auto* retry = panel->Find("btnRetry")) retry->SetActive(false);
    auto* label = panel->Find("txtConnection");
    if (auto* text = label ? label->GetComponent<Engine::Text>() : nullptr) text->text = std::move(message);
    panel->SetActive(true);
}

}  // namespace Pebblefen::Startup
