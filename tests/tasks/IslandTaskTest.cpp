// One island task's rules without its marker or any scene: the activation check, the button's
// requirement and progress, a repeatable task's draws, each reward granted once per completion,
// and the record of a completion and of the island it completes.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "data/AdventureConfig.h"
#include "data/AreaData.h"
#include "data/GameData.h"
#include "data/TaskRequirementOverrideData.h"
#include "data/records/CraftingState.h"
#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "data/records/RewardLedgerState.h"
#include "data/records/TaskState.h"
#include "framework/core/ITimeProvider.h"
#include "orders/IRequirementsChecker.h"
#include "orders/IRequirementsProcessor.h"
#include "platform/base/Clock.h"
#include "platform/base/RandomSource.h"
#include "platform/di/SignalBus.h"
#include "rewards/IBoxSelectorSource.h"
#include "rewards/IRewardViewQueue.h"
#include "rewards/RandomRewardBoxResolver.h"
#include "rewards/RewardGranter.h"
#include "rewards/RewardLanding.h"
#include "rewards/RewardLedger.h"
#include "rewards/RewardsTestDoubles.h"
#include "rewards/ViewDoubles.h"
#include "support/LogCapture.h"
#include "tasks/IslandTask.h"
#include "tasks/TaskData.h"
#include "tasks/TaskProgressionTracker.h"
#include "tasks/TaskRegistry.h"
#include "tasks/story/StoryDataCache.h"

namespace {

using namespace Pebblefen;
using Tasks::IslandTask;
using Activation = IslandTask::Activation;
using SavedDraw = IslandTask::SavedDraw;
// Each test seeds and reads `record` directly, with no file behind it, and compares `forced` after
// calls that write to it.
template <class T>
using Record = RewardsTest::CountingSaveManager<T>;

// ---- The rules alone ---------------------------------------------------------------------------

// Legend: activation needed / given, completed, prerequisites met, cooled down, shown, area in
// the story.
struct ActivationCase {
    // The name goes into the generated test's name, which GoogleTest allows to hold nothing but
    // letters and digits and wants unique within the suite.
    const char* name;
    IslandTask::ActivationFacts facts;
    Activation expected;
};
// GoogleTest finds this by argument-dependent lookup, so a failing row shows its name and not a
// dump of its bytes.
void PrintTo(const ActivationCase& c, std::ostream* os) { *os << c.name; }

class ActivationRule : public testing::TestWithParam<ActivationCase> {};

// DecideActivation is a static function of the facts, so each row needs neither records nor a
// clock. The facts are filled by position: adding or moving a field in ActivationFacts silently
// shifts the meaning of all the rows.
TEST_P(ActivationRule, DecidesWhatTheMarkerDoes) {
    EXPECT_EQ(IslandTask::DecideActivation(GetParam().facts), GetParam().expected);
}

// The rows also fix the order of the checks. A missing activation beats completion
// (NotActivatedGoesBeforeCompleted has both and gives Disable), and completion beats unmet
// prerequisites (Completed has both). Cooling down and an area outside the story give Unchanged,
// not Disable, so the marker is left as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, ActivationRule,
    testing::Values(
        ActivationCase{"DueAndHidden", {false, false, false, true, true, false, true}, Activation::Enable},
        ActivationCase{"ActivatedAndDue", {true, true, false, true, true, false, true}, Activation::Enable},
        ActivationCase{"WaitsForItsActivation", {true, false, false, true, true, false, true}, Activation::Disable},
        ActivationCase{
            "NotActivatedGoesBeforeCompleted", {true, false, true, true, true, true, true}, Activation::Disable},
        ActivationCase{"Completed", {false, false, true, false, false, true, true}, Activation::Completed},
        ActivationCase{"PrerequisitesNotMet", {false, false, false, false, true, true, true}, Activation::Disable},
        ActivationCase{"CoolingDown", {false, false, false, true, false, false, true}, Activation::Unchanged},
        ActivationCase{"ShownAlready", {false, false, false, true, true, true, true}, Activation::Unchanged},
        ActivationCase{"AreaNotInTheStoryYet", {false, false, false, true, true, false, false}, Activation::Unchanged}),
    [](const testing::TestParamInfo<ActivationCase>& row) { return std::string(row.param.name); });

// Legend: a saved draw, its size, the task's own size, whether the task draws.
struct RestoreCase {
    // The name becomes the test's name suffix, so it must stay alphanumeric and unique here.
    const char* name;
    bool saved;
    std::size_t savedCount, designedCount;
    bool randomize;
    SavedDraw expected;
};
void PrintTo(const RestoreCase& c, std::ostream* os) { *os << c.name; }

