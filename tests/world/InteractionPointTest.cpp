// World buttons and world activators over records held in memory: which record activates a
// point (a task's activation, a researched item, a crafting building with a level), when it
// shows and announces itself, the energy badge, the pooled sparkle, taps on visible and
// transparent points, the fade with the avatar's proximity, buttons of windows not built, and
// the activator's once-for-good reaction; the fox's speech bubble, the swinging arrow and the
// camera that copies the tagged one.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/records/CraftingState.h"
#include "data/records/ResearchState.h"
#include "data/records/TaskState.h"
#include "orders/IRequirementsChecker.h"
#include "platform/base/Clock.h"
#include "platform/di/MemoryPool.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldTransform.h"
#include "rewards/MergeTileEffect.h"
#include "support/RecordStub.h"
#include "tasks/TaskFocusMode.h"
#include "tasks/TaskMarker.h"
#include "ui/UserInterfaceSignal.h"
#include "ui/widgets/SharedWidgets.h"
#include "world/avatar/FoxController.h"
#include "world/buildings/CraftingBuilding.h"
#include "world/objects/ArrowHighlight.h"
#include "world/objects/FollowTaggedTarget.h"
#include "world/objects/InteractionPoint.h"
#include "world/objects/SpeechBubbleSpawner.h"
#include "world/objects/WorldActivator.h"
#include "world/objects/WorldButtonAction.h"
#include "world/research/ResearchCommands.h"
#include "world/research/ResearchProgress.h"

namespace {

using namespace Pebblefen;
using World::InteractionPoint;

// Stands in for the requirements check with one switch: met answers both yes-or-no questions
// whatever requirement is passed. Counts are zero and icons are left alone.
class Checker final : public Orders::IRequirementsChecker {
public:
    bool IsMet(const std::vector<Data::TaskRequirement>&, float) override { return met; }
    // Returns a reference, so the empty list has to be a member that outlives the call.
    const std::vector<int>& CountCurrentRequirementsMet(const std::vector<Data::TaskRequirement>&, float) override {
        return none;
    }
    bool CurrentRequirementMet(const Data::TaskRequirement&, float) override { return met; }
    int GetCurrentCount(const Data::TaskRequirement&) override { return 0; }
    int GetCurrentCount(const std::vector<Data::TaskRequirement>&, int, const std::vector<int>*) override { return 0; }
    void SetIcon(Engine::Image&, const Data::TaskRequirement&) override {}
    std::string GetIconOrPlaceholder(const Data::TaskRequirement&, SpriteCallback) override { return {}; }
    bool met = true;
    std::vector<int> none;
};

// The world the tests in this file share: a bus, three records held in memory, a sparkle pool and
// lists of what was announced. Tests create it as a local, fill the records, build a point and
// then wake it. Handlers capture its address, so it must not be copied or moved.
struct Island {
    Island() {
        // The signals are declared before the subscriptions below. Their subscribers are optional
        // because many tests fire or cause a signal that nobody in that test listens to.
        bus->DeclareSignal<Tasks::TaskMarker::TaskCompletedSignal>().OptionalSubscriber();
        bus->DeclareSignal<Pebblefen::World::ResearchProgress::ResearchCompleteSignal>().OptionalSubscriber();
        bus->DeclareSignal<Tasks::TaskFocusMode::FocusTaskSignal>().OptionalSubscriber();
        bus->DeclareSignal<Pebblefen::World::CraftingBuilding::ShowCraftingViewSignal>().OptionalSubscriber();
        bus->DeclareSignal<Pebblefen::World::ResearchCommands::ShowResearchViewSignal>().OptionalSubscriber();
        // Keeps each focus value in order, so a test can check both how often the signal came and
        // what it said.
        subs.push_back(bus->Subscribe<Tasks::TaskFocusMode::FocusTaskSignal>(
            [this](const Tasks::TaskFocusMode::FocusTaskSignal& s) { focus.push_back(s.Focus); }));
        subs.push_back(bus->Subscribe<Pebblefen::World::CraftingBuilding::ShowCraftingViewSignal>(
            [this](const Pebblefen::World::CraftingBuilding::ShowCraftingViewSignal& s) {
                opened.push_back(Data::ToString(s.Id));
            }));
    }

