#include "SignalViewTestSupport.h"

#include <stdexcept>

#include "framework/ui/GuiInstaller.h"
#include "framework/ui/TemplateAsset.h"
#include "platform/di/Container.h"
#include "platform/di/InstallerRegistry.h"
#include "support/Lend.h"
#include "support/QuietLog.h"

namespace ViewsTest {

PF_SIGNAL_VIEW(WelcomeBackGiftView, "ViewsTest.WelcomeBackGiftView");
PF_SIGNAL_VIEW(ShopViewNew, "ViewsTest.ShopViewNew");
PF_SIGNAL_VIEW(SpecialShopView, "ViewsTest.SpecialShopView");
PF_SIGNAL_VIEW(QuestView, "ViewsTest.QuestView");
PF_SIGNAL_VIEW(LevelUpView, "ViewsTest.LevelUpView");
PF_SIGNAL_VIEW(InboxView, "ViewsTest.InboxView");
PF_SIGNAL_VIEW(CardPackEventView, "ViewsTest.CardPackEventView");
PF_SIGNAL_VIEW(SettingsView, "ViewsTest.SettingsView");
PF_SIGNAL_VIEW(TaskRequirementView, "ViewsTest.TaskRequirementView");
PF_SIGNAL_VIEW(EndgameEventView, "ViewsTest.EndgameEventView");
PF_SIGNAL_VIEW(CollectionsListView, "ViewsTest.CollectionsListView");
PF_SIGNAL_VIEW(CollectionsListViewLegacy, "ViewsTest.CollectionsListViewLegacy");
PF_SIGNAL_VIEW(CollectionOpenCrystalBallView, "ViewsTest.CollectionOpenCrystalBallView");
PF_SIGNAL_VIEW(CollectionFinalRewardView, "ViewsTest.CollectionFinalRewardView");
PF_SIGNAL_VIEW(TipJarRewardTrackTileEventView, "ViewsTest.TipJarRewardTrackTileEventView");

namespace {

struct UserInterfaceInstaller : Di::Installer {
    void InstallBindings(Di::Container& c) override {
        c.Install<Tesk::Installers::GuiInstaller>();
        c.BindInterfacesAndSelfTo<Pebblefen::DynamicViewPresenter>()
            .FromMethod(&Pebblefen::DynamicViewPresenter::Create)
            .NonLazy();
    }
};
PF_INSTALLER(UserInterfaceInstaller, "ViewsTest.UserInterfaceInstaller");

using TestSupport::Lend;

const char* kScene = R"(
scene: UserInterface
context:
  installers: [ViewsTest.UserInterfaceInstaller]
objects:
  - name: Canvas
    tag: Canvas
    components: [{type: Canvas}]
    children:
      - name: Overlay
        active: false
        components:
          - type: CanvasGroup
          - type: SharedOverlayView
            Spinner: Canvas/Overlay/Spinner
        children: [{name: Spinner, active: false}]
  - name: UiRoot
    tag: DeclarativeUiRoot
    components: [{type: DeclarativeLayoutRoot}]
    children:
      - name: PebblefenMvp
        children:
          - name: UserInterface
            children:
              - name: Region
                components: [{type: DeclarativeView}]
                children:
                  - name: pnlInbox
                    active: false
                    components: [{type: ViewsTest.InboxView}]
)";

std::string ViewTemplate(const std::string& name, const std::string& type) {
    return "name: " + name + "\ncomponents: [{type: " + type +
           "}]\nchildren: [{name: Body, components: [{type: Canvas}]}]\n";
}

}  // namespace

// ---- Loads ----

Tesk::Core::System::AssetOperation TemplateLoads::Load(const std::string& address,
                                                       const Tesk::Core::System::AssetType&) {
    started.push_back(address);
    auto op = Tesk::Core::System::AssetOperation::Start(address);
    if (holdLoads)
        held_.emplace_back(address, op);
    else
        Complete(address, op);
    return op;
}

void TemplateLoads::Finish(const std::string& address) {
    auto held = std::move(held_);
    held_.clear();
    for (auto& [a, op] : held) {
        if (address.empty() || a == address)
            Complete(a, op);
        else
            held_.emplace_back(a, op);
    }
}

