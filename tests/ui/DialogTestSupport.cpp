/*
 * Builds the small user-interface scene that dialog tests run in, and gives them ways to drive and
 * inspect it. SetUp fills a map of YAML templates, Start serves that map to the scene loader,
 * binds the fixture's objects into the container and loads the scene text, and the lookups then go
 * through the container or through object paths. Container, and with it Manager, Fire and Queue,
 * throws std::logic_error until Start has run. Start reads extraViews once, so a test has to fill
 * it beforehand.
 */
#include "DialogTestSupport.h"

#include "framework/ui/GuiInstaller.h"
#include "framework/ui/SharedOverlayView.h"
#include "framework/ui/ViewInstantiator.h"
#include "platform/di/Container.h"
#include "platform/di/InstallerRegistry.h"
#include "platform/ui/Button.h"
#include "support/Lend.h"
#include "support/QuietLog.h"

namespace DialogsTest {

namespace {

struct UserInterfaceInstaller : Di::Installer {
    void InstallBindings(Di::Container& c) override {
        c.Install<Pebblefen::Framework::Ui::GuiInstaller>();
        c.Bind<Pebblefen::Framework::Ui::ViewInstantiator>().FromMethod(
            &Pebblefen::Framework::Ui::ViewInstantiator::Create);
    }
};
// The scene text lists its installer by this string, so the two spellings must stay the same.
PF_INSTALLER(UserInterfaceInstaller, "DialogsTest.UserInterfaceInstaller");

using TestSupport::Lend;

// UiRoot and its children list must stay last: Start appends extraViews to this text, and the
// added items become further children of UiRoot because of their indentation.
const char* kScene = R"(
scene: UserInterface
context:
  installers: [DialogsTest.UserInterfaceInstaller]
objects:
  - name: EventSystem
    components: [{type: EventSystem}]
  - name: Canvas
    tag: Canvas
    components: [{type: Canvas}]
    children:
      - name: Overlay
        active: false
        rect: {stretch: true}
        components: [{type: CanvasGroup}, {type: SharedOverlayView}]
  - name: UiRoot
    tag: DeclarativeUiRoot
    components: [{type: DeclarativeLayoutRoot}]
    children:
      - template: Templates/Views/pnlQuestionPopup
      - template: Templates/Views/pnlPopupDialog
)";

}  // namespace

// The root starts inactive, so the popup is in the scene but off screen until something shows it.
std::string QuestionPopupTemplate() {
    std::string t =
        "name: pnlQuestionPopup\n"
        "active: false\n"
        "rect: {stretch: true}\n"
        "components: [{type: Canvas}, {type: QuestionPopupView}]\n"
        "children:\n"
        "  - name: Window\n"
        "    rect: {stretch: true}\n"
        "    children:\n"
        "      - {name: Icon, components: [{type: Image}]}\n"
        "      - {name: MessageText, components: [{type: Text}]}\n";
    // The buttons sit apart so a click hits one of them only.
    t +=
        "      - name: btnYes\n        rect: {anchor: [0.25, 0.2], size: [200, 100]}\n"
        "        components: [{type: Image}, {type: Button}, {type: ButtonStates, states: {Positive: \"#00FF00\", Negative: \"#FF0000\"}}]\n"
        "        children: [{name: Label, components: [{type: Text, raycastTarget: false}]}]\n";
    // Taking a canvas unit as a pixel, the 540 wide screen puts the centres of Yes and No at x 135
    // and 405. They are 270 apart and 200 wide, so the boxes don't overlap.
    t +=
        "      - name: btnNo\n        rect: {anchor: [0.75, 0.2], size: [200, 100]}\n"
        "        components: [{type: Image}, {type: Button}, {type: ButtonStates, states: {Positive: \"#00FF00\", Negative: \"#FF0000\"}}]\n"
        "        children: [{name: Label, components: [{type: Text, raycastTarget: false}]}]\n";
    // Buy shares its column with Yes but sits higher: 0.4 against 0.2 of 960 is 192 units, more
    // than the height of 100. Its icon and text ignore ray casts, which leaves the button's own
    // image to be hit.
    t += "      - name: btnBuy\n        rect: {anchor: [0.25, 0.4], size: [200, 100]}\n"
         "        components: [{type: Image}, {type: Button}]\n"
         "        children:\n"
         "          - {name: CurrencyIcon, components: [{type: Image, raycastTarget: false}]}\n"
         "          - {name: CurrencyText, components: [{type: Text, raycastTarget: false}]}\n";
    t += "      - name: btnClose\n        rect: {anchor: [0.9, 0.9], size: [80, 80]}\n"
         "        components: [{type: Image}, {type: Button}, {type: BackKeyButton}]\n";
    return t;
}

// The Coin key under iconOptions is the name a test passes to Display. Shine, Icon and Message
// ignore ray casts, so none of them can take a click meant for the close button.
std::string PopupDialogTemplate() {
    return "name: pnlPopupDialog\n"
           "active: false\n"
           "rect: {stretch: true}\n"
           "components: [{type: Canvas}, {type: PopupDialogView, iconOptions: {Coin: Sprites/Coin}}]\n"
           "children:\n"
           "  - name: Window\n"
           "    rect: {stretch: true}\n"
           "    children:\n"
           "      - {name: Shine, components: [{type: Image, raycastTarget: false}]}\n"
           "      - {name: Icon, components: [{type: Image, raycastTarget: false}]}\n"
           "      - {name: Message, components: [{type: Text, raycastTarget: false}]}\n"
           "      - name: btnClose\n"
           "        rect: {anchor: [0.5, 0.2], size: [200, 100]}\n"
           "        components: [{type: Image}, {type: Button}, {type: BackKeyButton}]\n";
}