    // A point with its canvas (on, as a scene would author it unless `authoredShown` is false),
    // button, group, badge and sparkle holder.
    InteractionPoint& Point(const std::string& activationId, bool require, bool authoredShown = true) {
        // Detached objects: the test wakes the components itself, after their services.
        auto& object = Detached("Point");
        // The canvas is a child of the point's object, so hiding it leaves the point itself active
        // and able to react to later signals.
        auto& canvas = Detached("Canvas");
        canvas.SetParent(&object);
        auto& badge = Detached("Badge");
        badge.SetParent(&canvas);
        auto& shine = Detached("Shine");
        shine.SetParent(&canvas);
        auto& point = object.AddComponent<InteractionPoint>();
        point.Canvas = canvas.SelfRef();
        point.Button = canvas.AddComponent<Engine::Button>().SelfRef<Engine::Button>();
        point.Group = canvas.AddComponent<Engine::CanvasGroup>().SelfRef<Engine::CanvasGroup>();
        point.EnergyCost = badge.SelfRef();
        point.EnergyCostText = badge.AddComponent<Engine::Text>().SelfRef<Engine::Text>();
        point.ShinyEffect = shine.SelfRef();
        point.ActivationId = activationId;
        point.RequireActivation = require;
        // Set before the point wakes, because Awake has to start from the state the scene was
        // saved with.
        canvas.SetActive(authoredShown);
        point.Setup({bus, tasks, research, crafting, pool, nullptr});
        // One counter per point, in order of creation: activations[0] belongs to the first point a
        // test makes. The listener is added before the test calls Awake, so an announcement made
        // during Awake is counted too.
        activations.push_back(0);
        const std::size_t n = activations.size() - 1;
        // Captures the index and not a reference to the counter, since adding a later point can
        // move the vector's contents. The interaction counter below is shared by all points of the
        // island.
        point.OnActivated.AddListener([this, n] { ++activations[n]; });
        point.OnInteract.AddListener([this] { ++interactions; });
        return point;
    }
    // roots owns the object for the life of the island. The reference returned is to the object
    // and not to the vector's slot, so it stays valid when more objects are added.
    Engine::GameObject& Detached(const char* name) {
        roots.push_back(Engine::GameObject::Create(name));
        return *roots.back();
    }
    // The id matches no task in the tests. Points must look in the record on this signal and not
    // compare the id it carries.
    void TaskCompleted() { bus->Fire(Tasks::TaskMarker::TaskCompletedSignal{"Any"}); }

    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::Scene& scene = runtime.Scenes().CreateScene("Island1");
    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("Island1");
    // Tests write to record, which the code under test reads. Saved data is kept apart from it, so
    // a test can tell a changed record from one that was really saved.
    std::shared_ptr<TestSupport::RecordStub<Data::TaskState>> tasks =
        std::make_shared<TestSupport::RecordStub<Data::TaskState>>();
    std::shared_ptr<TestSupport::RecordStub<Data::ResearchState>> research =
        std::make_shared<TestSupport::RecordStub<Data::ResearchState>>();
    std::shared_ptr<TestSupport::RecordStub<Data::CraftingState>> crafting =
        std::make_shared<TestSupport::RecordStub<Data::CraftingState>>();
    // Starts with no effects and builds them on demand, so the total counts how many were really
    // needed. It must stay that way while this member stands before roots: building one inside the
    // constructor would call Detached before roots exists.
    std::shared_ptr<InteractionPoint::SparklePool> pool = std::make_shared<InteractionPoint::SparklePool>(
        [this]() -> Di::Pooled<Rewards::MergeTileEffect> {
            auto& object = Detached("Sparkle");
            auto effect = std::make_shared<Rewards::MergeTileEffect>();
            object.Attach(effect);
            return {effect, object.SelfRef(), true};
        },
        0);
    std::vector<std::shared_ptr<Engine::GameObject>> roots;
    // Members are destroyed in reverse order, so the subscriptions at the end go first, while the
    // lists their handlers write to are still there.
    std::vector<int> activations;
    int interactions = 0;
    std::vector<bool> focus;
    std::vector<std::string> opened;
    std::vector<Di::Subscription> subs;
};

// Which record activates a point of that ActivationId.
struct SourceCase {
    // Also used as the test's name, so it may hold letters and digits but no spaces.
    const char* name;
    const char* activationId;
    // A plain function pointer: the lambdas in the table can't capture anything and get the island
    // as their argument.
    void (*arrange)(Island&);
    bool activated;
};

class ActivationSources : public ::testing::TestWithParam<SourceCase> {};

// The records are filled before the point is built. IsActivated is read before Awake, so it must
// answer from the records alone. The completion signal afterwards is needed because a researched
// point doesn't show itself during Awake. The canvas is authored shown, so for the negative cases
// the test also proves that Awake hides it.
TEST_P(ActivationSources, ActivateFromTheirRecords) {
    const SourceCase& c = GetParam();
    Island w;
    c.arrange(w);
    auto& point = w.Point(c.activationId, true);
    EXPECT_EQ(point.IsActivated(), c.activated);
    point.Awake();
    w.TaskCompleted();
    EXPECT_EQ(point.IsShown(), c.activated);
}

// The same id is looked up in several places: activated tasks, researched items, received tomes
// and building levels. Near misses must fail: a task that is completed but not in the activated
// list, a building at level 0 or with no state, and "Blacksmithy", which names no building even
// though Blacksmith is at level 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, ActivationSources,
    ::testing::Values(
        SourceCase{"ActivatedTask", "SpeakWithOtter",
                   [](Island& w) {
                       // The id stands second, so the whole list has to be searched and not just
                       // its first entry.
                       w.tasks->record.ActivatedTasks = {"Other", "SpeakWithOtter"};
                   },
                   true},
        SourceCase{"CompletedTaskOnly", "SpeakWithOtter",
                   [](Island& w) { w.tasks->record.CompletedTasksHash = {"SpeakWithOtter"}; }, false},
        SourceCase{"ResearchedItem", "00_Item1", [](Island& w) { w.research->record.Completed = {"00_Item1"}; }, true},
        SourceCase{"OtherResearch", "00_Item1", [](Island& w) { w.research->record.Completed = {"00_Item2"}; }, false},
        SourceCase{"ReceivedTome", "Tome00", [](Island& w) { w.research->record.UnlockedTomes = {"Tome00"}; }, true},
        SourceCase{"OtherTome", "Tome00", [](Island& w) { w.research->record.UnlockedTomes = {"Tome01"}; }, false},
        SourceCase{"BuildingWithLevel", "Blacksmith",
                   [](Island& w) { w.crafting->record.CraftBuildingState[Data::BuildingId::Blacksmith].Level = 1; },
                   true},
        SourceCase{"BuildingAtLevelZero", "Blacksmith",
                   [](Island& w) { w.crafting->record.CraftBuildingState[Data::BuildingId::Blacksmith].Level = 0; },
                   false},
        SourceCase{"BuildingWithoutState", "Blacksmith", [](Island&) {}, false},
        SourceCase{"NoBuildingOfThatName", "Blacksmithy",
                   [](Island& w) { w.crafting->record.CraftBuildingState[Data::BuildingId::Blacksmith].Level = 3; },
                   false}),
    [](const ::testing::TestParamInfo<SourceCase>& p) { return std::string(p.param.name); });

