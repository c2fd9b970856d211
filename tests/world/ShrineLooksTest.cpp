// A shrine's looks as its grid task drives them (slimed, lit, healed), with the player's and the
// interface's input off for exactly its camera shots; the healed overlay's one continuation; the
// harbour's trip home; the trading building's removal; the research building's window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/records/CraftingState.h"
#include "data/records/WorldState.h"
#include "orders/OrderSignals.h"
#include "platform/async/Handle.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Clock.h"
#include "platform/base/Value.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/TimelinePlayer.h"
#include "platform/ui/UiSystem.h"
#include "support/FakeLifecycle.h"
#include "support/Lend.h"
#include "support/QuietLog.h"
#include "support/RecordStub.h"
#include "tasks/TaskMarker.h"
#include "ui/SignalView.h"
#include "world/buildings/ResearchBuilding.h"
#include "world/camera/Controls.h"
#include "world/camera/InputManager.h"
#include "world/merchant/OrderSystemCommands.h"
#include "world/merchant/TradingBuilding.h"
#include "world/research/ResearchCommands.h"
#include "world/shrines/HarbourBuilding.h"
#include "world/shrines/ShrineAppearance.h"
#include "world/shrines/ShrineHealedView.h"
#include "world/travel/SwitchLandCommand.h"

namespace {

namespace Data = Pebblefen::Data;
using Pebblefen::World::HarbourBuilding;
using Pebblefen::World::InputManager;
using Pebblefen::World::ShrineAppearance;
using Pebblefen::World::ShrineHealedView;

// Healed, the flames, the camera and the overlay start hidden, so a test that sees one of them
// shown knows that the code showed it. Flame1 has scale 2 where the other flames give none, which
// lets a test tell a flame put back to its own size from one simply set to 1. The Bounce timeline
// holds its target's scale at 1 for its whole length, so it takes up 1.5 s without changing a
// look.
const char* kScene = R"(
scene: Island01
objects:
  - name: EventSystem
    components: [{type: EventSystem}]
  - name: Shrine
    components:
      - {type: ShrineAppearance, ShrineCamera: Shrine/ShrineCamera, Flames: Shrine/Flames, SlimedShrine: Shrine/Slimed,
         DissolvedSlimedShrine: Shrine/Dissolving, HealedShrine: Shrine/Healed}
    children:
      - {name: Healed, active: false}
      - {name: Dissolving, components: [{type: SpriteRenderer}]}
      - {name: Slimed}
      - name: Flames
        children:
          - {name: Flame1, active: false, scale: [2, 2]}
          - {name: Flame2, active: false}
          - {name: Flame3, active: false}
      - {name: ShrineCamera, active: false}
  - name: Bounce
    components:
      - type: TimelinePlayer
        duration: 1.5
        tracks:
          - {target: Shrine/Healed, property: scale, keys: [[0, 1], [1.5, 1]]}
  - name: Overlay
    active: false
    components:
      - {type: CanvasGroup, alpha: 0}
      - {type: ShrineHealedView, SunshineEffect: Overlay/Sunshine}
    children:
      - {name: Sunshine, active: false}
      - {name: Continue, components: [{type: Button}]}
  - name: Departure
    tag: DeparturePos
    position: [2, -13]
  - name: Dock
    components: [{type: HarbourBuilding}]
)";

// The step of each simulated frame, 10 ms. It is much finer than the 0.1 s between two flames, so
// the checks can fall in the middle of a step.
constexpr double kFrame = 1.0 / 100;