class RestoreRule : public testing::TestWithParam<RestoreCase> {};

// The rule compares sizes alone, not contents, and is asked with plain numbers, so one rule can
// serve requirements and rewards alike.
TEST_P(RestoreRule, LoadsWhatFitsAndDrawsAnewOnlyForATaskThatDraws) {
    const RestoreCase& c = GetParam();
    EXPECT_EQ(IslandTask::RestoreRule(c.saved, c.savedCount, c.designedCount, c.randomize), c.expected);
}

// A saved list that fits is loaded even for a task that does not draw. When it does not fit (1
// saved against 2 designed), `randomize` decides: true draws again, false keeps the designed
// values. Nothing saved is treated in the same way as a list that does not fit.
INSTANTIATE_TEST_SUITE_P(Cases, RestoreRule,
                         testing::Values(RestoreCase{"SavedAndFitting", true, 2, 2, true, SavedDraw::Load},
                                         RestoreCase{"SavedAndFittingWithoutDraws", true, 2, 2, false, SavedDraw::Load},
                                         RestoreCase{"SavedButNoLongerFitting", true, 1, 2, true, SavedDraw::Draw},
                                         RestoreCase{"NotFittingAndNoDraws", true, 1, 2, false, SavedDraw::Keep},
                                         RestoreCase{"NothingSaved", false, 0, 2, true, SavedDraw::Draw},
                                         RestoreCase{"NothingSavedNoDraws", false, 0, 2, false, SavedDraw::Keep}),
                         [](const testing::TestParamInfo<RestoreCase>& row) { return std::string(row.param.name); });

struct ProgressCase {
    long long have, needed;
    const char* text;
};

class ProgressText : public testing::TestWithParam<ProgressCase> {};

