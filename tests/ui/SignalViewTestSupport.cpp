/*
 * Runs a user-interface scene in memory, so that view tests can fire signals and read back which
 * views are queued and on. SetUp fills the template table; Start then hands the runner its host
 * bindings and loads the scene, and the accessors reach the presenter, the display manager and the
 * overlay through what that built. Template requests are answered from the table at once, or kept
 * until the test releases them. The optional services must be set before Start, because the
 * bindings look at them while the scene is built. TearDown drops the runner and puts back the
 * settings view that was registered before.
 */
#include "SignalViewTestSupport.h"

#include <stdexcept>

#include "framework/ui/GuiInstaller.h"
#include "framework/ui/TemplateAsset.h"
#include "platform/di/Container.h"
#include "platform/di/InstallerRegistry.h"
#include "support/Lend.h"
#include "support/QuietLog.h"

namespace ViewsTest {

// The quoted names are the component types that the templates and the scene YAML spell out, so the
// two must match letter for letter.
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

// Puts the view loader on top of the standard interface bindings, inside the scene's own container
// rather than among the host bindings.
struct UserInterfaceInstaller : Di::Installer {
    void InstallBindings(Di::Container& c) override {
        c.Install<Pebblefen::Framework::Ui::GuiInstaller>();
        // NonLazy creates the presenter when the container starts; otherwise it would not exist,
        // or preload anything, until something resolved it.
        c.BindInterfacesAndSelfTo<Pebblefen::Ui::DynamicViewPresenter>()
            .FromMethod(&Pebblefen::Ui::DynamicViewPresenter::Create)
            .NonLazy();
    }
};
// The context block of the scene YAML lists the installer under this name.
PF_INSTALLER(UserInterfaceInstaller, "ViewsTest.UserInterfaceInstaller");

using TestSupport::Lend;

// The overlay and its spinner start off, so a test that finds them on knows that a show did it.
// The inbox view sits in the scene from the start, also off, and therefore has no entry among the
// default templates. Tests look objects up by these paths, such as Canvas/Overlay, so renaming one
// breaks them.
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

// Gives the view a child named Body with a canvas of its own, on which the sorting of popups can
// be observed. The object's name and the component type are separate because they need not match,
// as with SpecialShop.
std::string ViewTemplate(const std::string& name, const std::string& type) {
    return "name: " + name + "\ncomponents: [{type: " + type +
           "}]\nchildren: [{name: Body, components: [{type: Canvas}]}]\n";
}

}  // namespace

// ---- Loads ----

Pebblefen::Framework::Ui::AssetOperation TemplateLoads::Load(const std::string& address,
                                                             const Pebblefen::Framework::Ui::AssetType&) {
    // Noted before the outcome is known, so held loads and loads of unknown addresses are listed
    // too.
    started.push_back(address);
    auto op = Pebblefen::Framework::Ui::AssetOperation::Start(address);
    // When held, a copy of the operation is kept while the caller gets the same one back; settling
    // the copy in Finish is what completes the caller's load.
    if (holdLoads)
        held_.emplace_back(address, op);
    else
        Complete(address, op);
    return op;
}

void TemplateLoads::Finish(const std::string& address) {
    // The list is taken out before anything completes, so a load begun by a completion goes into
    // the new list rather than the one being walked. With A, B and A held, Finish("A") completes
    // both A loads and puts B back; an empty address completes all three.
    auto held = std::move(held_);
    held_.clear();
    for (auto& [a, op] : held) {
        if (address.empty() || a == address)
            Complete(a, op);
        else
            held_.emplace_back(a, op);
    }
}

void TemplateLoads::Complete(const std::string& address, const Pebblefen::Framework::Ui::AssetOperation& op) {
    // Looked up on completion, not when the load starts, so a test may still change the template
    // of a held load. An unknown address fails the operation, as a missing asset would, instead of
    // throwing at the caller.
    auto it = templates.find(address);
    if (it == templates.end()) {
        op.Fail(std::make_exception_ptr(std::runtime_error("No content at address '" + address + "'")));
        return;
    }
    // Parsed afresh for each completion, so two loads of one address get separate assets.
    auto asset = std::make_shared<Pebblefen::Framework::Ui::TemplateAsset>(
        Pebblefen::Framework::Ui::TemplateAsset{address, Engine::ParseYaml(it->second, address + ".yaml")});
    op.Succeed(typeid(Pebblefen::Framework::Ui::TemplateAsset), asset);
}

// ---- Scene ----