// The templates go into the map here and not in Start, so a test can replace or erase one before
// the scene is built.
void DialogScene::SetUp() {
    TestSupport::SetLogQuiet(true);
    templates["Templates/Views/pnlQuestionPopup"] = QuestionPopupTemplate();
    templates["Templates/Views/pnlPopupDialog"] = PopupDialogTemplate();
    ui.SetScreenSize({540, 960});
}

// The runner is destroyed while the log is still quiet, so messages from the scene's teardown
// don't reach the test output.
void DialogScene::TearDown() {
    runner.reset();
    TestSupport::SetLogQuiet(false);
}

// The template source and the host bindings must both be in place before LoadSceneNow, which needs
// them to build the two popups and start the container.
void DialogScene::Start() {
    // The map is searched at each request, and an unknown address throws with its name in the
    // message instead of giving an empty object.
    runtime.Scenes().SetTemplateSource([this](const std::string& address) {
        auto it = templates.find(address);
        if (it == templates.end()) throw std::runtime_error("No template at '" + address + "'");
        return Engine::ParseYaml(it->second, address + ".yaml");
    });
    runner = std::make_unique<Di::SceneContextRunner>(runtime, std::vector<std::string>{});
    runner->SetHostBindings([this](Di::Container& c) {
        // The runtime and the UI system are members of the fixture, so they are lent to the
        // container, while the formatter is created for it.
        c.Bind<Engine::Runtime>().FromInstance(Lend(runtime));
        c.Bind<Engine::UiSystem>().FromInstance(Lend(ui));
        c.Bind<Pebblefen::Framework::Core::ICurrencyFormatter>().FromInstance(std::make_shared<GemsFormatter>());
        c.DeclareSignal<Pebblefen::Framework::Ui::SharedOverlayView::ClickOverlaySignal>().OptionalSubscriber();
        c.DeclareSignal<Pebblefen::Framework::Ui::QuestionPopupView::ShowSignal>().OptionalSubscriber();
        c.DeclareSignal<Pebblefen::Framework::Ui::QuestionPopupView::HideSignal>().OptionalSubscriber();
        c.DeclareSignal<Pebblefen::Framework::Ui::PopupDialogView::ShowPopupSignal>().OptionalSubscriber();
    });
    runtime.Scenes().LoadSceneNow(Engine::ParseYaml(std::string(kScene) + extraViews, "UserInterface.yaml"),
                                  "UserInterface", Engine::LoadSceneMode::Additive);
}

// The default of two frames is a thirtieth of a second; a count of zero or less runs nothing.
void DialogScene::Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.RunFrame(1.0 / 60);
}

// A runner that doesn't exist yet and a scene without a container end in the same exception.
Di::Container& DialogScene::Container() const {
    auto* c = runner ? runner->ContainerOf("UserInterface") : nullptr;
    if (!c) throw std::logic_error("the user-interface scene has not been started");
    return *c;
}

// The cast to a reference throws std::bad_cast if the interface is ever bound to another class.
Pebblefen::Framework::Ui::ViewDisplayManager& DialogScene::Manager() const {
    return dynamic_cast<Pebblefen::Framework::Ui::ViewDisplayManager&>(
        *Container().Resolve<Pebblefen::Framework::Ui::IViewDisplayManager>());
}

Pebblefen::Framework::Ui::SharedOverlayView& DialogScene::Overlay() {
    return *Obj("Canvas/Overlay").GetComponent<Pebblefen::Framework::Ui::SharedOverlayView>();
}

Pebblefen::Framework::Ui::QuestionPopupView& DialogScene::Question() {
    return *Obj("UiRoot/pnlQuestionPopup").GetComponent<Pebblefen::Framework::Ui::QuestionPopupView>();
}

Pebblefen::Framework::Ui::PopupDialogView& DialogScene::Dialog() {
    return *Obj("UiRoot/pnlPopupDialog").GetComponent<Pebblefen::Framework::Ui::PopupDialogView>();
}

// Throwing on an unknown path keeps a misspelled one from passing as an object that is merely
// switched off.
Engine::GameObject& DialogScene::Obj(const std::string& path) {
    auto* o = runtime.Scenes().FindByPath(path);
    if (!o) throw std::logic_error("no object " + path);
    return *o;
}

// False means that the object exists but that it or one of its ancestors is inactive.
bool DialogScene::On(const std::string& path) { return Obj(path).ActiveInHierarchy(); }

// Calls the button directly, without hit testing, so it doesn't show whether a player could reach
// the button.
void DialogScene::Press(const std::string& path) { Obj(path).GetComponent<Engine::Button>()->Press(); }

// With a covered view and one on screen the result reads like "QuestView", "LevelUpView*". A view
// that isn't a component, or has no owner, is listed without the star.
std::vector<std::string> DialogScene::Queue() {
    std::vector<std::string> out;
    for (auto& v : Manager().Queue()) {
        auto* component = dynamic_cast<Engine::Component*>(v.get());
        bool on = component && component->Owner() && component->Owner()->ActiveInHierarchy();
        out.push_back(v->ViewName() + (on ? "*" : ""));
    }
    return out;
}

}  // namespace DialogsTest