// The held amount is cut to the needed amount before it is written, so 2000 of 1500 reads
// "1,500/1,500". Each side is grouped by itself: 999 of 1000 gets a comma on the right alone.
TEST_P(ProgressText, GroupsThousandsAndCapsWhatIsHeld) {
    EXPECT_EQ(IslandTask::ProgressText(GetParam().have, GetParam().needed), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgressText,
                         testing::Values(ProgressCase{0, 5, "0/5"}, ProgressCase{3, 5, "3/5"},
                                         ProgressCase{1250, 1500, "1,250/1,500"},
                                         ProgressCase{2000, 1500, "1,500/1,500"}, ProgressCase{999, 1000, "999/1,000"},
                                         ProgressCase{1234567, 2000000, "1,234,567/2,000,000"}));

// ---- A task over its records -------------------------------------------------------------------

class Story final : public Data::IStoryDataLoader {
public:
    // The one area bears the name that TaskWorld gives its task, so a task counts as in the story
    // until a test renames its area.
    Story() {
        StoryArea area;
        area.AreaLabel = "Harbour";
        areas_.push_back(area);
    }
    const std::vector<StoryArea>& StoryData() const override { return areas_; }
    const std::vector<Data::DialogCharacter>& InitialAvailableNpcs() const override { return npcs_; }
    // Starts without a value. The reference is to a member, so whatever a caller stores through it
    // is there at the next call on the same story.
    std::optional<std::set<std::string>>& LinkedTasks() override { return linked_; }

private:
    std::vector<StoryArea> areas_;
    std::vector<Data::DialogCharacter> npcs_;
    std::optional<std::set<std::string>> linked_;
};

// Holds `held` of every item and currency; the first `met` requirements count as met.
class Checker final : public Orders::IRequirementsChecker {
public:
    // The multiplier and the requirements are ignored here: `allMet` alone decides.
    bool IsMet(const std::vector<Data::TaskRequirement>&, float) override { return allMet; }
    // Returns a reference, so the list has to be a member that outlives the call. It holds indices
    // of met requirements and comes back unchanged whatever is asked.
    const std::vector<int>& CountCurrentRequirementsMet(const std::vector<Data::TaskRequirement>&, float) override {
        return met;
    }
    bool CurrentRequirementMet(const Data::TaskRequirement&, float) override { return allMet; }
    int GetCurrentCount(const Data::TaskRequirement&) override { return held; }
    int GetCurrentCount(const std::vector<Data::TaskRequirement>&, int, const std::vector<int>*) override {
        return held;
    }
    void SetIcon(Engine::Image&, const Data::TaskRequirement&) override {}
    // Answers at once with `icon` and does not call the callback, so no test has to wait for a
    // sprite to load.
    std::string GetIconOrPlaceholder(const Data::TaskRequirement&, SpriteCallback) override { return icon; }

    // Independent of `met` and `held`: a test can let the items vanish by clearing this flag while
    // the counts stay as they were.
    bool allMet = true;
    std::vector<int> met;
    int held = 0;
    std::string icon = "Atlas/Items/Wood_1";
};

// Takes nothing from any record. It notes how many requirements were to be removed and with which
// multiplier, so an empty `removed` proves that a refused completion cost the player nothing.
class Processor final : public Orders::IRequirementsProcessor {
public:
    void RemoveRequirements(const std::vector<Data::TaskRequirement>& requirements, float multiplier) override {
        removed.push_back({requirements.size(), multiplier});
    }
    std::vector<std::pair<std::size_t, float>> removed;
};

// Draws the top of every range.
class Highest final : public Engine::IRandomSource {
public:
    float RangeInclusive(float, float max) override { return max; }
    // The upper bound is exclusive, hence the minus one: Range(0, 4) gives 3. The bounds are kept
    // as well, because the result alone would not show where the range began.
    int Range(int min, int maxExclusive) override {
        ranges.push_back({min, maxExclusive});
        return maxExclusive - 1;
    }
    std::vector<std::pair<int, int>> ranges;
};

// The clock stands still until a test moves `now`, which lets a cooldown's end be compared
// exactly.
class Time final : public Framework::Core::ITimeProvider {
public:
    Engine::UtcTime Now() const override { return now; }
    float GameTime() const override { return 0; }
    int ModifierHours() const override { return 0; }
    void SetModifierHours(int) override {}
    int ModifierMinutes() const override { return 0; }
    // 24 * 20000 hours are whole days from the epoch, so the added 10 hours are the time of day.
    Engine::UtcTime now = Engine::UtcTime(std::chrono::hours(24 * 20000 + 10));  // 10:00 universal time
};

// Requests are dropped and the failure callback is not kept, so a grant in these tests has to be
// complete without anything being presented.
class NoViews final : public Rewards::IRewardViewQueue {
public:
    void Invoke(Request) override {}
    void AddOnPresentFailed(PresentFailed) override {}
};

// Writes down what it grants, of one reward type.
class Granter final : public Rewards::RewardGranter {
public:
    Granter(std::shared_ptr<Rewards::RewardGranterServices> services, Data::RewardType type)
        : RewardGranter(std::move(services)), type_(type) {}
    // A task finds its granter by this type. TaskWorld registers one for Currency alone, which the
    // test of a reward without a granter relies on.
    Data::RewardType HandlesType() const override { return type_; }
    std::vector<std::string> granted;

protected:
    void GrantRewardInternal(const Data::RewardData& reward, std::string_view reason, std::string_view,
                             std::string_view, std::string_view) override {
        // Value and reason are joined by a space, so Coins("10") granted by a task is noted as "10
        // TaskReward".
        granted.push_back(reward.Value + " " + std::string(reason));
    }

private:
    Data::RewardType type_;
};

// The amount is text because a reward's Value is text; this lets a test pass something that is not
// a number, such as "lots".
Data::RewardData Coins(const std::string& amount) {
    Data::RewardData reward;
    reward.Type = Data::RewardType::Currency;
    reward.Currency = Data::CurrencyType::Coins;
    reward.Value = amount;
    return reward;
}

// The level counts from 0: a requirement of level 3 allows draws from four levels, 0 to 3.
Data::TaskRequirement Wood(int level, int qty) {
    Data::TaskRequirement r;
    r.Init(Data::TileType::Wood, level, qty);
    return r;
}

// Set field by field, since Init as used for Wood takes a tile type and a price in coins has none.
Data::TaskRequirement CoinCost(int qty) {
    Data::TaskRequirement r;
    r.requirementType = Data::RequirementType::Currency;
    r.currency = Data::CurrencyType::Coins;
    r.qtyNeeded = qty;
    return r;
}

// The members below the functions are initialised in the order they are declared, before the
// constructor's body runs. Several are built from earlier ones, so moving a declaration up can
// hand a null pointer to a later constructor.
struct TaskWorld {
    TaskWorld() {
        Data::StoryTaskDefinition definition;
        definition.CachedName = "FixBridge";
        definition.AreaNameId = "Harbour";
        definition.TaskRequirements = {Wood(3, 2)};
        definition.TaskRewards = {Coins("10"), Coins("4")};
        data = std::make_shared<Tasks::TaskData>(definition);
    }

    // Each call builds a new task over the same records, so what a task keeps in itself (its
    // picked requirement, the met ones last reported) starts afresh, while completions and grants
    // carry over. The definition is shared too: changing `data` after this call still affects the
    // task.
    IslandTask Task(bool useMarkerIdentifier = false) {
        IslandTask::Services s;
        s.taskState = taskState;
        s.playerState = playerState;
        s.craftingState = crafting;
        s.gridState = grid;
        s.registry = registry;
        s.progression = progression;
        s.storyCache = std::make_shared<Tasks::StoryDataCache>(story);
        s.story = story;
        s.checker = checker;
        s.processor = processor;
        // A single granter on purpose: a reward of any type but Currency finds none.
        s.granters = Di::All<Rewards::RewardGranter>({coins});
        s.gameData = gameData;
        s.random = random;
        s.ledger = ledger;
        s.landing = landing;
        s.analytics = analytics;
        s.time = time;
        // The pointers are copied here, so a test has to fill `overrides` or `adventures` before
        // it calls Task(); setting them afterwards does not reach a task already built.
        s.overrides = Di::Optional<Data::TaskRequirementOverrideData>(overrides);
        s.adventures = Di::Optional<Data::AdventureConfig>(adventures);
        // The long string is the marker's place, under which completions by marker are recorded;
        // the flag decides whether IsCompleted looks there or under the task's name.
        return IslandTask(std::move(s), data, "GameHub:World/Tasks/Bridge", useMarkerIdentifier);
    }
    // Shares its name with the Tasks namespace. Lookup before `::` ignores functions, so
    // Tasks::TaskData and the like still mean the namespace inside this struct.
    Data::TaskState& Tasks() { return taskState->record; }

    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("Game");
    std::shared_ptr<Record<Data::TaskState>> taskState = std::make_shared<Record<Data::TaskState>>();
    std::shared_ptr<Record<Data::PlayerState>> playerState = std::make_shared<Record<Data::PlayerState>>();
    std::shared_ptr<Record<Data::CraftingState>> crafting = std::make_shared<Record<Data::CraftingState>>();
    std::shared_ptr<Record<Data::MergeGridState>> grid = std::make_shared<Record<Data::MergeGridState>>();
    std::shared_ptr<Record<Data::RewardLedgerState>> ledgerRecord = std::make_shared<Record<Data::RewardLedgerState>>();
    std::shared_ptr<Story> story = std::make_shared<Story>();
    std::shared_ptr<Time> time = std::make_shared<Time>();
    std::shared_ptr<Data::GameData> gameData = std::make_shared<Data::GameData>();
    // Needs story, taskState, time, bus and gameData, so it has to stay declared below all five.
    std::shared_ptr<Tasks::TaskRegistry> registry =
        std::make_shared<Tasks::TaskRegistry>(story, taskState, time, bus, gameData);
    // Shares the registry and the task record with the tasks, so progress counted here is what a
    // task sees; it must follow the registry.
    std::shared_ptr<Tasks::TaskProgressionTracker> progression =
        std::make_shared<Tasks::TaskProgressionTracker>(registry, taskState, bus);
    std::shared_ptr<Checker> checker = std::make_shared<Checker>();
    std::shared_ptr<Processor> processor = std::make_shared<Processor>();
    std::shared_ptr<Highest> random = std::make_shared<Highest>();
    std::shared_ptr<RewardsTest::RecordingCommand> analytics = std::make_shared<RewardsTest::RecordingCommand>();
    Engine::ManualClock clock;
    std::shared_ptr<Rewards::RewardLanding> landing =
        std::make_shared<Rewards::RewardLanding>(ledgerRecord, Di::Optional<Framework::Data::ISaveCommits>());
    // The clock is passed through shared_ptr's aliasing constructor with an empty owner: the
    // pointer is usable but does not delete `clock`, which is a plain member. `clock` is declared
    // earlier and therefore destroyed later than this ledger pointer.
    std::shared_ptr<Rewards::RewardLedger> ledger = std::make_shared<Rewards::RewardLedger>(
        ledgerRecord, std::make_shared<NoViews>(),
        std::make_shared<Rewards::RandomRewardBoxResolver>(nullptr, Di::Optional<Rewards::IBoxSelectorSource>()),
        landing, std::shared_ptr<Engine::IClock>(std::shared_ptr<Engine::IClock>(), &clock), analytics);
    std::shared_ptr<Granter> coins = std::make_shared<Granter>(
        std::make_shared<Rewards::RewardGranterServices>(bus, std::make_shared<RewardsTest::InstantParticles>()),
        Data::RewardType::Currency);
    // Null unless a test sets them, which stands for a game without cost overrides or adventures.
    std::shared_ptr<Data::TaskRequirementOverrideData> overrides;
    std::shared_ptr<Data::AdventureConfig> adventures;
    std::shared_ptr<Tasks::TaskData> data;
};

// One task is taken through the states in turn. Later facts are added without removing earlier
// ones, so each expectation also shows which check goes first.
TEST(IslandTask, TheActivationCheckReadsTheTaskRecord) {
    TaskWorld w;
    w.data->RequiresActivation = true;
    auto task = w.Task();
    EXPECT_EQ(task.CheckActivation(false), Activation::Disable) << "not activated yet";
    task.ActivateTask();
    EXPECT_EQ(w.Tasks().ActivatedTasks, std::vector<std::string>{"FixBridge"});
    EXPECT_EQ(w.taskState->forced, 1);
    EXPECT_EQ(task.CheckActivation(false), Activation::Enable);
    // The argument says whether the marker is already shown; a task that is due then needs no
    // change.
    EXPECT_EQ(task.CheckActivation(true), Activation::Unchanged);

    // The record keeps the end of the cooldown in milliseconds, while the clock may be finer,
    // hence the cast.
    w.Tasks().TaskCooldown["FixBridge"] =
        std::chrono::time_point_cast<std::chrono::milliseconds>(w.time->now + std::chrono::minutes(1));
    EXPECT_EQ(task.CheckActivation(false), Activation::Unchanged) << "cooling down";
    // The cooldown is still running, so Disable here shows that an unmet prerequisite is checked
    // before it.
    w.data->PrerequisiteTaskId = "MendNets";
    EXPECT_EQ(task.CheckActivation(false), Activation::Disable);
    // The prerequisite is still unmet and the cooldown still runs; completion wins over both.
    w.Tasks().CompletedTasksHash.insert("FixBridge");
    EXPECT_EQ(task.CheckActivation(true), Activation::Completed);

    w.data->AreaNameId = "Lighthouse";
    EXPECT_FALSE(task.IsAreaInStory());
    w.data->AreaNameId.clear();
    EXPECT_TRUE(task.IsAreaInStory()) << "a task without an area";
}

// The two sets are separate: with the flag, a completion under the task's name does not count
// until the marker's place is in its own set.
TEST(IslandTask, ATaskDoneByMarkerIsLookedUpByTheMarkersPlace) {
    TaskWorld w;
    w.Tasks().CompletedTasksHash.insert("FixBridge");
    EXPECT_TRUE(w.Task().IsCompleted());
    EXPECT_FALSE(w.Task(true).IsCompleted());
    w.Tasks().CompletedTaskMarkersHash.insert("GameHub:World/Tasks/Bridge");
    EXPECT_TRUE(w.Task(true).IsCompleted());
}

TEST(IslandTask, TheButtonShowsTheFirstRequirementAndItsCostWithTheOverride) {
    TaskWorld w;
    w.data->SetRequirements({CoinCost(100), Wood(1, 1)});
    w.overrides = std::make_shared<Data::TaskRequirementOverrideData>();
    w.overrides->CostOverrides.push_back({"FixBridge", 150});
    auto task = w.Task();
    // The cost as designed, 100, stays readable although the override asks for 150.
    EXPECT_EQ(task.ShippedCoinCost(), 100);
    EXPECT_FALSE(task.ButtonProgress()) << "none picked yet";
    ASSERT_TRUE(task.PickButtonRequirement());
    EXPECT_TRUE(task.ButtonRequirement()->IsCurrency());
    // The checker reports the same count for everything, and the needed amount comes from the
    // override: 120 held gives "120/150", not "100/100".
    w.checker->held = 120;
    EXPECT_EQ(task.ButtonProgress(), "120/150");
    w.checker->held = 900;
    EXPECT_EQ(task.ButtonProgress(), "150/150") << "capped at what is needed";

    TestSupport::LogCapture log;
    // The designed list and the list in use are separate, so both have to be emptied before
    // nothing is left to pick.
    w.data->TaskRequirements.clear();
    w.data->SetRequirements({});
    EXPECT_FALSE(task.PickButtonRequirement());
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "No requirements set for task FixBridge"));
    EXPECT_TRUE(task.ButtonRequirement()) << "the one picked before stays";
}

