#pragma once
// The boot scene's one component: the boot screen, and the runner of the boot chain when the
// scene starts (Startup::BootChain: its steps check a content host, wait for the remote settings,
// sign the player in, settle the local player id, pass the save gate, load the content and hand
// over to the preload scene). Where a step stops the chain the error panel shows, worded for
// what failed; its Retry reloads the boot scene with the next content host. The save gate also
// puts up the development-backend warning ("EnvironmentPanel": btnContinue, btnQuit) and the
// support restore offer ("CloudSavePanel": btnRestore, btnCancel); their buttons run the gate's
// actions, some of which run the chain again on this screen.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/async/Task.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "startup/boot/BootRun.h"
#include "startup/boot/IBootScreen.h"

namespace Async {
class Scheduler;
}
namespace Engine {
class Slider;
class Text;
}  // namespace Engine
namespace Pebblefen::Framework::Core {
class IAnalyticsProvider;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}  // namespace Pebblefen::Core
namespace Pebblefen::Startup {
class BootChain;
class CdnHostChoice;
}  // namespace Pebblefen::Startup

namespace Pebblefen::Startup {

class Bootstrap : public Engine::Component, public Startup::IBootScreen {
public:
    // Set in the scene.
    Engine::Ref<Engine::GameObject> ErrorPanel;
    Engine::Ref<Engine::GameObject> CloudSavePanel;
    Engine::Ref<Engine::GameObject> EnvironmentPanel;
    Engine::Ref<Engine::Text> StatusText;
    Engine::Ref<Engine::Text> VersionText;
    Engine::Ref<Engine::Text> UserIdText;
    Engine::Ref<Engine::Slider> Progress;
    std::string scene = "Preloader";  // the preload scene the chain ends in

    void Construct(std::shared_ptr<Startup::BootChain> chain,
                   std::shared_ptr<Core::ILocalizedTextProvider> textProvider,
                   std::shared_ptr<Async::Scheduler> scheduler,
                   std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider,
                   std::shared_ptr<Startup::CdnHostChoice> hosts);

    void Start() override;
    // The error panel's retry button: "AssetConnectivityRetry", the panel hides, and after 1 s
    // of game time the boot scene reloads with the next content host.
    void Retry();

    // The boot screen.
    void Status(std::string_view key) override;
    void SetStatusText(std::string text) override;
    void SetProgress(float value) override;
    void SetVersionText(std::string text) override;
    void ShowLastKnownUserId(std::string userId) override;
    void ShowConfirmedUserId(std::string userId) override;
    void SetUserIdText(std::string text) override;
    void ShowError(Startup::BootFailure failure) override;
    void ShowSupportMessage(std::string message) override;
    void ShowEnvironmentPanel(PanelAction onContinue, PanelAction onQuit) override;
    void HideEnvironmentPanel() override;
    void ShowCloudSavePanel(PanelAction onRestore, PanelAction onCancel) override;
    void HideCloudSavePanel() override;
    void RunChainAgain() override;

private:
    Async::Task<void> RetryAfterPause();
    void StartChain();
    // Runs the panel button's current action, if any.
    void Press(const PanelAction& action);
    void OnClick(Engine::GameObject* panel, const char* button, PanelAction Bootstrap::*action);

    std::shared_ptr<Startup::BootChain> chain_;
    std::shared_ptr<Core::ILocalizedTextProvider> textProvider_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider_;
    std::shared_ptr<Startup::CdnHostChoice> hosts_;
    std::optional<Startup::BootRun> run_;
    PanelAction environmentContinue_, environmentQuit_, cloudRestore_, cloudCancel_;
    std::optional<Engine::Color> confirmedUserIdColor_;
};

}  // namespace Pebblefen::Startup
