#pragma once
// The reward popups in a headless user-interface scene, for the rewards' tests and the board's:
// the parts of the game's user-interface scene the popups use (the views' region, the dimming
// overlay, the "Particles" canvas and the item pool's object), the view framework bound into
// the scene's container (overlay, display queue, view loader), and view templates read from the
// game's own content folder.
//
//   auto& scene = runtime.Scenes().LoadSceneNow(RewardsTest::PopupScene(extraObjects), ...);
//   ui.SetScene(&scene);
//   RewardsTest::BindViews(ui);
//   Pebblefen::Rewards::InstallUserInterface(ui);
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/ui/AssetTypeRegistry.h"
#include "framework/ui/GuiInstaller.h"
#include "framework/ui/IAssetLoads.h"
#include "framework/ui/PopupDialogView.h"
#include "framework/ui/QuestionPopupView.h"
#include "framework/ui/SharedOverlayView.h"
#include "framework/ui/TemplateAsset.h"
#include "platform/base/Value.h"
#include "platform/di/Container.h"
#include "ui/DynamicViewPresenter.h"

namespace RewardsTest {

// The view templates of the content folder ("Templates/Views/MultiRewardView"), loaded at once.
class ContentTemplates final : public Pebblefen::Framework::Ui::IAssetLoads {
public:
    Pebblefen::Framework::Ui::AssetOperation Load(const std::string& address,
                                                  const Pebblefen::Framework::Ui::AssetType&) override {
        auto op = Pebblefen::Framework::Ui::AssetOperation::Start(address);
        try {
            auto asset =
                std::make_shared<Pebblefen::Framework::Ui::TemplateAsset>(Pebblefen::Framework::Ui::TemplateAsset{
                    address, Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/" + address + ".yaml")});
            op.Succeed(typeid(Pebblefen::Framework::Ui::TemplateAsset), asset);
        } catch (const std::exception&) {
            op.Fail(std::current_exception());
        }
        return op;
    }
    std::vector<std::string> Locations(const std::string&, const Pebblefen::Framework::Ui::AssetType&) override {
        return {};
    }
};

// The scene; `canvasChildren` go under the screen's canvas (before the overlay), as YAML list
// items indented by six spaces.
inline Engine::Value PopupScene(const std::string& canvasChildren = {}) {
    const std::string yaml = R"(
scene: UserInterface
objects:
  - name: EventSystem
    components: [{type: EventSystem}]
  - name: UiRoot
    tag: DeclarativeUiRoot
    components: [{type: DeclarativeLayoutRoot}]
    children:
      - name: PebblefenMvp
        children:
          - name: UserInterface
            children:
              - name: Region
                rect: {stretch: true}
                components:
                  - {type: Canvas, sortingLayerName: UI, sortingOrder: 20}
                  - {type: CanvasScaler, referenceResolution: [1080, 1920], matchWidthOrHeight: 0.5}
  - name: Particles
    components:
      - {type: Canvas, sortingLayerName: Popups, sortingOrder: 100}
      - {type: CanvasScaler, referenceResolution: [1080, 1920], matchWidthOrHeight: 0.5}
  - name: MultiRewardPool
  - name: Canvas
    tag: Canvas
    components:
      - {type: Canvas, sortingLayerName: UI}
      - {type: CanvasScaler, referenceResolution: [1080, 1920], matchWidthOrHeight: 0.5}
    children:
)" + canvasChildren + R"(
      - name: Overlay
        active: false
        rect: {stretch: true}
        components:
          - {type: Image, color: "#00000080"}
          - {type: CanvasGroup}
          - {type: SharedOverlayView}
)";
    return Engine::ParseYaml(yaml, "UserInterface.yaml");
}

// The views' signals, declared where the game declares them (the global level).
inline void DeclareViewSignals(Di::Container& global) {
    global.DeclareSignal<Pebblefen::Ui::SignalView::ShowViewSignal>();
    global.DeclareSignal<Pebblefen::Ui::SignalView::HideViewSignal>();
    global.DeclareSignal<Pebblefen::Ui::SignalView::CloseViewSignal>();
    global.DeclareSignal<Pebblefen::Framework::Ui::SharedOverlayView::ClickOverlaySignal>().OptionalSubscriber();
    global.DeclareSignal<Pebblefen::Framework::Ui::QuestionPopupView::ShowSignal>().OptionalSubscriber();
    global.DeclareSignal<Pebblefen::Framework::Ui::QuestionPopupView::HideSignal>().OptionalSubscriber();
    global.DeclareSignal<Pebblefen::Framework::Ui::PopupDialogView::ShowPopupSignal>().OptionalSubscriber();
}

// The view framework of the user-interface container, with the content folder's templates.
inline void BindViews(Di::Container& ui) {
    ui.Install<Pebblefen::Framework::Ui::GuiInstaller>();
    ui.Bind<Pebblefen::Framework::Ui::IAssetLoads>().FromInstance(std::make_shared<ContentTemplates>());
    ui.BindInterfacesAndSelfTo<Pebblefen::Ui::DynamicViewPresenter>()
        .FromMethod(&Pebblefen::Ui::DynamicViewPresenter::Create)
        .NonLazy();
}

}  // namespace RewardsTest