TEST(IslandTask, AChangeOfTheMetRequirementsIsReportedOnceAndOnlyWhileTheButtonShows) {
    TaskWorld w;
    w.data->SetRequirements({Wood(1, 1), Wood(2, 1)});
    auto task = w.Task();
    // A new task starts from an empty met list, so an empty report is no change.
    EXPECT_FALSE(task.ReportRequirementsMet({}, true)) << "nothing met, as before";
    // The change is not stored while the button is hidden; otherwise the same list would go
    // unreported once it shows.
    EXPECT_FALSE(task.ReportRequirementsMet({0}, false)) << "hidden: kept for later";
    EXPECT_TRUE(task.ReportRequirementsMet({0}, true));
    EXPECT_FALSE(task.ReportRequirementsMet({0}, true));
    // The task has two requirements, so index 0 alone is not enough.
    EXPECT_FALSE(task.AreAllMet({0}));
    EXPECT_TRUE(task.AreAllMet({0, 1}));
    // With the checker answering the loading placeholder, the task gives an empty name in its
    // place.
    w.checker->icon = w.gameData->LoadingIcon();
    EXPECT_EQ(task.Icon(Wood(1, 1)), "") << "no loading picture";
}

TEST(IslandTask, ARepeatableTaskDrawsFromItsDesignedValuesAndLoadsWhatWasDrawn) {
    TaskWorld w;
    w.data->IsRepeatable = true;
    w.data->TaskRewards = {Coins("9"), Coins("lots")};
    auto task = w.Task();
    task.DrawRequirements();
    ASSERT_EQ(w.Tasks().RepeatTaskRequirements.at("FixBridge").size(), 1u);
    // The designed level 3 gives Range(0, 4), whose top is 3. A requirement draw makes one Range
    // call, for the level, so the second draw is at index 1 and the first reward at index 2.
    EXPECT_EQ(w.random->ranges.at(0), (std::pair<int, int>{0, 4})) << "levels 0..3";
    EXPECT_EQ(w.Tasks().RepeatTaskRequirements.at("FixBridge")[0].Level, 3);
    task.DrawRequirements();
    EXPECT_EQ(w.random->ranges.at(1), (std::pair<int, int>{0, 4})) << "not bounded by the draw before";

    TestSupport::LogCapture log;
    task.DrawRewards();
    const auto& rewards = w.Tasks().RepeatTaskRewards.at("FixBridge");
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(w.random->ranges.at(2), (std::pair<int, int>{4, 10})) << "amounts 4..9";
    EXPECT_EQ(rewards[0].Value, "9");
    EXPECT_EQ(rewards[0].Name, "9 Currency");
    // Text that is not a whole number makes no range; it is logged as an error and passed on, so
    // the saved list keeps its size of 2 and still fits the designed one.
    EXPECT_EQ(rewards[1].Value, "lots") << "not a whole number: paid as written";
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "is not a whole number"));
    // Two requirement draws and one reward draw, each forcing a save once.
    EXPECT_EQ(w.taskState->forced, 3);

    // One requirement saved and one designed: the sizes fit, so the draw is loaded.
    EXPECT_EQ(task.RequirementsAtStart(), SavedDraw::Load);
    // The record is changed by hand to a level that was not drawn, to prove that loading reads the
    // record. The list in use takes level 1 while the designed one keeps 3, which later draws use
    // as their bound.
    w.Tasks().RepeatTaskRequirements["FixBridge"][0].Level = 1;
    task.LoadRequirements();
    EXPECT_EQ(w.data->Requirements().at(0).Level(), 1);
    EXPECT_EQ(w.data->TaskRequirements.at(0).Level(), 3) << "the designed level stays";
    task.LoadRewards();
    EXPECT_EQ(w.data->Rewards().at(0).Value, "9");
}

