// The small onboarding hints: the switches of "OnboardingImprovements" and how far the player has
// come, the pointers at the reward queue and at the board button with their idle clocks, whether
// the board's merge hint may show producer pairs, and which producers an item's highlight finds.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "RunnerWorld.h"
#include "board/OnboardingSwitches.h"
#include "board/RewardQueueButton.h"
#include "core/RemoteSettingsTestSupport.h"
#include "data/TileConfigData.h"
#include "data/records/TaskState.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "support/Lend.h"
#include "tasks/RequirementsMetForAnyTaskNotifier.h"
#include "tutorial/TutorialInstall.h"
#include "tutorial/engine/TutorialConfig.h"
#include "tutorial/hints/IHintConditions.h"
#include "tutorial/hints/MergeInfoHints.h"
#include "tutorial/hints/ProducerDequeueHint.h"
#include "tutorial/hints/ProducerMergeHintSwitch.h"
#include "tutorial/hints/ReturnToMergeGridHint.h"

namespace {

using Pebblefen::Board::OnboardingSwitches;
using Pebblefen::Data::TaskState;
using Pebblefen::Data::TileType;
using namespace Pebblefen::Tutorial;

// ---- The switches and the area limits ----

struct ParseCase {
    // Becomes the end of the test's name, so it must be unique in the list and hold only letters
    // and digits.
    const char* name;
    // No value means the server sends nothing for this setting, which is a different case from
    // sending an empty string.
    std::optional<std::string> setting;  // none: the shipped default
    // Just the listed keys are checked; a key left out says nothing about its switch.
    std::map<std::string, bool> expected;
    bool logsError = false;
};

class OnboardingParsing : public ::testing::TestWithParam<ParseCase> {};

// Feeds the setting through the real settings service and reads the switches from it, so the
// shipped default and the parsing are tested together.
TEST_P(OnboardingParsing, ReadsEachSwitch) {
    const ParseCase& c = GetParam();
    RemoteSettingsTest::RemoteSettingsWorld world;
    // The answer must be in place before Start. The setting is pasted into the JSON as it is, so a
    // case must not contain quotes or backslashes.
    if (c.setting) world.Server(R"({"values": {"OnboardingImprovements": ")" + *c.setting + R"("}})");
    auto& settings = world.Start();
    world.RunSeconds(1.5);
    OnboardingSwitches switches(TestSupport::Lend<Pebblefen::Core::IServerSettings>(settings));
    for (const auto& [key, on] : c.expected) EXPECT_EQ(switches.IsEnabled(key), on) << key;
    // Compared with the flag both ways: a bad setting has to log the error, and a good one must
    // not.
    EXPECT_EQ(world.log.Has(Engine::LogLevel::Error, "Error parsing OnboardingImprovements setting "), c.logsError);
}

// The value counts as on when it is "true" in any letter case, with spaces around it ignored. One
// bad pair spoils the whole setting: in "ProducerMergeHint:true,Broken" the first pair is well
// formed, yet its switch ends up off. A repeated key does the same, even when both values agree.
INSTANTIATE_TEST_SUITE_P(
    Hints, OnboardingParsing,
    ::testing::Values(
        ParseCase{"DefaultAllOff",
                  std::nullopt,
                  {{"ReturnToMergeGridHint", false},
                   {"ProducerMergeHint", false},
                   {"LevelUpOnMenuOpen", false},
                   {"ProducerDequeueHint", false},
                   {"BlockProducerStorage", false},
                   {"MergeInfoHints", false}}},
        ParseCase{"OneOn",
                  "ReturnToMergeGridHint:true,ProducerDequeueHint:false",
                  {{"ReturnToMergeGridHint", true}, {"ProducerDequeueHint", false}, {"MergeInfoHints", false}}},
        ParseCase{"AnyCaseAndSpaces",
                  "ProducerDequeueHint:True,MergeInfoHints: true ,ProducerMergeHint:TRUE",
                  {{"ProducerDequeueHint", true}, {"MergeInfoHints", true}, {"ProducerMergeHint", true}}},
        ParseCase{"OneOrYesIsOff",
                  "ProducerDequeueHint:1,MergeInfoHints:yes",
                  {{"ProducerDequeueHint", false}, {"MergeInfoHints", false}}},
        ParseCase{"UnknownKeyIgnored",
                  "SomethingNew:true,ProducerMergeHint:true",
                  {{"ProducerMergeHint", true}, {"SomethingNew", true}, {"ReturnToMergeGridHint", false}}},
        ParseCase{"EmptyAllOff", "", {{"ProducerMergeHint", false}}},
        ParseCase{"PairWithoutColon", "ProducerMergeHint:true,Broken", {{"ProducerMergeHint", false}}, true},
        ParseCase{"RepeatedKey", "MergeInfoHints:true,MergeInfoHints:true", {{"MergeInfoHints", false}}, true}),
    [](const auto& p) { return std::string(p.param.name); });

// The three flags are the expected answers of the three area limits for the given list of
// completed areas.
struct AreaCase {
    const char* name;
    std::vector<std::string> completed;
    bool first, firstTwo, firstThree;
};

class OnboardingAreas : public ::testing::TestWithParam<AreaCase> {};

// The limits come from the task record alone, so no server answer is set and no time is run.
TEST_P(OnboardingAreas, FollowTheCompletedAreas) {
    const AreaCase& c = GetParam();
    RemoteSettingsTest::RemoteSettingsWorld world;
    auto& settings = world.Start();
    auto tasks = std::make_shared<TutorialTest::MemoryRecord<TaskState>>();
    tasks->record.CompletedAreas = c.completed;
    // The task record is an optional dependency; the parsing test above builds the switches
    // without it.
    OnboardingSwitches switches(TestSupport::Lend<Pebblefen::Core::IServerSettings>(settings),
                                Di::Optional<OnboardingSwitches::TaskRecord>(tasks));
    EXPECT_EQ(switches.IsInFirstArea(), c.first);
    EXPECT_EQ(switches.IsInFirstTwoAreas(), c.firstTwo);
    EXPECT_EQ(switches.IsInFirstThreeAreas(), c.firstThree);
}

// A limit ends with the completion of its last area: after the first and second areas, the first
// two limits are false and the limit of three still holds.
INSTANTIATE_TEST_SUITE_P(
    Hints, OnboardingAreas,
    ::testing::Values(
        AreaCase{"NoneCompleted", {}, true, true, true},
        AreaCase{"FirstDone", {OnboardingSwitches::FirstAreaId}, false, true, true},
        AreaCase{"SecondDone", {OnboardingSwitches::FirstAreaId, OnboardingSwitches::SecondAreaId}, false, false, true},
        AreaCase{"ThirdDone",
                 {OnboardingSwitches::FirstAreaId, OnboardingSwitches::SecondAreaId, OnboardingSwitches::ThirdAreaId},
                 false,
                 false,
                 false},
        // Each limit reads its own area only.
        AreaCase{"OnlyThird", {OnboardingSwitches::ThirdAreaId}, true, true, false},
        AreaCase{"OtherAreas", {"Cafe-Zone02-01Garden_AreaName"}, true, true, true}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- The pointer hints ----

// Everything a hint needs holds: switches on, early areas, board open, a producer queued, the
// tags there. Each case turns one fact off.
class Conditions final : public IHintConditions {
public:
    // A key in the set is on and a missing one is off, so a case switches a hint off by erasing
    // its key.
    bool IsEnabled(std::string_view key) override { return switches.count(std::string(key)) > 0; }
    bool IsInFirstArea() const override { return firstArea; }
    bool IsInFirstTwoAreas() const override { return firstTwo; }
    bool IsInFirstThreeAreas() const override { return firstThree; }
    bool IsStepActive() const override { return stepActive; }
    bool IsNewPlayerTutorialCompleted() const override { return newPlayerDone; }
    bool IsBoardOpen() const override { return boardOpen; }
    bool IsBoardFull() const override { return boardFull; }
    Engine::GameObject* BoardObject() const override { return nullptr; }
    bool IsRewardQueueEnabled() const override { return queueEnabled; }
    bool QueueHoldsRootProducer() const override { return producerQueued; }
    bool NothingDisplayed() const override { return nothingDisplayed; }
    bool IsOverlayShown() const override { return overlay; }
    bool IsDialogPlaying() const override { return dialog; }
    // A missing tag gives no target, while a tag on a hidden object gives a target with its active
    // flag off. Hints have to handle both, and the cases below test them apart.
    std::optional<Target> Tagged(std::string_view tag) const override {
        auto it = tags.find(std::string(tag));
        if (it == tags.end()) return std::nullopt;
        return it->second;
    }
    // Reading the tap also clears it, so one tap is reported in a single frame, however long the
    // run.
    bool UiFingerWentDown() override { return std::exchange(uiTap, false); }
    double Now() const override { return now; }

    std::set<std::string> switches{"ReturnToMergeGridHint", "ProducerDequeueHint", "ProducerMergeHint"};
    // The three area flags are independent here, so a case can end one limit without touching the
    // others, which shows which limit a hint reads.
    bool firstArea = true, firstTwo = true, firstThree = true;
    bool stepActive = false, newPlayerDone = true;
    bool boardOpen = true, boardFull = false, queueEnabled = true, producerQueued = true;
    bool nothingDisplayed = true, overlay = false, dialog = false;
    // A target holds the world position, the screen position and whether the object is active. The
    // two tags have different numbers, so a test can tell which one a pointer aims at.
    std::map<std::string, Target> tags{{"RewardQueue", Target{{4, -6}, Engine::Vec2{900, 1700}, true}},
                                       {"Inventory", Target{{0, -8}, Engine::Vec2{540, 1800}, true}}};
    bool uiTap = false;
    // Starts well above zero, so a hint that measured its wait from time 0 instead of from its own
    // start would show too early and fail.
    double now = 100;
};

// A signal bus without a game around it. It records the show and hide signals a hint fires, and
// the conditions are changed by hand.
class HintWorld {
public:
    HintWorld() {
        // The signals are declared before the container starts, and the bus is resolved after
        // that.
        DeclareGlobalSignals(container);
        container.DeclareSignal<Pebblefen::Board::RewardQueueButton::RemoveRewardSignal>().OptionalSubscriber();
        container.DeclareSignal<Pebblefen::Tasks::RequirementsMetForAnyTaskNotifier::Signal>().OptionalSubscriber();
        container.Start();
        bus = container.Resolve<Di::SignalBus>();
        // The handlers capture this, so the world must stay where it was built and must not be
        // copied or moved.
        subscriptions.push_back(bus->Subscribe<TutorialConfig::ShowPointerSignal>(
            [this](const TutorialConfig::ShowPointerSignal& s) { shown.push_back(s); }));
        subscriptions.push_back(bus->Subscribe<TutorialConfig::HidePointerSignal>(
            [this](const TutorialConfig::HidePointerSignal&) { ++hidden; }));
    }
    // Frames of 0.1 s.
    template <class Hint>
    void Run(Hint& hint, double seconds) {
        // The small margin keeps rounding from adding a frame: ten steps of 0.1 sum to just under
        // 1, and without it one second would run 11 frames instead of 10. Time moves before the
        // tick, so the hint sees the new time.
        for (double t = 0; t + 1e-9 < seconds; t += 0.1) {
            conditions->now += 0.1;
            hint.Tick();
        }
    }
    Di::Container container{"GameStart"};
    std::shared_ptr<Di::SignalBus> bus;
    std::shared_ptr<Conditions> conditions = std::make_shared<Conditions>();
    std::vector<TutorialConfig::ShowPointerSignal> shown;
    int hidden = 0;
    // Declared last and so destroyed first, while the bus and the lists that the handlers write to
    // still exist.
    std::vector<Di::Subscription> subscriptions;
};

// One named change to conditions that otherwise hold, so the silence in a test can be put down to
// that single fact.
struct SilentCase {
    const char* name;
    std::function<void(Conditions&)> change;
};

// SecondAreaDone clears just the limit of two areas and leaves the first area's flag on, so this
// hint must read the limit of two.
const std::vector<SilentCase> kDequeueSilent = {
    {"SwitchOff", [](Conditions& c) { c.switches.erase("ProducerDequeueHint"); }},
    {"SecondAreaDone", [](Conditions& c) { c.firstTwo = false; }},
    {"BoardClosed", [](Conditions& c) { c.boardOpen = false; }},
    {"BoardFull", [](Conditions& c) { c.boardFull = true; }},
    {"QueueButtonDisabled", [](Conditions& c) { c.queueEnabled = false; }},
    {"NoQueueTag", [](Conditions& c) { c.tags.erase("RewardQueue"); }},
    {"NoProducerQueued", [](Conditions& c) { c.producerQueued = false; }},
    {"StepActive", [](Conditions& c) { c.stepActive = true; }},
    {"ViewDisplayed", [](Conditions& c) { c.nothingDisplayed = false; }},
};

TEST(ProducerDequeueHint, PointsAtTheQueueOnTheBoardAfterTwoIdleSeconds) {
    HintWorld w;
    // Initialize comes before the first tick, and Dispose ends the hint while the bus is still
    // there.
    ProducerDequeueHint hint(w.bus, w.conditions);
    hint.Initialize();
    // 1.9 s and then 2.1 s in all lie on either side of the two seconds. The exact boundary is
    // avoided because the summed time is not exact.
    w.Run(hint, 1.9);
    EXPECT_TRUE(w.shown.empty());
    w.Run(hint, 0.2);
    ASSERT_FALSE(w.shown.empty());
    const auto& s = w.shown.back();
    EXPECT_EQ(s.PointerType, TutorialPointerType::Screen);
    // These are the numbers of the RewardQueue tag: its world position goes into Position and its
    // screen position into ScreenPosition.
    EXPECT_FLOAT_EQ(s.Position.x, 4);
    EXPECT_FLOAT_EQ(s.Position.y, -6);
    ASSERT_TRUE(s.ScreenPosition);
    EXPECT_FLOAT_EQ(s.ScreenPosition->x, 900);
    EXPECT_TRUE(hint.IsShowing());
    // Shown again every frame while eligible; the pointer view ignores the repeats.
    const auto before = w.shown.size();
    // 0.3 s is three frames, hence exactly three more signals and no hide between them.
    w.Run(hint, 0.3);
    EXPECT_EQ(w.shown.size(), before + 3);
    EXPECT_EQ(w.hidden, 0);
    hint.Dispose();
}

TEST(ProducerDequeueHint, TakingFromTheQueueRestartsTheWait) {
    HintWorld w;
    ProducerDequeueHint hint(w.bus, w.conditions);
    hint.Initialize();
    w.Run(hint, 2.5);
    ASSERT_TRUE(hint.IsShowing());
    // Firing the signal does not run a frame, so the hide is looked for after the next tick.
    w.bus->Fire(Pebblefen::Board::RewardQueueButton::RemoveRewardSignal{});
    w.Run(hint, 0.1);
    EXPECT_FALSE(hint.IsShowing());
    EXPECT_EQ(w.hidden, 1);
    // With the frame before it, this makes 1.8 s since the reward was taken, still too short. The
    // next 0.4 s brings it to 2.2 s.
    w.Run(hint, 1.7);
    EXPECT_FALSE(hint.IsShowing());
    w.Run(hint, 0.4);
    EXPECT_TRUE(hint.IsShowing());
    hint.Dispose();
}

class DequeueSilent : public ::testing::TestWithParam<SilentCase> {};

// Starts from a hint that is showing, breaks one condition, then restores them all. This covers
// the hide, the silence and the new wait in one run.
TEST_P(DequeueSilent, HidesAndRestartsItsClock) {
    HintWorld w;
    ProducerDequeueHint hint(w.bus, w.conditions);
    hint.Initialize();
    w.Run(hint, 2.5);
    ASSERT_TRUE(hint.IsShowing());
    GetParam().change(*w.conditions);
    // Drops the signals of the first showing, so the list holds just what is fired after the
    // change.
    w.shown.clear();
    // Fifty frames, more than twice the wait: a clock that merely ran on would have brought the
    // pointer back.
    w.Run(hint, 5);
    EXPECT_TRUE(w.shown.empty());
    EXPECT_EQ(w.hidden, 1);  // once, not every frame
    // Eligible again: the full two seconds first.
    const double now = w.conditions->now;
    *w.conditions = Conditions{};
    // Fresh conditions start at 100 again, while the hint has already seen about 107.5. Putting
    // the time back keeps the clock from jumping backwards.
    w.conditions->now = now;
    w.Run(hint, 1.9);
    EXPECT_TRUE(w.shown.empty());
    w.Run(hint, 0.2);
    EXPECT_FALSE(w.shown.empty());
    hint.Dispose();
}

INSTANTIATE_TEST_SUITE_P(Hints, DequeueSilent, ::testing::ValuesIn(kDequeueSilent),
                         [](const auto& p) { return std::string(p.param.name); });

using Requirements = Pebblefen::Tasks::RequirementsMetForAnyTaskNotifier::Signal;

// Holds the world and the hint together. The base is built first, so the bus and the conditions
// exist when the hint takes them, and the destructor disposes the hint before they go.
struct StuckWorld : HintWorld {
    StuckWorld() {
        // This hint points back to the board, so the board must be closed, unlike in the default
        // conditions.
        conditions->boardOpen = false;
        hint.Initialize();
    }
    ~StuckWorld() { hint.Dispose(); }
    // False tells the hint that no task has its requirements met, which is what makes the player
    // stuck; true ends that state.
    void Notify(bool met) { bus->Fire(Requirements{met, {}}); }
    ReturnToMergeGridHint hint{bus, conditions};
};

TEST(ReturnToMergeGridHint, PointsAtTheBoardButtonAfterThreeIdleSecondsWhenStuck) {
    StuckWorld w;
    w.Notify(false);
    EXPECT_TRUE(w.hint.IsStuck());
    // 2.9 s and then 3.1 s in all, on either side of the three seconds.
    w.Run(w.hint, 2.9);
    EXPECT_TRUE(w.shown.empty());
    w.Run(w.hint, 0.2);
    ASSERT_FALSE(w.shown.empty());
    const auto& s = w.shown.back();
    EXPECT_EQ(s.PointerType, TutorialPointerType::Screen);
    // The height of the Inventory tag, the board button; the queue's tag would give -6.
    EXPECT_FLOAT_EQ(s.Position.y, -8);
    EXPECT_EQ(s.Parent, nullptr);
    // A task became possible: hidden at the next frame.
    w.Notify(true);
    // The notice only changes the state. The pointer is taken down by the next tick, so one frame
    // is run before looking.
    w.Run(w.hint, 0.1);
    EXPECT_FALSE(w.hint.IsShowing());
    EXPECT_EQ(w.hidden, 1);
}

TEST(ReturnToMergeGridHint, AnInterfaceTapRestartsTheWaitAndWalkingDoesNot) {
    StuckWorld w;
    w.Notify(false);
    // Stops half a second short of showing, so without the restart the pointer would appear early
    // in the next run.
    w.Run(w.hint, 2.5);
    w.conditions->uiTap = true;  // a tap on a button
    // The first frame of this run uses up the tap and restarts the wait, so about 2.8 s have
    // passed at its end, although the player has been stuck for 5.4 s.
    w.Run(w.hint, 2.9);
    EXPECT_TRUE(w.shown.empty());
    // Walking on the island is not a tap on the interface: the clock runs on.
    w.Run(w.hint, 0.4);
    EXPECT_FALSE(w.shown.empty());
}

// NoButton removes the tag altogether, while ButtonHidden keeps it on an inactive object: a
// pointer at a button the player can't see must not show either.
const std::vector<SilentCase> kStuckSilent = {
    {"SwitchOff", [](Conditions& c) { c.switches.erase("ReturnToMergeGridHint"); }},
    {"FirstAreaDone", [](Conditions& c) { c.firstArea = false; }},
    {"NewPlayerNotDone", [](Conditions& c) { c.newPlayerDone = false; }},
    {"BoardOpen", [](Conditions& c) { c.boardOpen = true; }},
    {"StepActive", [](Conditions& c) { c.stepActive = true; }},
    {"NoButton", [](Conditions& c) { c.tags.erase("Inventory"); }},
    {"ButtonHidden", [](Conditions& c) { c.tags["Inventory"].activeInHierarchy = false; }},
    {"ViewDisplayed", [](Conditions& c) { c.nothingDisplayed = false; }},
    {"OverlayShown", [](Conditions& c) { c.overlay = true; }},
    {"DialogPlaying", [](Conditions& c) { c.dialog = true; }},
};

class StuckSilent : public ::testing::TestWithParam<SilentCase> {};

// The condition is broken before the first frame, so unlike the queue's cases nothing was ever
// shown and no hide may be sent.
TEST_P(StuckSilent, NeverShows) {
    StuckWorld w;
    GetParam().change(*w.conditions);
    // Six seconds is twice the wait. The stuck notice is sent anew each second, so the silence
    // can't come from a missing notice.
    for (int second = 0; second < 6; ++second) {
        w.Notify(false);
        w.Run(w.hint, 1);
    }
    EXPECT_TRUE(w.shown.empty());
    EXPECT_EQ(w.hidden, 0);
}

INSTANTIATE_TEST_SUITE_P(Hints, StuckSilent, ::testing::ValuesIn(kStuckSilent),
                         [](const auto& p) { return std::string(p.param.name); });

// Whether the producer pairs are expected to be allowed after the change.
struct PairCase {
    const char* name;
    std::function<void(Conditions&)> change;
    bool on;
};

class ProducerPairs : public ::testing::TestWithParam<PairCase> {};

TEST_P(ProducerPairs, FollowTheSwitchTheAreasAndTheRunner) {
    auto conditions = std::make_shared<Conditions>();
    GetParam().change(*conditions);
    // The second argument is left empty, so there is no board hint to pass the answer to; IsOn
    // still has to work and Tick must do nothing.
    ProducerMergeHintSwitch gate(conditions, {});
    EXPECT_EQ(gate.IsOn(), GetParam().on);
    gate.Tick();  // without the board's hint: nothing to set
}

// The limit here is three areas: with the first two limits ended the pairs are still on, and they
// go off with the third. A running tutorial step also turns them off.
INSTANTIATE_TEST_SUITE_P(
    Hints, ProducerPairs,
    ::testing::Values(PairCase{"Early", [](Conditions&) {}, true},
                      PairCase{"SwitchOff", [](Conditions& c) { c.switches.erase("ProducerMergeHint"); }, false},
                      PairCase{"SecondAreaDoneStillOn", [](Conditions& c) { c.firstTwo = c.firstArea = false; }, true},
                      PairCase{"ThirdAreaDone", [](Conditions& c) { c.firstThree = false; }, false},
                      PairCase{"StepActive", [](Conditions& c) { c.stepActive = true; }, false}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- The sources of an item ----

Pebblefen::Data::TileData Level(std::vector<TileType> makes = {}, int storage = 0) {
    Pebblefen::Data::TileData d;
    // With no products and no storage level the tile gets no producer data at all, so Level() is a
    // plain item.
    if (!makes.empty() || storage > 0) {
        d.Producer.emplace();
        d.Producer->StorageUnlockLevel = storage;
        // The list of products stays unset, not empty, when just a storage level is given.
        if (!makes.empty()) {
            d.Producer->ProducedItems.emplace();
            for (TileType t : makes) {
                Pebblefen::Data::ProducerData::ProducedItem item;
                item.Type = t;
                d.Producer->ProducedItems->push_back(item);
            }
        }
    }
    return d;
}

// The coffee producer (a root producer) makes coffee and, at its top level, the cacao producer,
// which makes beans; the baking producer is a producer but not a root one; sandwiches come from
// nowhere.
Pebblefen::Data::TileConfigData Tiles() {
    // The place in each list is the tile's level counted from 0, so ProducerCoffee makes just
    // coffee at level 0 and also the cacao producer at level 1.
    Pebblefen::Data::TileConfigData t;
    t.Tiles[TileType::ProducerCoffee] = {Level({TileType::Coffee}),
                                         Level({TileType::Coffee, TileType::ProducerCacao}, 3)};
    t.Tiles[TileType::ProducerCacao] = {Level({TileType::CoffeeBeans})};
    t.Tiles[TileType::Coffee] = {Level(), Level()};
    t.Tiles[TileType::CoffeeBeans] = {Level()};
    t.Tiles[TileType::ProducerBaking] = {Level({TileType::BakedGoods})};
    t.Tiles[TileType::BakedGoods] = {Level()};
    t.Tiles[TileType::Sandwich] = {Level()};
    return t;
}

TEST(MergeInfoHints, SourcesAreTheRootChainsThatYieldTheItem) {
    const auto tiles = Tiles();
    using S = std::set<TileType>;
    // The answer is everything reachable from the root producer, not just the way to the item: the
    // cacao producer and the beans are in it although neither leads to coffee.
    EXPECT_EQ(MergeInfoHints::SourceTypes(tiles, TileType::Coffee),
              (S{TileType::ProducerCoffee, TileType::Coffee, TileType::ProducerCacao, TileType::CoffeeBeans}));
    // Through the producer it makes.
    EXPECT_EQ(MergeInfoHints::SourceTypes(tiles, TileType::CoffeeBeans).count(TileType::ProducerCoffee), 1u);
    // Not a root producer's, or nobody's.
    EXPECT_TRUE(MergeInfoHints::SourceTypes(tiles, TileType::BakedGoods).empty());
    // Baked goods do have a producer, but not a root one; sandwiches have none. Both end as an
    // empty set, not as an error.
    EXPECT_TRUE(MergeInfoHints::SourceTypes(tiles, TileType::Sandwich).empty());
}

// Unlike SourceTypes, which looks at whole chains, Yields asks about one tile at one level.
TEST(MergeInfoHints, ATileCountsWhenItsOwnLevelYieldsTheItem) {
    const auto tiles = Tiles();
    struct Row {
        TileType source;
        // Counted from 0, as in the lists of Tiles().
        int level;
        TileType item;
        bool yields;
    };
    // Beans show why the level matters: the coffee producer makes no cacao producer at level 0, so
    // the answer is false, and at level 1 it does, so beans follow through it. Coffee does not
    // yield itself, and level 5, past the end of a list of two, gives false instead of reading
    // beyond it.
    for (const Row& r : std::vector<Row>{{TileType::ProducerCoffee, 0, TileType::Coffee, true},
                                         {TileType::ProducerCoffee, 0, TileType::CoffeeBeans, false},
                                         {TileType::ProducerCoffee, 1, TileType::CoffeeBeans, true},
                                         {TileType::ProducerCacao, 0, TileType::CoffeeBeans, true},
                                         {TileType::Coffee, 1, TileType::Coffee, false},
                                         {TileType::ProducerCoffee, 5, TileType::Coffee, false}})
        EXPECT_EQ(MergeInfoHints::Yields(tiles, r.source, r.level, r.item), r.yields)
            << Pebblefen::Data::ToString(r.source) << " " << r.level << " " << Pebblefen::Data::ToString(r.item);
}

}  // namespace
