#pragma once
// A popup view under test as the user interface holds it: its shipped template on a 1080 x 1920
// canvas beside the shared overlay, and a display manager over that overlay.
#include <memory>
#include <string>

#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/ICoreServerSettings.h"
#include "framework/ui/SharedOverlayView.h"
#include "framework/ui/ViewDisplayManager.h"
#include "platform/base/Value.h"
#include "platform/di/Deps.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"

namespace UiTest {

struct ViewScene {
    Engine::Scene* scene = nullptr;
    std::shared_ptr<Pebblefen::Framework::Ui::SharedOverlayView> overlay;
    std::shared_ptr<Pebblefen::Framework::Ui::ViewDisplayManager> manager;
};

// Loads "UserInterface" with the template at `address` (inactive, as views wait to be shown).
inline ViewScene LoadViewScene(Engine::Runtime& runtime, const std::string& address) {
    runtime.Scenes().SetTemplateSource([](const std::string& path) {
        return Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/" + path + ".yaml");
    });
    auto& scene = runtime.Scenes().LoadSceneNow(
        Engine::ParseYaml("objects:\n"
                          "  - name: Canvas\n"
                          "    components: [{type: Canvas}, {type: CanvasScaler, referenceResolution: [1080, 1920]}]\n"
                          "    children:\n"
                          "      - {name: Overlay, active: false, components: [{type: SharedOverlayView}]}\n"
                          "      - template: " +
                              address +
                              "\n"
                              "        active: false\n",
                          "UserInterface.yaml"),
        "UserInterface", Engine::LoadSceneMode::Additive);
    ViewScene out;
    out.scene = &scene;
    out.overlay = scene.Find("Canvas/Overlay")->GetComponentShared<Pebblefen::Framework::Ui::SharedOverlayView>();
    out.manager = std::make_shared<Pebblefen::Framework::Ui::ViewDisplayManager>(
        out.overlay, Di::Optional<Pebblefen::Framework::Ui::ViewDisplayManager::UserPromptFactory>(),
        Di::Optional<Pebblefen::Framework::Core::IAnalyticsProvider>(),
        Di::Optional<Pebblefen::Framework::Core::ICoreServerSettings>());
    return out;
}

}  // namespace UiTest