TEST(IslandTask, ARewardIsGrantedOncePerCompletionAndAgainAfterARepeat) {
    TaskWorld w;
    w.data->IsRepeatable = true;
    auto task = w.Task();
    const auto first = task.GrantReward(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Granter, w.coins.get());
    EXPECT_EQ(w.coins->granted, std::vector<std::string>{"10 TaskReward"});
    EXPECT_TRUE(w.Tasks().IsRewardGranted("FixBridge", 0));
    // The key is made of the task, its completion count and the reward's index. The first reward
    // is "task:FixBridge:0:0", and after one completion the same reward becomes
    // "task:FixBridge:1:0", a new claim.
    EXPECT_TRUE(w.ledger->HasClaim("task:FixBridge:0:0"));
    EXPECT_FALSE(w.ledger->IsPending(*w.ledger->FindClaimRow("task:FixBridge:0:0"))) << "delivered";
    EXPECT_FALSE(task.GrantReward(0)) << "the same reward twice";
    // An index outside the list, negative ones included, gives no value and does not throw.
    EXPECT_FALSE(task.GrantReward(7)) << "no such reward";
    EXPECT_FALSE(task.GrantReward(-1));
    EXPECT_EQ(w.coins->granted.size(), 1u);

    // The completion raises the count and clears the reward flags; both are needed, as either an
    // old flag or an old claim key would stop the repeat from paying.
    EXPECT_EQ(task.UpdateCompleted(), 1);
    ASSERT_TRUE(task.GrantReward(0)) << "a repeat pays again";
    EXPECT_TRUE(w.ledger->HasClaim("task:FixBridge:1:0"));
    EXPECT_EQ(w.coins->granted.size(), 2u);

    // The index is valid this time, but no registered granter handles the type, which throws
    // instead of returning no value.
    w.data->TaskRewards[1].Type = Data::RewardType::Tile;
    EXPECT_THROW(task.GrantReward(1), std::logic_error) << "no granter of items";
}