std::map<std::string, std::string> ViewScene::DefaultTemplates() {
    // QuestView, for example, is stored under Templates/Views/QuestView with the component type
    // ViewsTest.QuestView.
    std::map<std::string, std::string> out;
    for (const char* view :
         {"WelcomeBackGiftView", "ShopViewNew", "QuestView", "LevelUpView", "CardPackEventView", "SettingsView",
          "TaskRequirementView", "EndgameEventView", "CollectionsListView", "CollectionsListViewLegacy",
          "CollectionOpenCrystalBallView", "CollectionFinalRewardView", "TipJarRewardTrackTileEventView"})
        out["Templates/Views/" + std::string(view)] = ViewTemplate(view, "ViewsTest." + std::string(view));
    // Stands outside the loop because its address lacks the View ending that the class name has.
    out["Templates/Views/SpecialShop"] = ViewTemplate("SpecialShop", "ViewsTest.SpecialShopView");
    return out;
}

void ViewScene::SetUp() {
    TestSupport::SetLogQuiet(true);
    // Replace hands back the type that held the name before, which TearDown needs; the result is
    // empty if there was none.
    replacedSettingsView_ = Pebblefen::Ui::ViewType::Replace(Pebblefen::Ui::ViewType::Of<SettingsView>());
    loads->templates = DefaultTemplates();
}

void ViewScene::TearDown() {
    // The runner goes first, while the view type its scene was built with is still registered.
    runner.reset();
    // With nothing to give back, the test's own entry has to be removed, or it would stay
    // registered for later tests.
    if (replacedSettingsView_.IsEmpty())
        Pebblefen::Ui::ViewType::Unregister("SettingsView");
    else
        Pebblefen::Ui::ViewType::Replace(replacedSettingsView_);
    TestSupport::SetLogQuiet(false);
}

void ViewScene::Start() {
    runner = std::make_unique<Di::SceneContextRunner>(runtime, std::vector<std::string>{});
    // Set before the scene is loaded, since loading it is what builds the container that needs
    // these bindings.
    runner->SetHostBindings([this](Di::Container& c) {
        // The runtime and the tweener are plain members of the fixture, so the container only
        // borrows them; the loads are already a shared pointer and go in as they are.
        c.Bind<Engine::Runtime>().FromInstance(Lend(runtime));
        c.Bind<Engine::Tweener>().FromInstance(Lend(tweener));
        c.Bind<Pebblefen::Framework::Ui::IAssetLoads>().FromInstance(loads);
        // Bound only if the test supplied one, so leaving the pointer null tests the container
        // without that service.
        if (eventSchedule) c.Bind<Pebblefen::Ui::IEventSchedule>().FromInstance(eventSchedule);
        if (collectionResolver) c.Bind<Pebblefen::Ui::ICollectionResolver>().FromInstance(collectionResolver);
        c.DeclareSignal<Pebblefen::Ui::SignalView::ShowViewSignal>();
        c.DeclareSignal<Pebblefen::Ui::SignalView::HideViewSignal>();
        c.DeclareSignal<Pebblefen::Ui::SignalView::CloseViewSignal>();
        // A tap on the overlay may have no listener in a test, so this signal is declared as one
        // that can go unheard.
        c.DeclareSignal<Pebblefen::Framework::Ui::SharedOverlayView::ClickOverlaySignal>().OptionalSubscriber();
    });
    runtime.Scenes().LoadSceneNow(Engine::ParseYaml(kScene, "UserInterface.yaml"), "UserInterface",
                                  Engine::LoadSceneMode::Additive);
}

void ViewScene::Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.RunFrame(1.0 / 60);
}

Di::Container& ViewScene::Container() const {
    auto* c = runner ? runner->ContainerOf("UserInterface") : nullptr;
    // Turns a forgotten Start into a clear message instead of a null dereference in one of the
    // accessors built on this.
    if (!c) throw std::logic_error("the user-interface scene has not been started");
    return *c;
}

Pebblefen::Ui::DynamicViewPresenter& ViewScene::Presenter() const {
    return *Container().Resolve<Pebblefen::Ui::DynamicViewPresenter>();
}

Pebblefen::Framework::Ui::ViewDisplayManager& ViewScene::Manager() const {
    // The cast gives tests the concrete manager; should another implementation be bound, it throws
    // std::bad_cast.
    return dynamic_cast<Pebblefen::Framework::Ui::ViewDisplayManager&>(
        *Container().Resolve<Pebblefen::Framework::Ui::IViewDisplayManager>());
}

Pebblefen::Framework::Ui::SharedOverlayView& ViewScene::Overlay() {
    return *Obj("Canvas/Overlay").GetComponent<Pebblefen::Framework::Ui::SharedOverlayView>();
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
        // Asks for the state in the hierarchy, so a view that is on under a parent that is off
        // gets no star.
        bool on = component && component->Owner() && component->Owner()->ActiveInHierarchy();
        // Applied to a reference, typeid yields the object's actual class, so a shown quest view
        // is listed as "QuestView*" and not by its interface.
        const auto& view = *v;
        out.push_back(Pebblefen::Ui::ViewType::ShortName(typeid(view)) + (on ? "*" : ""));
    }
    return out;
}

}  // namespace ViewsTest