void TemplateLoads::Complete(const std::string& address, const Tesk::Core::System::AssetOperation& op) {
    auto it = templates.find(address);
    if (it == templates.end()) {
        op.Fail(std::make_exception_ptr(std::runtime_error("No content at address '" + address + "'")));
        return;
    }
    auto asset = std::make_shared<Tesk::Core::System::TemplateAsset>(
        Tesk::Core::System::TemplateAsset{address, Engine::ParseYaml(it->second, address + ".yaml")});
    op.Succeed(typeid(Tesk::Core::System::TemplateAsset), asset);
}

// ---- Scene ----

std::map<std::string, std::string> ViewScene::DefaultTemplates() {
    std::map<std::string, std::string> out;
    for (const char* view :
         {"WelcomeBackGiftView", "ShopViewNew", "QuestView", "LevelUpView", "CardPackEventView", "SettingsView",
          "TaskRequirementView", "EndgameEventView", "CollectionsListView", "CollectionsListViewLegacy",
          "CollectionOpenCrystalBallView", "CollectionFinalRewardView", "TipJarRewardTrackTileEventView"})
        out["Templates/Views/" + std::string(view)] = ViewTemplate(view, "ViewsTest." + std::string(view));
    out["Templates/Views/SpecialShop"] = ViewTemplate("SpecialShop", "ViewsTest.SpecialShopView");
    return out;
}

void ViewScene::SetUp() {
    TestSupport::SetLogQuiet(true);
    loads->templates = DefaultTemplates();
}

void ViewScene::TearDown() {
    runner.reset();
    TestSupport::SetLogQuiet(false);
}

void ViewScene::Start() {
    runner = std::make_unique<Di::SceneContextRunner>(runtime, std::vector<std::string>{});
    runner->SetHostBindings([this](Di::Container& c) {
        c.Bind<Engine::Runtime>().FromInstance(Lend(runtime));
        c.Bind<Engine::Tweener>().FromInstance(Lend(tweener));
        c.Bind<Tesk::Core::System::IAssetLoads>().FromInstance(loads);
        if (eventSchedule) c.Bind<Pebblefen::IEventSchedule>().FromInstance(eventSchedule);
        if (collectionResolver) c.Bind<Pebblefen::ICollectionResolver>().FromInstance(collectionResolver);
        c.DeclareSignal<Pebblefen::SignalView::ShowViewSignal>();
        c.DeclareSignal<Pebblefen::SignalView::HideViewSignal>();
        c.DeclareSignal<Pebblefen::SignalView::CloseViewSignal>();
        c.DeclareSignal<Tesk::Core::Views::SharedOverlayView::ClickOverlaySignal>().OptionalSubscriber();
    });
    runtime.Scenes().LoadSceneNow(Engine::ParseYaml(kScene, "UserInterface.yaml"), "UserInterface",
                                  Engine::LoadSceneMode::Additive);
}

void ViewScene::Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.RunFrame(1.0 / 60);
}

Di::Container& ViewScene::Container() const {
    auto* c = runner ? runner->ContainerOf("UserInterface") : nullptr;
    if (!c) throw std::logic_error("the user-interface scene has not been started");
    return *c;
}

Pebblefen::DynamicViewPresenter& ViewScene::Presenter() const {
    return *Container().Resolve<Pebblefen::DynamicViewPresenter>();
}

Tesk::Core::Views::ViewDisplayManager& ViewScene::Manager() const {
    return dynamic_cast<Tesk::Core::Views::ViewDisplayManager&>(
        *Container().Resolve<Tesk::Core::Views::IViewDisplayManager>());
}

Tesk::Core::Views::SharedOverlayView& ViewScene::Overlay() {
    return *Obj("Canvas/Overlay").GetComponent<Tesk::Core::Views::SharedOverlayView>();
}

Engine::GameObject& ViewScene::Obj(const std::string& path) {
    auto* o = runtime.Scenes().FindByPath(path);
    if (!o) throw std::logic_error("no object " + path);
    return *o;
}

std::vector<std::string> ViewScene::Queue() {
    std::vector<std::string> out;
    for (auto& v : Manager().Queue()) {
        auto* component = dynamic_cast<Engine::Component*>(v.get());
        bool on = component && component->Owner() && component->Owner()->ActiveInHierarchy();
        const auto& view = *v;
        out.push_back(Pebblefen::ViewType::ShortName(typeid(view)) + (on ? "*" : ""));
    }
    return out;
}

}  // namespace ViewsTest