TEST(IslandTask, ACompletionIsRecordedByTaskAndMarkerAndARepeatWaitsForItsCooldown) {
    TaskWorld w;
    // Put in beforehand so that its removal by the completion can be seen.
    w.Tasks().MarkRewardGranted("FixBridge", 0);
    auto task = w.Task();
    EXPECT_EQ(task.UpdateCompleted(), 1);
    EXPECT_TRUE(w.Tasks().CompletedTasksHash.count("FixBridge"));
    EXPECT_TRUE(w.Tasks().CompletedTaskMarkersHash.count("GameHub:World/Tasks/Bridge"));
    // The count is kept under the marker's place even though this task is looked up by name.
    EXPECT_EQ(w.Tasks().TaskCompletionCount.at("GameHub:World/Tasks/Bridge"), 1);
    EXPECT_FALSE(w.Tasks().TaskRewardsGranted.count("FixBridge")) << "its reward flags go";

    // A second world, so that the first task's completion and counts are not in the record.
    TaskWorld r;
    r.data->IsRepeatable = true;
    r.data->CooldownHours = 24;
    auto repeat = r.Task();
    EXPECT_EQ(repeat.UpdateCompleted(), 1);
    // Completing again during the cooldown still counts: UpdateCompleted does not check the
    // cooldown itself, so callers have to ask IsCooldownExpired.
    EXPECT_EQ(repeat.UpdateCompleted(), 2);
    // A repeatable task stays out of this set, or the activation check would report it as
    // completed for good.
    EXPECT_FALSE(r.Tasks().CompletedTasksHash.count("FixBridge"));
    EXPECT_EQ(r.Tasks().TaskCooldown.at("FixBridge"),
              std::chrono::time_point_cast<std::chrono::milliseconds>(r.time->now + std::chrono::hours(24)));
    EXPECT_FALSE(repeat.IsCooldownExpired());
    // Lands exactly on the stored end, so the end itself already counts as expired.
    r.time->now += std::chrono::hours(24);
    EXPECT_TRUE(repeat.IsCooldownExpired()) << "at 10:00 the next day";
}