// Each test gets its own runtime, container and freshly loaded scene. A test starts a shrine task
// with Run, moves simulated time on with Seconds and reads the result back from the scene's
// objects, so no real time passes and nothing moves between two calls of Seconds.
class ShrineLooksTest : public testing::Test {
protected:
    void SetUp() override {
        TestSupport::SetLogQuiet(true);
        Load(kScene);
    }
    // The order matters: the scene is loaded first so that the container can be given it, then
    // every binding and the signal are put in place, and Start comes after them. A binding that a
    // scene component needs belongs above the call of Start.
    void Load(const char* yaml) {
        auto& scene = runtime.Scenes().LoadSceneNow(Engine::ParseYaml(yaml, "Island01.yaml"), "Island01",
                                                    Engine::LoadSceneMode::Additive);
        container.SetScene(&scene);
        container.SetRuntime(&runtime);
        container.Bind<Engine::UiSystem>().FromInstance(TestSupport::Lend(ui));
        container.Bind<Engine::Runtime>().FromInstance(TestSupport::Lend(runtime));
        container.Bind<Engine::Tweener>().FromInstance(TestSupport::Lend(tweener));
        container.Bind<Pebblefen::Framework::Core::IApplicationLifecycle>().FromInstance(TestSupport::Lend(lifecycle));
        // The stub itself is bound, not a copy made for the container, so a test can set the
        // record beforehand and afterwards read what the harbour saved through the same pointer.
        container.Bind<HarbourBuilding::WorldRecord>().FromInstance(world);
        container.DeclareSignal<Pebblefen::World::SwitchLandCommand::Signal>().OptionalSubscriber();
        container.BindInterfacesAndSelfTo<InputManager>().AsSingle();
        container.Start();
        // The player's controls are switched on by hand, because the tests prove that a shot turns
        // them off and gives them back. If they started off, the checks for disabled input would
        // pass without any shot.
        container.Resolve<InputManager>()->GetControls()->Player().Enable();
        Seconds(kFrame);
    }
    void TearDown() override { TestSupport::SetLogQuiet(false); }

    // Runs whole frames, rounded to the nearest count. Adding 0.5 before the cast keeps a quotient
    // that lands just under a whole number from losing a frame: 0.35 / 0.01 gives 35 frames even
    // if the division yields 34.999. A time below half a frame runs none.
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) runtime.RunFrame(kFrame);
    }
    // The path must name an object of the loaded scene, as the result is dereferenced straight
    // away. Hidden objects are found too, which the checks on Healed and ShrineCamera depend on.
    Engine::GameObject& Obj(const std::string& path) { return *runtime.Scenes().FindByPath(path); }
    bool Shown(const std::string& path) { return Obj(path).ActiveSelf(); }
    ShrineAppearance& Shrine() { return *Obj("Shrine").GetComponent<ShrineAppearance>(); }
    bool PlayerInput() { return container.Resolve<InputManager>()->GetControls()->Player().enabled(); }
    bool UiInput() { return Obj("EventSystem").GetComponent<Engine::EventSystem>()->Enabled(); }
    // A flame counts from the moment its object is active, even while it is still growing. That is
    // why the count can be 3 before the lighting is reported as finished.
    int FlamesLit() {
        int lit = 0;
        for (const char* f : {"Shrine/Flames/Flame1", "Shrine/Flames/Flame2", "Shrine/Flames/Flame3"})
            lit += Shown(f) ? 1 : 0;
        return lit;
    }
    // slimed, dissolving, healed, flames shown.
    std::vector<int> Looks() {
        // Three flags and a count share one vector so that a single comparison covers the whole
        // look, and a failure prints all four values. A lit shrine reads {1, 1, 0, 3}: still
        // slimed, with three flames.
        return {Shown("Shrine/Slimed"), Shown("Shrine/Dissolving"), Shown("Shrine/Healed"), FlamesLit()};
    }
    // Starts the task and keeps its handle, replacing the one from an earlier Run. In the healing
    // test IsDone therefore speaks of the healing and not of the lighting before it.
    template <class T>
    void Run(Async::Task<T> task) {
        handle = runtime.Scheduler().Start(std::move(task));
    }

    // The order of these members is part of the setup. They are built from the top down, and the
    // runtime takes the clock, the UI system takes the runtime and the sprites, and the tweener
    // takes the runtime. The container stands below everything lent to it, so it is destroyed
    // before them.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::SpriteLibrary sprites;
    Engine::UiSystem ui{runtime, sprites};
    Engine::Tweener tweener{runtime};
    TestSupport::FakeLifecycle lifecycle;
    std::shared_ptr<TestSupport::RecordStub<Data::WorldState>> world =
        std::make_shared<TestSupport::RecordStub<Data::WorldState>>();
    Di::Container container{"Island01"};
    Async::Handle<void> handle;
};

TEST_F(ShrineLooksTest, EachStateOfTheTaskHasItsLook) {
    Shrine().DeactivateShrine();
    EXPECT_EQ(Looks(), (std::vector<int>{1, 1, 0, 0})) << "slimed";
    Run(Shrine().ActivateShrine());
    // One second is ample: the three flames need about 0.3 s when no camera is used.
    Seconds(1);
    EXPECT_EQ(Looks(), (std::vector<int>{1, 1, 0, 3})) << "lit";
    Shrine().DeactivateShrine();
    EXPECT_EQ(Looks(), (std::vector<int>{1, 1, 0, 0})) << "slimed again: the flames go out";
    // Unlike the other healing this is no task, and the look is checked without running a frame,
    // so the whole change has to happen inside the call.
    Shrine().HealShrineFast();
    EXPECT_EQ(Looks(), (std::vector<int>{0, 0, 1, 0})) << "healed at load";
}

