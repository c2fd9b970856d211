/*
 * Builds a small running game for tutorial actions and records what they tell it. The constructor
 * loads a scene, binds services and in-memory records into a container, starts it, and only then
 * subscribes to the signals, whose names all go to one list in the order they arrive. A test
 * starts an action on the runtime's scheduler and moves time on by frames, since nothing advances
 * by itself. Each frame drives the clock, the runtime, the container's tickables and the layout,
 * so results can be read as soon as it returns.
 */
#include "ActionWorld.h"

#include "board/MergeArea.h"
#include "core/ILocalizedTextProvider.h"
#include "framework/core/ICrashReporter.h"
#include "framework/core/TimeProvider.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Value.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/SceneManager.h"
#include "rewards/RandomRewardBoxResolver.h"
#include "rewards/RewardLanding.h"
#include "support/Lend.h"
#include "support/QuietLog.h"
#include "tasks/ITaggedObjects.h"
#include "tasks/TaskMarker.h"
#include "tutorial/TutorialInstall.h"
#include "tutorial/actions/TutorialHolds.h"
#include "tutorial/engine/TextHintController.h"
#include "tutorial/engine/TutorialSignals.h"
#include "tutorial/pointers/MovePromptController.h"
#include "tutorial/pointers/TutorialScreen.h"
#include "ui/SignalView.h"
#include "world/camera/CameraControl.h"
#include "world/camera/InputManager.h"

namespace TutorialTest {

using namespace Pebblefen;

namespace {

// Test screens: a full-screen panel that closes on a tap, one with a canvas of its own, and one
// whose template names a component no one knows (it fails to load).
const std::map<std::string, std::string> kScreens = {
    {"Screens/Welcome", R"(
name: Welcome
rect: {stretch: true}
components: [{type: TutorialScreen}, {type: Image, color: "#00000080"}]
)"},
    {"Screens/Collections", R"(
name: Collections
rect: {stretch: true}
components: [{type: Canvas, sortingOrder: 7}, {type: TutorialScreen}, {type: Image, color: "#00000080"}]
)"},
    {"Screens/Broken", R"(
name: Broken
components: [{type: NoSuchComponent}]
)"},
};

// The constructor finds Canvas and Board by these names, so a rename here must be made there too.
// The reference resolution equals the screen size set there.
const char* kScene = R"(
objects:
  - name: EventSystem
    components: [{type: EventSystem}]
  - name: Canvas
    tag: Canvas
    rect: {stretch: true}
    components: [{type: Canvas}, {type: CanvasScaler, referenceResolution: [1080, 1920]}]
  - name: Board
    active: false
)";

}  // namespace