TEST(IslandTask, ACompletionWhoseItemsWentIsNotRecordedAndGivesItsSetsStepBack) {
    TaskWorld w;
    // The tracker counts a set as its cards come; the orders' count stands in for an area here.
    w.data->AreaNameId = Tasks::TaskProgressionTracker::OrdersKey;
    // Leaves the set one step short, so that a single AdvanceSetProgress completes it.
    w.progression->SetOrdersProgress(2, 1);
    auto task = w.Task();
    EXPECT_TRUE(task.AdvanceSetProgress());
    EXPECT_TRUE(task.IsSetCompleted());
    // From here the items count as gone between the press and the recording, the case in which the
    // step just made must be undone.
    w.checker->allMet = false;
    TestSupport::LogCapture log;
    EXPECT_FALSE(task.RecordCompletion());
    EXPECT_TRUE(w.processor->removed.empty());
    EXPECT_FALSE(w.Tasks().CompletedTasksHash.count("FixBridge"));
    EXPECT_FALSE(task.IsSetCompleted()) << "its step taken back";
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "are no longer there"));

    w.checker->allMet = true;
    w.grid->record.MergeCount = 42;
    const auto count = task.RecordCompletion();
    // Has to be an ASSERT, because the count is dereferenced below.
    ASSERT_EQ(count, 1);
    EXPECT_EQ(w.processor->removed.size(), 1u);
    // The event is sent apart from the recording and takes the count from it, so it goes out for a
    // completion that was recorded.
    task.SendCompleted(*count);
    const auto sent = w.analytics->Named("TaskCompleted");
    ASSERT_EQ(sent.size(), 1u);
    const Framework::Core::EventParameters expected{
        {"Id", "FixBridge"}, {"MergeCount", "42"}, {"DistanceTraveled", "0"}, {"Count", "1"}};
    // Compares the whole parameter list, so an added or renamed parameter fails here too; numbers
    // are sent as text.
    EXPECT_EQ(sent[0].parameters, expected);
}