TEST_F(ShrineLooksTest, LightingWithoutItsCameraPopsTheFlamesInOneAfterAnotherAndLeavesInputAlone) {
    Shrine().DeactivateShrine();
    int activated = 0;
    Shrine().OnShrineActivated = [&] { ++activated; };
    Run(Shrine().ActivateShrine());
    // The flames start 0.1 s apart, and the checks fall halfway between two starts, at 0.05, 0.15
    // and 0.25 s. That leaves five frames of room on either side for a start that lands a frame
    // early or late.
    Seconds(0.05);
    EXPECT_EQ(FlamesLit(), 1);
    EXPECT_LT(Obj("Shrine/Flames/Flame1").GetTransform().localScale.x, 2.0f) << "still popping in";
    Seconds(0.1);
    EXPECT_EQ(FlamesLit(), 2);
    Seconds(0.1);
    EXPECT_EQ(FlamesLit(), 3);
    // At 0.25 s the third flame is visible but still growing, so the callback must not have come
    // yet. By 0.35 s it has, which ties it to the end of the last pop and not to its start.
    EXPECT_EQ(activated, 0);
    Seconds(0.1);
    EXPECT_EQ(activated, 1);
    EXPECT_FLOAT_EQ(Obj("Shrine/Flames/Flame1").GetTransform().localScale.x, 2.0f) << "back at its own size";
    EXPECT_FALSE(Shown("Shrine/ShrineCamera"));
    EXPECT_TRUE(PlayerInput());
    EXPECT_TRUE(UiInput());
}

TEST_F(ShrineLooksTest, LightingWithItsCameraTurnsInputOffForTheShotOnly) {
    // Set before the task starts. The scene leaves the flag out, and the test above shows that
    // lighting then goes without a shot.
    Shrine().UseCameraOnActivate = true;
    Shrine().DeactivateShrine();
    Run(Shrine().ActivateShrine());
    Seconds(0.5);
    EXPECT_TRUE(Shown("Shrine/ShrineCamera"));
    EXPECT_FALSE(PlayerInput());
    EXPECT_FALSE(UiInput());
    // The shot lasts 1 s of looking, 0.3 s of flames and 1 s more, 2.3 s in all. This brings the
    // time to 2.2 s, just before the end, and the next step takes it to 2.4 s, just after.
    Seconds(0.5 + 0.3 + 0.9);  // the rest of the first second, the flames, most of the last one
    EXPECT_FALSE(PlayerInput());
    Seconds(0.2);
    EXPECT_FALSE(Shown("Shrine/ShrineCamera"));
    EXPECT_TRUE(PlayerInput());
    EXPECT_TRUE(UiInput());
}

TEST_F(ShrineLooksTest, HealingLooksOnThenPopsTheFlamesOutDissolvesAndGivesInputBack) {
    Shrine().DeactivateShrine();
    // The shrine is lit first, so that there are three flames for the healing to put out.
    Run(Shrine().ActivateShrine());
    Seconds(1);
    int healed = 0;
    Shrine().OnShrineHealed = [&] { ++healed; };
    // From here the healing runs 1 s of looking, 0.3 s of flames going out, 2 s of dissolving and
    // 1 s more, about 4.3 s. The checks fall at 0.5, 1.35, 2.35, 3.45 and 4.45 s, each inside one
    // phase or just past its end.
    Run(Shrine().HealShrine());
    Seconds(0.5);
    EXPECT_TRUE(Shown("Shrine/ShrineCamera"));
    EXPECT_FALSE(PlayerInput());
    EXPECT_FALSE(UiInput());
    EXPECT_EQ(FlamesLit(), 3) << "the camera looks for a second first";
    Seconds(0.5 + 0.35);
    EXPECT_EQ(FlamesLit(), 0) << "popped out";
    // The plain slime is gone and the dissolving copy stands in for it, with the healed shrine
    // already shown beneath. If the healed one came later, the fade would reveal an empty place.
    EXPECT_EQ(Looks(), (std::vector<int>{0, 1, 1, 0})) << "the healed shrine behind the dissolving slime";
    Seconds(1.0);
    // About 1.05 s of the 2 s dissolve have passed, so the sprite should be near half transparent.
    // The wide bounds prove that it fades gradually without fixing the exact curve.
    const float alpha = Obj("Shrine/Dissolving").GetComponent<Engine::SpriteRenderer>()->color.a;
    EXPECT_GT(alpha, 0.2f);
    EXPECT_LT(alpha, 0.8f);
    Seconds(1.1);
    EXPECT_FALSE(Shown("Shrine/Dissolving"));
    EXPECT_FALSE(PlayerInput()) << "one more second of the shot";
    // The slime has vanished, yet the healing is not reported while the shot still runs. Whoever
    // listens to the callback can count on the camera being off and input being back.
    EXPECT_EQ(healed, 0);
    Seconds(1.0);
    EXPECT_FALSE(Shown("Shrine/ShrineCamera"));
    EXPECT_TRUE(PlayerInput());
    EXPECT_TRUE(UiInput());
    EXPECT_EQ(healed, 1);
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(Looks(), (std::vector<int>{0, 0, 1, 0}));
}