ActionWorld::ActionWorld(bool storeContainer) {
    TestSupport::SetLogQuiet(true);
    ui.SetScreenSize({1080, 1920});
    // Test screens win over shipped content with the same address. "Screens/Welcome" is parsed
    // from the map under the label "Screens/Welcome.yaml"; an address not in the map is read from
    // PF_CONTENT_DIR with ".yaml" added.
    runtime.Scenes().SetTemplateSource([](const std::string& address) {
        auto it = kScreens.find(address);
        if (it != kScreens.end()) return Engine::ParseYaml(it->second, address + ".yaml");
        return Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/" + address + ".yaml");
    });
    scene = &runtime.Scenes().LoadSceneNow(Engine::ParseYaml(kScene, "GameStart.yaml"), "GameStart",
                                           Engine::LoadSceneMode::Additive);
    canvas = scene->Find("Canvas");
    board = scene->Find("Board");
    // The board is registered by hand so that a lookup by tag can reach it while it is inactive.
    tags->objects["MergeArea"] = board;
    auto& rig = scene->CreateObject("CameraRig").AddComponent<World::CameraControl>();
    rig.SetEnabled(false);

    game.SetRuntime(&runtime);
    // The runtime, interface, tweener and lifecycle are plain members of this world, so they are
    // lent to the container, which must not outlive them.
    game.Bind<Engine::Runtime>().FromInstance(TestSupport::Lend(runtime));
    game.Bind<Engine::UiSystem>().FromInstance(TestSupport::Lend(ui));
    game.Bind<Engine::Tweener>().FromInstance(TestSupport::Lend(tweener));
    game.Bind<Framework::Core::IApplicationLifecycle>().FromInstance(TestSupport::Lend(lifecycle));
    // The container gets the same record objects that the world exposes, so a test can set up
    // state through the members and read there what an action wrote.
    game.Bind<Framework::Data::ISaveManager<Data::TaskState>>().FromInstance(tasks);
    game.Bind<Framework::Data::ISaveManager<Data::PlayerState>>().FromInstance(player);
    game.Bind<Framework::Data::ISaveManager<Framework::Data::CoreSettings>>().FromInstance(settings);
    game.Bind<Framework::Data::ISaveManager<Data::CollectionState>>().FromInstance(collections);
    game.Bind<Framework::Data::ISaveManager<Tutorial::TutorialState>>().FromInstance(tutorial);
    game.Bind<Tasks::ITaggedObjects>().FromInstance(tags);
    game.Bind<Framework::Ui::ISharedOverlayView>().FromInstance(overlay);
    game.Bind<Tutorial::ISocialFeedEntries>().FromInstance(feed);
    game.Bind<Tutorial::IMovePromptAvatar>().FromInstance(avatar);
    game.BindInterfacesAndSelfTo<Framework::Core::TimeProvider>().AsSingle();
    // The ledger and its landing must share one record, and the ledger runs on the manual clock,
    // so its time moves only with Frame().
    ledger = std::make_shared<Rewards::RewardLedger>(ledgerRecord, popups, nullptr,
                                                     std::make_shared<Rewards::RewardLanding>(ledgerRecord, nullptr),
                                                     TestSupport::Lend<Engine::IClock>(clock), analytics);
    game.Bind<Rewards::RewardLedger>().FromInstance(ledger);
    Tutorial::DeclareGlobalSignals(game);
    game.DeclareSignal<Pebblefen::Board::MergeArea::HideSignal>().OptionalSubscriber();
    game.DeclareSignal<Tasks::TaskFocusMode::FocusTaskSignal>().OptionalSubscriber();
    game.DeclareSignal<Tasks::TaskMarker::TaskCompletedSignal>().OptionalSubscriber();
    game.DeclareSignal<Ui::SignalView::ShowViewSignal>().OptionalSubscriber();
    game.BindInterfacesAndSelfTo<World::InputManager>().AsSingle();
    game.Bind<Tutorial::TutorialHolds>().AsSingle();
    game.BindInterfacesAndSelfTo<Tutorial::MovePromptController>().AsSingle();
    game.BindInterfacesAndSelfTo<Tutorial::TextHintController>().AsSingle().NonLazy();
    game.Bind<Tutorial::Actions>().AsSingle();
    game.Start();
    actions = game.Resolve<Tutorial::Actions>();
    // The list is taken once, after Start(); a tickable bound later would not be ticked by
    // Frame().
    tickables_ = game.ResolveAll<Di::ITickable>();
    // Passing false leaves the action holder without its container, for tests of that state.
    if (storeContainer) actions->Store(game);

    auto& bus = game.Bus();
    // Makes a handler that ignores the signal's content and notes its name: note("TaskCompleted")
    // returns a function that appends "TaskCompleted" to fired. The name is kept as a pointer, so
    // pass string literals.
    auto note = [this](const char* name) { return [this, name] { fired.emplace_back(name); }; };
    subscriptions_.push_back(bus.Subscribe<Pebblefen::Board::MergeArea::HideSignal>(note("HideMergeArea")));
    subscriptions_.push_back(bus.Subscribe<Tasks::TaskMarker::TaskCompletedSignal>(note("TaskCompleted")));
    // Signals with content go to two lists: fired gives the order among all signals, focus the
    // details of this kind. The handlers below follow the same pattern.
    subscriptions_.push_back(
        bus.Subscribe<Tasks::TaskFocusMode::FocusTaskSignal>([this](const Tasks::TaskFocusMode::FocusTaskSignal& s) {
            focus.push_back(s);
            fired.emplace_back("FocusTask");
        }));
    subscriptions_.push_back(
        bus.Subscribe<Ui::SignalView::ShowViewSignal>([this](const Ui::SignalView::ShowViewSignal& s) {
            shownViews.push_back(s.PrefabName);
            fired.emplace_back("ShowView");
        }));
    subscriptions_.push_back(
        bus.Subscribe<Tutorial::ShowTutorialHighlightSignal>([this](const Tutorial::ShowTutorialHighlightSignal& s) {
            highlighted.push_back(s.Target.Get());
            fired.emplace_back("ShowHighlight");
        }));
    subscriptions_.push_back(
        bus.Subscribe<Tutorial::TutorialOfferHoldSignal>([this](const Tutorial::TutorialOfferHoldSignal& s) {
            offerHolds.push_back(s.IsBlocked);
            fired.emplace_back("OfferHold");
        }));
    // Run after the subscriptions, so signals from the first frame are recorded too, and the
    // interface is laid out before the test begins. The clock has therefore already moved by 0.02
    // when a test starts.
    Frame();
}

// The quiet setting is not part of this object, so it has to be put back for the tests that
// follow.
ActionWorld::~ActionWorld() { TestSupport::SetLogQuiet(false); }

Async::Handle<void> ActionWorld::Run(Tutorial::TutorialAction& action) {
    // The action is taken by reference, so the caller must keep it until its chain has ended.
    return runtime.Scheduler().Start(action.Invoke(), alive, "test action");
}

void ActionWorld::Frame(double seconds) {
    // The clock moves first so that the code run in this frame sees the new time. Layout comes
    // last so that it covers what the runtime and the tickables changed.
    clock.Advance(seconds);
    runtime.RunFrame(seconds);
    for (const auto& t : tickables_) t->Tick();
    ui.Layout();
}

void ActionWorld::Seconds(double seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame: 1 second gives 50 + 0.5, cut to 50,
    // and a quotient that lands just under 50 still gives 50. Less than half a frame, such as
    // 0.005, runs none.
    for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) Frame();
}

// The name is pasted into YAML as it stands, so it must be a plain word without YAML punctuation.
// An empty tag registers nothing; a tag already in use now points to the new element.
Engine::GameObject& ActionWorld::Element(const std::string& name, const std::string& tag) {
    auto& made = runtime.Scenes().InstantiateData(
        Engine::ParseYaml("name: " + name + "\nrect: {anchor: [0.5, 0.5], size: [200, 100]}\n", name + ".yaml"),
        canvas);
    if (!tag.empty()) tags->objects[tag] = &made;
    return made;
}

// Destroyed children can still be in the canvas's list, so they are skipped. The pointers stay
// owned by the canvas; ask again after a frame that may close a screen.
std::vector<Engine::GameObject*> ActionWorld::Screens() const {
    std::vector<Engine::GameObject*> out;
    for (const auto& child : canvas->Children())
        if (!child->IsDestroyed() && child->GetComponent<Tutorial::TutorialScreen>()) out.push_back(child.get());
    return out;
}

}  // namespace TutorialTest