// The first completion comes while the record still lacks the task and must change nothing. The
// second finds it and shows the point. The third finds it again, but the point is already shown,
// so the count stays at 1.
TEST(InteractionPoint, TaskActivatedPointShowsOnceWhenItsTaskActivates) {
    Island w;
    auto& point = w.Point("SpeakWithOtter", true);
    point.Awake();
    EXPECT_FALSE(point.IsShown());
    w.TaskCompleted();
    EXPECT_FALSE(point.IsShown());
    w.tasks->record.ActivatedTasks.push_back("SpeakWithOtter");
    w.TaskCompleted();
    EXPECT_TRUE(point.IsShown());
    w.TaskCompleted();
    EXPECT_EQ(w.activations[0], 1);
}

// The record already holds the task and the canvas is authored hidden. Awake alone must show the
// point and announce it, as no signal is fired here. This is what happens when a saved game is
// loaded.
TEST(InteractionPoint, TaskActivatedPointAnnouncesItselfAtLoad) {
    Island w;
    w.tasks->record.ActivatedTasks = {"SpeakWithOtter"};
    auto& point = w.Point("SpeakWithOtter", true, false);
    point.Awake();
    EXPECT_TRUE(point.IsShown());
    EXPECT_EQ(w.activations[0], 1);
}