TEST(IslandTask, AnEmptyBuildingUpgradeShowsAsTheNextRecipeOrIsLeftOut) {
    TaskWorld w;
    Data::CraftBuildingData oven;
    oven.BuildingId = Data::BuildingId::Bakery;
    oven.Recipes.resize(2);
    oven.Recipes[0].CachedName = "Bread";
    oven.Recipes[1].CachedName = "Pie";
    w.gameData->CraftBuildings = {oven};
    // Bread is available, so the first recipe in the building's order that is not yet available is
    // Pie.
    w.crafting->record.CraftBuildingState[Data::BuildingId::Bakery].AvailableRecipes = {"Bread"};
    Data::RewardData upgrade;
    upgrade.Type = Data::RewardType::BuildingUpgrade;
    auto task = w.Task();
    // The upgrade names neither building nor recipe; both are filled in for display, and the coins
    // before it keep their place.
    auto shown = task.ProcessRewards({Coins("5"), upgrade});
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].Name, "Bakery");
    EXPECT_EQ(shown[1].Value, "Pie");

    // The task reads the crafting record at each call, so the same task now finds nothing left and
    // drops the reward with a warning.
    w.crafting->record.CraftBuildingState[Data::BuildingId::Bakery].AvailableRecipes = {"Bread", "Pie"};
    TestSupport::LogCapture log;
    EXPECT_EQ(task.ProcessRewards({upgrade}).size(), 0u);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "No recipe left to unlock"));
}

TEST(IslandTask, AnEmptyBuildingUpgradeNeverAnnouncesARecipeEveryPlayerHas) {
    TaskWorld w;
    Data::CraftBuildingData smith;
    smith.BuildingId = Data::BuildingId::Blacksmith;
    smith.Recipes.resize(2);
    smith.Recipes[0].CachedName = "Rod";
    smith.Recipes[0].Unlocked = true;
    smith.Recipes[1].CachedName = "Net";
    w.gameData->CraftBuildings = {smith};
    // Indexing creates the building's state with an empty recipe list. Rod is thus missing from
    // the list, and just its Unlocked flag keeps it from being announced before Net.
    w.crafting->record.CraftBuildingState[Data::BuildingId::Blacksmith];
    Data::RewardData upgrade;
    upgrade.Type = Data::RewardType::BuildingUpgrade;
    auto shown = w.Task().ProcessRewards({upgrade});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Value, "Net");
}

TEST(IslandTask, TheIslandsCompletionIsRecordedAndTheFirstIslandIsNext) {
    TaskWorld w;
    w.adventures = std::make_shared<Data::AdventureConfig>();
    // Has to match the key under which the variant is stored below.
    w.adventures->CurrentVariant = "Main";
    Data::AdventureVariant variant;
    variant.AvailableLocations.resize(2);
    variant.AvailableLocations[0].IslandName = "PlayerHome";
    variant.AvailableLocations[1].IslandName = "Harbour";
    w.adventures->Variants["Main"] = variant;
    // An index from 0: the player is on Harbour, the last of the two locations, so there is no
    // following one and the first is returned.
    w.playerState->record.CurrentLand = 1;
    auto task = w.Task();
    EXPECT_EQ(task.IslandClaimKey(), "level:island:FixBridge");
    EXPECT_EQ(task.IslandRewards().Reason, "TaskReward");
    const Data::IslandData* next = task.RecordIslandCompleted();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->IslandName, "PlayerHome");
    EXPECT_EQ(w.playerState->record.CompletedIslands, std::vector<std::string>{"Harbour"});
    EXPECT_TRUE(w.crafting->record.TriggerRefresh);
    // The player and crafting records are both changed, and each is force-saved once.
    EXPECT_EQ(w.playerState->forced, 1);
    EXPECT_EQ(w.crafting->forced, 1);
}

}  // namespace