TEST_F(ShrineLooksTest, AHealedTimelinePlaysToItsEndBeforeTheHealingEnds) {
    Shrine().UserCameraOnHeal = false;
    // The scene does not name a director for the shrine, so the test hands it the Bounce timeline
    // before the healing starts.
    Shrine().OnHealedDirector = Obj("Bounce").GetComponent<Engine::TimelinePlayer>()->SelfRef<Engine::TimelinePlayer>();
    Run(Shrine().HealShrine());
    // The time is 2.5 s here and the timeline is playing, so its 1.5 s must be over by 4.0 s. The
    // task may not finish while it plays, which is what the next two checks pin down.
    Seconds(0.3 + 2.0 + 0.2);  // the flames pop out, the slime dissolves
    EXPECT_TRUE(Obj("Bounce").GetComponent<Engine::TimelinePlayer>()->IsPlaying());
    EXPECT_FALSE(handle.IsDone());
    Seconds(1.5);
    EXPECT_TRUE(handle.IsDone());
    EXPECT_TRUE(PlayerInput()) << "no shot: input never went off";
}

TEST_F(ShrineLooksTest, TheHealedOverlayFadesInAndContinuesOnceHoweverOftenPressed) {
    auto* overlay = Obj("Overlay").GetComponent<ShrineHealedView>();
    int continued = 0;
    overlay->Activate([&] { ++continued; });
    EXPECT_TRUE(Shown("Overlay"));
    // No frame has run since Activate, so the overlay has to be active and still fully transparent
    // inside the call itself. A fade that began at full alpha would flash.
    EXPECT_FLOAT_EQ(Obj("Overlay").GetComponent<Engine::CanvasGroup>()->alpha, 0.0f);
    Seconds(0.5);  // 25 fixed steps of 0.02 s: more than the 20 of the fade
    EXPECT_FLOAT_EQ(Obj("Overlay").GetComponent<Engine::CanvasGroup>()->alpha, 1.0f);
    EXPECT_TRUE(Shown("Overlay/Sunshine"));
    auto* button = Obj("Overlay/Continue").GetComponent<Engine::Button>();
    // Both presses come in the same frame. The guard against a second continuation must therefore
    // take effect during the first press and not wait for a later update.
    button->Press();
    button->Press();
    EXPECT_EQ(continued, 1);
}

TEST_F(ShrineLooksTest, TheHarbourSavesTheDepartureSpotAndSailsHome) {
    std::vector<int> lands;
    auto heard = container.Bus().Subscribe<Pebblefen::World::SwitchLandCommand::Signal>(
        [&](const Pebblefen::World::SwitchLandCommand::Signal& s) { lands.push_back(s.LandIndex); });
    Obj("Dock").GetComponent<HarbourBuilding>()->Travel();
    // Exactly one request, for land 0. Comparing the whole list also catches a trip asked for
    // twice.
    EXPECT_EQ(lands, (std::vector<int>{0}));
    EXPECT_EQ(world->forced, 1);
    // These are the coordinates of the Departure object in the scene, read from what was saved, so
    // the spot must be in the record before the save is made.
    EXPECT_FLOAT_EQ(world->saved.Position.x, 2.0f);
    EXPECT_FLOAT_EQ(world->saved.Position.y, -13.0f);
}