// Unlike an activated task, finished research found during Awake is not acted on. The signal names
// another item, 00_Item2, yet the point appears: the signal just prompts a new look at the record,
// where 00_Item1 is already done.
TEST(InteractionPoint, ResearchedPointShowsAtTheNextCompletionNotAtLoad) {
    Island w;
    w.research->record.Completed = {"00_Item1"};
    auto& point = w.Point("00_Item1", true, false);  // authored hidden
    point.Awake();
    EXPECT_FALSE(point.IsShown());
    EXPECT_EQ(w.activations[0], 0);
    w.bus->Fire(Pebblefen::World::ResearchProgress::ResearchCompleteSignal{"00_Item2"});
    EXPECT_TRUE(point.IsShown());
    EXPECT_EQ(w.activations[0], 1);
}

// RequireActivation is false and the canvas is authored hidden. A completion must not bring up a
// point that something else is meant to show.
TEST(InteractionPoint, PointWithoutActivationIgnoresCompletions) {
    Island w;
    auto& point = w.Point("", false, false);
    point.Awake();
    w.TaskCompleted();
    EXPECT_FALSE(point.IsShown());
}

// Visibility is judged by the group's alpha while the canvas itself stays on. The first press is
// on a transparent point: no interaction, but a focus signal with false. The second adds one of
// each. After OnDestroy the button still exists and can be pressed, so the point must have removed
// its listener.
TEST(InteractionPoint, TapRunsOnlyOnAVisiblePointButAlwaysClearsTheFocus) {
    Island w;
    auto& point = w.Point("", false);
    point.Awake();
    point.Group.Get()->alpha = 0;
    point.Button.Get()->Press();
    EXPECT_EQ(w.interactions, 0);
    EXPECT_EQ(w.focus, std::vector<bool>{false});
    point.Group.Get()->alpha = 1;
    point.Button.Get()->Press();
    EXPECT_EQ(w.interactions, 1);
    EXPECT_EQ(w.focus.size(), 2u);
    point.OnDestroy();
    point.Button.Get()->Press();
    EXPECT_EQ(w.interactions, 1);
}

TEST(InteractionPoint, EnergyBadgeShowsOnlyAPositiveCostOfAUsableButton) {
    Island w;
    auto& point = w.Point("", false);
    struct Case {
        int cost;
        bool visible, shown;
    };
    // The cases run on one point in turn, so each starts from what the last one left. The second
    // must hide the badge that the first one showed, not merely leave it hidden.
    for (auto c : {Case{5, true, true}, Case{0, true, false}, Case{5, false, false}, Case{-1, true, false}}) {
        point.SetEnergyCost(c.cost, c.visible);
        EXPECT_EQ(point.EnergyCost.Get()->ActiveSelf(), c.shown) << c.cost << " " << c.visible;
    }
    point.SetEnergyCost(12, true);
    EXPECT_EQ(point.EnergyCostText.Get()->text, "12");
}

// Switching the sparkle on twice must not take a second effect: the total stays at 1.
TEST(InteractionPoint, SparkleComesFromThePoolAndGoesBack) {
    Island w;
    auto& point = w.Point("", false);
    point.SetShinyEffect(true);
    point.SetShinyEffect(true);
    EXPECT_EQ(w.pool->NumTotal(), 1u);
    // Without a tweener the effect ends at once and waits in the pool; it plays again later.
    point.CheckVisibility(InteractionPoint::SparkleInterval + 0.1);
    // More than one interval has passed, so the effect has played again. The total is unchanged
    // because the waiting effect was taken back out of the pool instead of a new one being built.
    EXPECT_EQ(w.pool->NumTotal(), 1u);
    point.SetShinyEffect(false);
    // Switching off must hand the effect back. One kept by its point would count as active and
    // could not serve another point.
    EXPECT_EQ(w.pool->NumActive(), 0u);
    EXPECT_FALSE(point.IsShiny());
}

