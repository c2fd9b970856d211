// The task-state jump over a small story: three areas given out of order (one without tasks),
// their tasks out of order, activation tasks in two areas; the sets each jump writes, the clear,
// the labels, and the "Set Task State" item's lists, its two-tap clear and its restart.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DebugTestSupport.h"
#include "data/GameData.h"
#include "data/records/TaskState.h"
#include "debug/menu/DebugMenuCatalog.h"
#include "debug/menu/IGameRestart.h"
#include "debug/tasks/DebugSetTaskState.h"
#include "debug/tasks/TaskStateJump.h"
#include "rewards/RewardsTestDoubles.h"

namespace {

namespace D = Pebblefen::Debug;
using D::TaskStateJump;
using Story = Pebblefen::Data::IStoryDataLoader::StoryArea;
using Ids = std::set<std::string>;
using List = std::vector<std::string>;

// The id goes into CachedName, and this is the id the expected sets and lists below refer to.
// Without the flag, Source keeps its default value, so a plain task has no RequiresActivation
// entry at all instead of one set to false.
Pebblefen::Data::StoryEvent Event(const std::string& id, bool activation = false) {
    Pebblefen::Data::StoryEvent e;
    e.Task.CachedName = id;
    if (activation) e.Task.Source = Engine::ParseYaml("RequiresActivation: true\n", "task.yaml");
    return e;
}

// Areas "B" (tasks b1..b3, b2 needs activation), "Empty" and "A" (a1, a2; a2 needs activation),
// in that input order; story order is A then B.
std::vector<Story> Areas() {
    Story b{.AreaLabel = "B"};
    b.StoryEvents = {Event("Isle-B-02-b3"), Event("Isle-B-02-b1"), Event("Isle-B-02-b2", true)};
    Story empty{.AreaLabel = "Empty"};
    // This area does hold one event, but its task has no id. Skipping areas with an empty event
    // list would therefore not be enough; the ordering has to look at the tasks themselves to
    // leave this area out.
    empty.StoryEvents = {Pebblefen::Data::StoryEvent{}};
    Story a{.AreaLabel = "A"};
    a.StoryEvents = {Event("Isle-A-01-a2", true), Event("Isle-A-01-a1")};
    return {b, empty, a};
}

TEST(TaskStateJump, OrdersAreasAndTasksByIdAndLeavesOutAreasWithoutTasks) {
    const auto ordered = TaskStateJump::OrderAreas(Areas());
    ASSERT_EQ(ordered.size(), 2u);
    EXPECT_EQ(ordered[0].AreaLabel, "A");
    EXPECT_EQ(ordered[1].AreaLabel, "B");
    List ids;
    // The input order is b3, b1, b2, so the list matches only if the tasks were sorted by id and
    // not kept as given.
    for (const auto& t : ordered[1].Tasks) ids.push_back(t.Id);
    EXPECT_EQ(ids, (List{"Isle-B-02-b1", "Isle-B-02-b2", "Isle-B-02-b3"}));
    EXPECT_TRUE(TaskStateJump::OrderedTasks(nullptr).empty());
}

// One row of the table. The completed set is checked twice, first as the result of
// ComputeTasksToComplete and then as the hash that Apply writes. The areas and activated fields
// are lists, so their order is compared as well.
struct JumpCase {
    const char* name;
    std::string area, task;
    bool includeTarget;
    Ids completed;
    List areas, activated;
};
class Jumps : public testing::TestWithParam<JumpCase> {};

TEST_P(Jumps, WriteTheCompletedTasksAreasAndActivations) {
    const JumpCase& c = GetParam();
    const auto ordered = TaskStateJump::OrderAreas(Areas());
    const auto completed = TaskStateJump::ComputeTasksToComplete(ordered, c.area, c.task, c.includeTarget, true);
    EXPECT_EQ(completed, c.completed);
    Pebblefen::Data::TaskState state;
    // The seeded counts show that Apply rebuilds the map instead of adding to it. In ThirdTaskOfB
    // the 7 of a1 becomes 1 and "Elsewhere" disappears, which leaves four entries. In FirstTask
    // nothing is completed, so the map ends up empty.
    state.TaskCompletionCount = {{"Isle-A-01-a1", 7}, {"Elsewhere", 2}};
    state.CompletedTasks = {"kept"};
    TaskStateJump::Apply(state, ordered, completed, c.area, {{"Isle-A-01-a1", "Island:Markers/a1"}});
    EXPECT_EQ(state.CompletedTasksHash, c.completed);
    EXPECT_EQ(state.CompletedAreas, c.areas);
    EXPECT_EQ(state.ActivatedTasks, c.activated);
    for (const auto& id : c.completed) EXPECT_EQ(state.TaskCompletionCount.at(id), 1) << id;
    EXPECT_EQ(state.TaskCompletionCount.size(), c.completed.size()) << "earlier counts are dropped";
    // The map given to Apply has a marker for a1 alone. Both counts are 0 in FirstTask, where a1
    // is the excluded target, and 1 in the other two cases.
    EXPECT_EQ(state.CompletedTaskMarkersHash.count("Island:Markers/a1"), c.completed.count("Isle-A-01-a1"));
    EXPECT_EQ(state.CompletedTasks, List{"kept"}) << "no other field is touched";
}

// An area is listed once its whole task list is in the set: ThirdTaskOfB has both tasks of A but
// two of B's three, so it lists A alone. Activation still reaches into B because B is the target
// area. The lambda makes the case name part of the test name, so names must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Story, Jumps,
                         testing::Values(
                             // The first task: nothing completed, the target area's activation tasks active.
                             JumpCase{"FirstTask", "A", "Isle-A-01-a1", false, {}, {}, {"Isle-A-01-a2"}},
                             // The third task of B: its first two and all of A, not the third.
                             JumpCase{"ThirdTaskOfB",
                                      "B",
                                      "Isle-B-02-b3",
                                      false,
                                      {"Isle-A-01-a1", "Isle-A-01-a2", "Isle-B-02-b1", "Isle-B-02-b2"},
                                      {"A"},
                                      {"Isle-A-01-a2", "Isle-B-02-b2"}},
                             // "Complete whole area": its last task included, so the area and all before it are done.
                             JumpCase{"WholeAreaB",
                                      "B",
                                      "Isle-B-02-b3",
                                      true,
                                      {"Isle-A-01-a1", "Isle-A-01-a2", "Isle-B-02-b1", "Isle-B-02-b2", "Isle-B-02-b3"},
                                      {"A", "B"},
                                      {"Isle-A-01-a2", "Isle-B-02-b2"}}),
                         [](const auto& p) { return std::string(p.param.name); });