TEST_F(ShrineLooksTest, WithoutADepartureSpotTheHarbourKeepsTheSavedPositionAndStillSails) {
    // The harbour finds the spot by its tag, so changing the tag is enough to take it away while
    // the object itself stays in the scene.
    Obj("Departure").tag = "Untagged";
    world->record.Position = {5, 6, 0};
    std::vector<int> lands;
    auto heard = container.Bus().Subscribe<Pebblefen::World::SwitchLandCommand::Signal>(
        [&](const Pebblefen::World::SwitchLandCommand::Signal& s) { lands.push_back(s.LandIndex); });
    Obj("Dock").GetComponent<HarbourBuilding>()->Travel();
    EXPECT_EQ(lands, (std::vector<int>{0}));
    // With no spot there is nothing to write, so no save is forced and the position set above is
    // still in the record. The trip itself does not depend on it.
    EXPECT_EQ(world->forced, 0);
    EXPECT_FLOAT_EQ(world->record.Position.x, 5.0f);
}

// The trading building with a merchant that has no set: its removal still tells the strip.
class TradingBuildingTest : public testing::Test {
protected:
    void SetUp() override {
        // Both signals are declared before anything that may subscribe to them or fire them is
        // created. They are marked optional so that firing one that nobody listens to is allowed.
        bus->DeclareSignal<Pebblefen::Orders::RemoveOrdersSignal>().OptionalSubscriber();
        bus->DeclareSignal<Pebblefen::Tasks::TaskMarker::TaskHasMetRequirementsChanged>().OptionalSubscriber();
        // Only the bus and the crafting record are real. Withdrawing the orders has to work
        // without the other collaborators, and the optional trading building is left empty because
        // the building is created afterwards and attached to the merchant below.
        merchant = std::make_shared<Pebblefen::World::OrderSystemCommands>(
            bus, crafting, nullptr, nullptr, nullptr, Di::Optional<Pebblefen::World::TradingBuilding>{}, nullptr,
            nullptr, nullptr, nullptr, nullptr, nullptr);
        removals = bus->Subscribe<Pebblefen::Orders::RemoveOrdersSignal>(
            [this](const Pebblefen::Orders::RemoveOrdersSignal&) { ++removed; });
        object = Engine::GameObject::Create("TradingCounter");
        // The object is created outside any scene or runtime, so the tests call its lifecycle
        // methods themselves and decide their order. The object owns the component, and the raw
        // pointer is good while the object lives.
        building = &object->AddComponent<Pebblefen::World::TradingBuilding>();
        building->Attach(merchant);
    }

    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("Test");
    std::shared_ptr<TestSupport::RecordStub<Data::CraftingState>> crafting =
        std::make_shared<TestSupport::RecordStub<Data::CraftingState>>();
    std::shared_ptr<Pebblefen::World::OrderSystemCommands> merchant;
    Di::Subscription removals;
    int removed = 0;
    std::shared_ptr<Engine::GameObject> object;
    Pebblefen::World::TradingBuilding* building = nullptr;
};

TEST_F(TradingBuildingTest, LeavingWithItsIslandWithdrawsTheMerchantOrders) {
    building->OnDestroy();
    EXPECT_EQ(removed, 1);
}

TEST_F(TradingBuildingTest, ClosedByQuittingTheGameLeavesTheOrders) {
    // The quit notice comes before the destruction, and the building has to remember it: the same
    // OnDestroy that withdraws the orders in the test above must stay silent here.
    building->OnApplicationQuit();
    building->OnDestroy();
    EXPECT_EQ(removed, 0);
}

TEST(ResearchBuildingWindow, ShowingAsksForTheResearchWindowNeverAPlainList) {
    auto bus = std::make_shared<Di::SignalBus>("Test");
    bus->DeclareSignal<Pebblefen::World::ResearchCommands::ShowResearchViewSignal>().OptionalSubscriber();
    bus->DeclareSignal<Pebblefen::Ui::SignalView::ShowViewSignal>().OptionalSubscriber();
    // Two counters, because seeing the research window asked for does not rule out a plain view
    // being asked for as well.
    int asked = 0, plain = 0;
    auto a = bus->Subscribe<Pebblefen::World::ResearchCommands::ShowResearchViewSignal>([&] { ++asked; });
    auto b = bus->Subscribe<Pebblefen::Ui::SignalView::ShowViewSignal>(
        [&](const Pebblefen::Ui::SignalView::ShowViewSignal&) { ++plain; });
    Pebblefen::World::ResearchBuilding building;
    // The other two collaborators are null, so ShowResearch has to manage with the bus alone.
    building.Construct(bus, nullptr, nullptr);
    building.ShowResearch();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(plain, 0);
}

}  // namespace