// ProximityVisible is set before Awake on both points, and Awake decides whether it still counts.
// The first point lacks its activation and goes on following the avatar, so entering shows it and
// leaving hides it, with one callback each. The second needs no activation and is shown for good,
// so the avatar's leaving must not hide it.
TEST(InteractionPoint, ProximityFadesOnlyPointsStillFollowingIt) {
    Island w;
    w.tasks->record.ActivatedTasks = {};
    auto& hidden = w.Point("NotYet", true, false);
    hidden.ProximityVisible = true;
    hidden.Awake();  // stopped hidden: keeps its proximity
    int seen = 0, gone = 0;
    hidden.AddOnBecameVisible([&] { ++seen; });
    hidden.AddOnBecameInvisible([&] { ++gone; });
    hidden.OnAvatarEnter();
    EXPECT_TRUE(hidden.IsVisible());
    hidden.OnAvatarExit();
    // Read straight after the exit with no frame in between, so here the fade takes effect at
    // once.
    EXPECT_FALSE(hidden.IsShown());
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(gone, 1);

    auto& plain = w.Point("", false);
    plain.ProximityVisible = true;
    plain.Awake();  // ignores proximity from now on
    plain.OnAvatarExit();
    EXPECT_TRUE(plain.IsShown());
}

// The action sits on the same object as the point and gets its bus before either of them wakes.
// The press goes through the point's button, and the island's handler writes down the building's
// name from the signal that results.
TEST(InteractionPoint, ABuildingsButtonOpensItsWindow) {
    Island w;
    auto& shed = w.Point("", false);
    auto& open = shed.Owner()->AddComponent<Pebblefen::World::WorldButtonAction>();
    open.BuildingId = Data::BuildingId::Blacksmith;
    open.Construct(w.bus);
    shed.Awake();
    open.Awake();
    shed.Button.Get()->Press();
    EXPECT_EQ(w.opened, std::vector<std::string>{"Blacksmith"});
}

// A world activator at its start over a record state.
struct ActivatorCase {
    // One start of an activator: the record and the checker's answer going in, then whether it
    // reacts and how many saves it causes.
    const char* name;
    const char* prerequisite;
    std::set<std::string> completed;
    bool markedBefore;
    bool requirementsMet;
    bool hasRequirements;
    bool reacts;
    // Checked twice: as the number of forced saves, and as the number of marks in the saved data.
    int saves;
};

class WorldActivators : public ::testing::TestWithParam<ActivatorCase> {};

// The sign is inactive before Start and the listener is already attached, so a reaction shows up
// both as an active target and as a counted event. Construct comes before Start because Start
// already needs the record and the checker.
TEST_P(WorldActivators, ReactOnceTheirConditionsHoldAndRemember) {
    const ActivatorCase& c = GetParam();
    Island w;
    auto checker = std::make_shared<Checker>();
    checker->met = c.requirementsMet;
    w.tasks->record.CompletedTasksHash = c.completed;
    // The mark is the identifier with a prefix, kept in the same list as activated tasks. Changing
    // either half would make activators in existing saves react and save again as if they were
    // new.
    if (c.markedBefore) w.tasks->record.ActivatedTasks = {"WorldActivator-CafeSign"};
    auto& object = w.Detached("CafeSign");
    auto& sign = w.Detached("Sign");
    sign.SetActive(false);
    auto& activator = object.AddComponent<Pebblefen::World::WorldActivator>();
    activator.Identifier = "CafeSign";
    activator.PrerequisiteTaskId = c.prerequisite;
    // One requirement with default values is enough: the checker ignores its content and answers
    // with met.
    if (c.hasRequirements) activator.TaskRequirements.resize(1);
    activator.Targets = {sign.SelfRef()};
    activator.Construct(w.tasks, checker);
    int reactions = 0;
    activator.OnActivation.AddListener([&] { ++reactions; });
    activator.Start();
    EXPECT_EQ(sign.ActiveSelf(), c.reacts);
    EXPECT_EQ(reactions, c.reacts ? 1 : 0);
    EXPECT_EQ(activator.IsActivated(), c.reacts);
    EXPECT_EQ(w.tasks->forced, c.saves);
    // Looks at the saved data and not at the live record. In the MarkedBefore case the record
    // holds the mark from the beginning, yet the expected count is 0 because nothing was saved.
    const auto& marks = w.tasks->saved.ActivatedTasks;
    EXPECT_EQ(std::count(marks.begin(), marks.end(), "WorldActivator-CafeSign"), c.saves);
}