// Clear differs from Apply in how it treats the counts: Apply replaces TaskCompletionCount, while
// Clear must leave the 3 in place although the task is no longer listed as completed.
TEST(TaskStateJump, ClearEmptiesTheListsAndKeepsTheCounts) {
    Pebblefen::Data::TaskState state;
    state.CompletedTasksHash = {"a"};
    state.CompletedTaskMarkersHash = {"m"};
    state.CompletedAreas = {"A"};
    state.ActivatedTasks = {"a"};
    state.TaskCompletionCount = {{"a", 3}};
    TaskStateJump::Clear(state);
    EXPECT_TRUE(state.CompletedTasksHash.empty());
    EXPECT_TRUE(state.CompletedTaskMarkersHash.empty());
    EXPECT_TRUE(state.CompletedAreas.empty());
    EXPECT_TRUE(state.ActivatedTasks.empty());
    EXPECT_EQ(state.TaskCompletionCount.at("a"), 3);
}

// Parts are separated by hyphens. Only the first three go, so a later hyphen survives, as in
// "001-Door". An id with three parts or fewer would have nothing left to show and is returned
// whole.
TEST(TaskStateJump, DisplayNamesDropTheFirstThreeParts) {
    const std::pair<const char*, const char*> cases[] = {
        {"Cafe-Zone01-01Cafe-001ClearDoor", "001ClearDoor"},
        {"Cafe-Zone01-01Cafe-001-Door", "001-Door"},
        {"Cafe-Zone01-Door", "Cafe-Zone01-Door"},
        {"Plain", "Plain"},
    };
    for (const auto& [id, label] : cases) EXPECT_EQ(TaskStateJump::GetDisplayName(id), label) << id;
}

class StoryStub final : public Pebblefen::Data::IStoryDataLoader {
public:
    const std::vector<StoryArea>& StoryData() const override { return areas; }
    const std::vector<Pebblefen::Data::DialogCharacter>& InitialAvailableNpcs() const override { return npcs; }
    std::optional<std::set<std::string>>& LinkedTasks() override { return linked; }
    std::vector<StoryArea> areas = Areas();
    std::vector<Pebblefen::Data::DialogCharacter> npcs;
    std::optional<std::set<std::string>> linked;
};