// "None" stands for no prerequisite. MarkedBefore has neither its prerequisite done nor its
// requirements held and still reacts: once the mark is there, the conditions are not asked again.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorldActivators,
    ::testing::Values(ActivatorCase{"NoneAndNothingToHold", "None", {}, false, true, false, true, 1},
                      ActivatorCase{"PrerequisiteDone", "Door", {"Door"}, false, true, false, true, 1},
                      ActivatorCase{"PrerequisiteOpen", "Door", {}, false, true, false, false, 0},
                      ActivatorCase{"EmptyPrerequisiteNeverMet", "", {"Door"}, false, true, false, false, 0},
                      ActivatorCase{"RequirementsNotHeld", "None", {}, false, false, true, false, 0},
                      ActivatorCase{"RequirementsHeld", "None", {}, false, true, true, true, 1},
                      // Recorded before: it reacts at every start, without saving again.
                      ActivatorCase{"MarkedBefore", "Door", {}, true, false, true, true, 0}),
    [](const ::testing::TestParamInfo<ActivatorCase>& p) { return std::string(p.param.name); });

}  // namespace

namespace {

using Pebblefen::Ui::SpeechBubble;

// The anchor sits at (0, 1.5) under a fox at (3, 4), so the bubble belongs at (3, 5.5) in the
// world. The bubble hangs under the fox's canvas and not under the anchor, so the spawner must
// carry the position over from one to the other.
TEST(SpeechBubbleSpawner, ASecondBubbleReplacesTheFirstAtTheFoxsAnchor) {
    std::vector<std::shared_ptr<Engine::GameObject>> roots;
    // The list keeps objects alive even after the spawner has let them go. That is why the test
    // counts the canvas's children to see that the first bubble was replaced.
    auto detached = [&roots](const char* name) -> Engine::GameObject& {
        roots.push_back(Engine::GameObject::Create(name));
        return *roots.back();
    };
    auto& fox = detached("Fox");
    fox.GetTransform().localPosition = {3, 4};
    auto& canvas = detached("Canvas");
    canvas.SetParent(&fox);
    canvas.AddComponent<Engine::Canvas>();
    auto& anchor = detached("Anchor");
    anchor.SetParent(&fox);
    anchor.GetTransform().localPosition = {0, 1.5f};
    auto& controller = fox.AddComponent<Pebblefen::World::FoxController>();
    controller.SpeechBubbleAnchor = anchor.SelfRef();
    std::vector<std::shared_ptr<Engine::Sprite>> icons;
    // Takes the place of the prefab: each call makes a bare bubble on its own object without a
    // parent and notes the icon, so the last entry is the icon of the newest bubble.
    auto factory = std::make_shared<SpeechBubble::Factory>([&](std::shared_ptr<Engine::Sprite> icon) {
        auto& object = detached("Bubble");
        auto bubble = std::make_shared<SpeechBubble>();
        object.Attach(bubble);
        icons.push_back(icon);
        return bubble;
    });
    Pebblefen::World::SpeechBubbleSpawner spawner(
        factory,
        Di::Optional<Pebblefen::World::FoxController>(fox.GetComponentShared<Pebblefen::World::FoxController>()));
    auto loading = Engine::Sprite::Create(nullptr, {0, 0, 8, 8}, {0.5f, 0.5f}, 100, {}, "Loading");
    auto full = Engine::Sprite::Create(nullptr, {0, 0, 8, 8}, {0.5f, 0.5f}, 100, {}, "Full");
    spawner.Spawn(loading, 2);
    // Spawned while the first bubble is still up, with no frame in between, so the replacement
    // must happen within this call.
    auto* second = spawner.Spawn(full, 2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(spawner.ActiveBubble(), second);
    EXPECT_EQ(icons.back(), full);
    ASSERT_EQ(canvas.Children().size(), 1u);  // the fox's canvas holds only the new bubble
    EXPECT_EQ(canvas.Children().back().get(), second->Owner());
    const Engine::Vec2 at = Engine::WorldPositionOf(*second->Owner());
    EXPECT_FLOAT_EQ(at.x, 3);
    EXPECT_FLOAT_EQ(at.y, 5.5f);
    spawner.DestroyActiveBubble();
    EXPECT_EQ(spawner.ActiveBubble(), nullptr);
}

}  // namespace

namespace {

// The offset at the far end is Direction x Magnitude = (0, -1) x 0.5, that is y = -0.5. One way
// takes a second: ten frames of 0.1 s reach the end, and five more bring the arrow half way back
// to -0.25.
TEST(ArrowHighlight, SwingsBackAndForthWhileEnabledAndStopsWhereItIs) {
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    auto& scene = runtime.Scenes().CreateScene("Island1");
    auto tweener = std::make_shared<Engine::Tweener>(runtime);
    auto& arrow = scene.CreateObject("Arrow");
    // Switched off before the component is added, so the swing can't begin until its direction,
    // magnitude and tweener are set. Switching it on further down is what starts it.
    arrow.SetActive(false);
    auto& swing = arrow.AddComponent<Pebblefen::World::ArrowHighlight>();
    swing.Direction = {0, -1};
    swing.Magnitude = 0.5f;
    swing.Construct(Di::Optional<Engine::Tweener>(tweener));
    arrow.SetActive(true);
    EXPECT_TRUE(swing.IsSwinging());
    for (int i = 0; i < 10; ++i) runtime.RunFrame(0.1);  // one second: at the far end
    EXPECT_NEAR(arrow.GetTransform().localPosition.y, -0.5f, 0.02f);
    for (int i = 0; i < 5; ++i) runtime.RunFrame(0.1);  // half way back
    EXPECT_NEAR(arrow.GetTransform().localPosition.y, -0.25f, 0.02f);
    arrow.SetActive(false);
    EXPECT_FALSE(swing.IsSwinging());
    runtime.RunFrame(0.5);
    // Half a second after being switched off the arrow is still at -0.25: it neither goes on
    // swinging nor returns to its starting place.
    EXPECT_NEAR(arrow.GetTransform().localPosition.y, -0.25f, 0.02f);
}

// The tag is the one link between the two objects; nothing here hands the target over. One frame
// is enough to find it and copy its size of 7, and the next frame follows its move to (4, 1).
TEST(FollowTaggedTarget, CopiesTheTaggedCameraUntilItsSceneGoes) {
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    auto& scene = runtime.Scenes().CreateScene("GameStart");
    auto& main = scene.CreateObject("Main");
    main.tag = "MainCamera";
    main.GetTransform().localPosition = {2, -3};
    main.AddComponent<Engine::Camera>().orthographicSize = 7;
    auto& copy = scene.CreateObject("Copy");
    auto& camera = copy.AddComponent<Engine::Camera>();
    auto& follow = copy.AddComponent<Pebblefen::World::FollowTaggedTarget>();
    runtime.RunFrame(0.02);
    ASSERT_TRUE(follow.HasTarget());
    EXPECT_FLOAT_EQ(camera.orthographicSize, 7);
    main.GetTransform().localPosition = {4, 1};
    runtime.RunFrame(0.02);
    const Engine::Vec2 at = Engine::WorldPositionOf(copy);
    EXPECT_FLOAT_EQ(at.x, 4);
    EXPECT_FLOAT_EQ(at.y, 1);
    // The tagged object stays in the scene, so this also shows that the follower does not look for
    // it again: the move to (9, 9) is ignored and the copy keeps its x of 4.
    follow.ForgetTarget();
    main.GetTransform().localPosition = {9, 9};
    runtime.RunFrame(0.02);
    EXPECT_FLOAT_EQ(Engine::WorldPositionOf(copy).x, 4);
}

}  // namespace