class CountingRestart final : public D::IGameRestart {
public:
    void Restart() override { ++restarts; }
    int restarts = 0;
};

// The item's initializer reads tasks and restart, and members are initialized in declaration
// order, so those two must stay declared above it. The constructor body runs after that, when item
// and view both exist.
class SetTaskStateTest : public ::testing::Test {
protected:
    SetTaskStateTest() {
        item->Inject(nullptr, view);
        // One completed task of B gives the lists something to count, hence "B\n(1/3)" next to
        // "A\n(0/2)".
        tasks->record.CompletedTasksHash = {"Isle-B-02-b1"};
    }
    std::shared_ptr<RewardsTest::CountingSaveManager<Pebblefen::Data::TaskState>> tasks =
        std::make_shared<RewardsTest::CountingSaveManager<Pebblefen::Data::TaskState>>();
    std::shared_ptr<CountingRestart> restart = std::make_shared<CountingRestart>();
    std::shared_ptr<DebugTest::FakeMenuView> view = std::make_shared<DebugTest::FakeMenuView>();
    std::shared_ptr<D::DebugSetTaskState> item = std::make_shared<D::DebugSetTaskState>(
        std::make_shared<Pebblefen::Data::GameData>(), std::make_shared<D::DebugMenuCatalog>(),
        std::make_shared<StoryStub>(), tasks, restart, [] { return D::DebugSetTaskState::MarkerMap{}; });
};

TEST_F(SetTaskStateTest, TheAreaListCountsCompletedTasks) {
    EXPECT_EQ(item->Name(), "Set Task State");
    item->Invoke();
    EXPECT_EQ(view->Labels(), (List{"Back", "Clear All Tasks", "A\n(0/2)", "B\n(1/3)"}));
    EXPECT_EQ(view->Status(), "Pick an area.");
    // The list is built from the record on each Invoke, so a change made behind the item's back
    // shows up. Two of two switches the label from a count to "(done)". Index 2 is area A, after
    // "Back" and the clear entry.
    tasks->record.CompletedTasksHash = {"Isle-A-01-a1", "Isle-A-01-a2"};
    item->Invoke();
    EXPECT_EQ(view->Labels()[2], "A\n(done)");
}

TEST_F(SetTaskStateTest, ATaskJumpRewritesSavesAndRestarts) {
    item->Invoke();
    view->Tap("B\n(1/3)");
    EXPECT_EQ(view->Labels(), (List{"Back", "b1\n(done)", "b2", "b3", "Complete whole area"}));
    // Tapping a task jumps to the point just before it: b1 and b2 are completed along with the
    // whole of A, while b3 stays open. The jump then forces one save, closes the menu once and
    // restarts once.
    view->Tap("b3");
    EXPECT_EQ(tasks->record.CompletedTasksHash, (Ids{"Isle-A-01-a1", "Isle-A-01-a2", "Isle-B-02-b1", "Isle-B-02-b2"}));
    EXPECT_EQ(tasks->forced, 1);
    EXPECT_EQ(view->closes, 1);
    EXPECT_EQ(restart->restarts, 1);
}

TEST_F(SetTaskStateTest, ClearingTakesTwoTapsAndReopeningDisarmsIt) {
    tasks->record.TaskCompletionCount = {{"Isle-B-02-b1", 4}};
    item->Invoke();
    view->Tap("Clear All Tasks");
    EXPECT_EQ(restart->restarts, 0);
    EXPECT_EQ(view->Labels()[1], "Clear All Tasks\n(tap to confirm)");
    item->Invoke();
    EXPECT_EQ(view->Labels()[1], "Clear All Tasks") << "opening the item again disarms the clear";
    // The first tap only arms the entry and changes its label, so the second tap has to look for
    // the new text. The count of 4 survives, as Clear promises.
    view->Tap("Clear All Tasks");
    view->Tap("Clear All Tasks\n(tap to confirm)");
    EXPECT_TRUE(tasks->record.CompletedTasksHash.empty());
    EXPECT_EQ(tasks->record.TaskCompletionCount.at("Isle-B-02-b1"), 4);
    EXPECT_EQ(restart->restarts, 1);
    EXPECT_EQ(tasks->forced, 1);
}

}  // namespace
