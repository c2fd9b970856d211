// The task list's rows from the registry's cards: grouped into sets in the order they come (the
// orders' set first), sorted within a set by how much of each task is met, with counts, amounts,
// chapter progress and Go; the set view's go and its missing-go report.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/TaskRequirement.h"
#include "orders/cards/TaskCardInfo.h"
#include "support/LogCapture.h"
#include "tasks/world/TaskListItems.h"
#include "tasks/world/TaskListView.h"
#include "tasks/world/TaskSetView.h"

namespace {

using namespace Pebblefen;
using Card = Tasks::TaskListView::Card;
using Orders::TaskCardInfo;

// Builds task cards by hand, runs them through the list view's steps, Group and then Assemble, and
// checks the finished rows. Held stands in for everything Assemble asks of the game: texts,
// counts, reward amounts and chapter progress. It holds 2 of any wood and no stone, so the outcome
// of a requirement can be read off the test: Wood(1, 2) is met, Wood(1, 3) and Stone(1, 1) are
// not. The later tests hand rows to the set view to follow Go, and turn adventure entries into
// tiles.
Data::TaskRequirement Wood(int level, int qty) {
    Data::TaskRequirement r;
    r.Init(Data::TileType::Wood, level, qty);
    return r;
}

Data::TaskRequirement Stone(int level, int qty) {
    Data::TaskRequirement r;
    r.Init(Data::TileType::Stone, level, qty);
    return r;
}

Data::RewardData Reward(const std::string& value) {
    Data::RewardData reward;
    reward.Type = Data::RewardType::Currency;
    reward.Currency = Data::CurrencyType::Coins;
    reward.Value = value;
    reward.Name = "Coins";
    return reward;
}

Card Task(const std::string& name, const std::string& set, std::vector<Data::TaskRequirement> requirements,
          TaskCardInfo::TaskType type = TaskCardInfo::TaskType::Task) {
    auto card = std::make_shared<TaskCardInfo>();
    card->Type = type;
    card->NameId = name;
    card->SetNameId = set;
    // The portrait path is derived from the name, so the adventure test can expect
    // "Atlas/Portraits/Step" for the card "Step".
    card->PortraitSprite = "Atlas/Portraits/" + name;
    card->Requirements = std::make_shared<const std::vector<Data::TaskRequirement>>(std::move(requirements));
    // Rewards are a function the card is asked through, not a stored list. The three amounts cover
    // a plain number, a number behind an x, and a word.
    card->Rewards = [] { return std::vector<Data::RewardData>{Reward("25"), Reward("x3"), Reward("Chest")}; };
    return card;
}

// The player holds 2 of every wood and none of any stone.
Tasks::TaskListView::Sources Held() {
    Tasks::TaskListView::Sources s;
    // The brackets mark text that went through this lookup: "<A>" in a row shows that the name id
    // was looked up and not shown raw.
    s.Text = [](const std::string& key) { return "<" + key + ">"; };
    // The level plays no part, so Wood(1, 1) and Wood(2, 1) are both met by the same 2.
    s.Count = [](const Data::TaskRequirement& r) { return r.Type() == Data::TileType::Wood ? 2 : 0; };
    s.RewardAmount = [](const Data::RewardData& r) { return r.Value; };
    s.HasRewards = [](const std::string& set) { return set == "Patio"; };
    // The pair is tasks done and tasks in total. Only Patio has any; other sets get 0 of 0, which
    // the progress has to cope with.
    s.Progress = [](const std::string& set) { return set == "Patio" ? std::pair{1, 4} : std::pair{0, 0}; };
    return s;
}

TEST(TaskList, IslandTasksGroupByTheirSetInTheOrderTheyFirstCome) {
    // Patio comes back after Garden, so grouping has to find the earlier set again instead of
    // starting a third. The null card at the end must be skipped.
    const std::vector<Card> cards = {Task("A", "Patio", {Wood(1, 1)}), Task("B", "Garden", {Wood(1, 1)}),
                                     Task("C", "Patio", {Wood(1, 1)}), nullptr};
    const auto sets = Tasks::TaskListView::Group(cards, {});
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].first, "Patio");
    ASSERT_EQ(sets[0].second.size(), 2u);
    EXPECT_EQ(sets[0].second[1]->NameId, "C");
    EXPECT_EQ(sets[1].first, "Garden");
}

TEST(TaskList, WithinASetTheTaskClosestToDoneComesFirstAndTiesKeepTheirOrder) {
    // Met shares: None 0/1, Half 1/2, All 1/1, AlsoNone 0/2.
    const std::vector<Card> cards = {
        Task("None", "Patio", {Stone(1, 1)}), Task("Half", "Patio", {Wood(1, 2), Stone(1, 1)}),
        Task("All", "Patio", {Wood(2, 1)}), Task("AlsoNone", "Patio", {Stone(1, 1), Stone(2, 1)})};
    // Half comes to 1/2 because the 2 held meet Wood(1, 2) but no stone is held. None and AlsoNone
    // both come to 0 despite their different row counts, so only a sort that keeps ties in place
    // leaves None first.
    const auto items = Tasks::TaskListView::Assemble(Tasks::TaskListView::Group(cards, {}), Held(), {});
    ASSERT_EQ(items.size(), 1u);
    std::vector<std::string> order;
    for (const auto& task : items[0].TaskSetList) order.push_back(task.Name);
    EXPECT_EQ(order, (std::vector<std::string>{"<All>", "<Half>", "<None>", "<AlsoNone>"}));
    EXPECT_TRUE(items[0].TaskSetList[0].AllRequirementsMet);
    EXPECT_FALSE(items[0].TaskSetList[1].AllRequirementsMet);
}

TEST(TaskList, ARowCountsWhatThePlayerHasAndReadsRewardAmountsAsNumbers) {
    // Group is left out here: the set is written by hand as a name with its cards, the form
    // Assemble takes.
    const auto items = Tasks::TaskListView::Assemble({{"Patio", {Task("A", "Patio", {Wood(1, 3)})}}}, Held(), {});
    const auto& row = items.at(0).TaskSetList.at(0);
    EXPECT_EQ(row.Title, "<A>");
    ASSERT_EQ(row.RequirementsList.size(), 1u);
    EXPECT_EQ(row.RequirementsList[0].QuantityHave, 2);
    EXPECT_EQ(row.RequirementsList[0].QuantityNeeded, 3);
    // 2 held against 3 needed is not enough; the count in the row stays the 2 held.
    EXPECT_FALSE(row.RequirementsList[0].RequirementsMet);
    // The requirement was made with level 1, yet the row's display level is 0, so the two must not
    // be taken for the same number.
    EXPECT_EQ(row.RequirementsList[0].DisplayLevel, 0);
    ASSERT_EQ(row.RewardList.size(), 3u);
    EXPECT_EQ(row.RewardList[0].Value, 25);
    // The leading x of "x3" is passed over and the digits behind it are read.
    EXPECT_EQ(row.RewardList[1].Value, 3);
    EXPECT_EQ(row.RewardList[2].Value, 0) << "an amount that is no number shows 0";
    EXPECT_EQ(row.RewardList[0].Name, "Coins");
}

TEST(TaskList, AnAdventureStepCarriesItsPortraitAsARowThatNeverCountsAsMet) {
    const auto items =
        Tasks::TaskListView::Assemble({{"Patio",
                                        {Task("Step", "Patio", {Wood(1, 1)}, TaskCardInfo::TaskType::AdventureStep),
                                         Task("Plain", "Patio", {Wood(1, 1), Stone(1, 1)})}}},
                                      Held(), {});
    const auto& rows = items.at(0).TaskSetList;
    // Step has its wood met, and the portrait row brings it to 1 of 2. Plain has its wood but not
    // its stone, also 1 of 2, so the tie leaves Step first.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Name, "<Step>") << "1 of 2 rows met, as the plain task";
    EXPECT_TRUE(rows[0].AllRequirementsMet) << "the portrait row is added after the check";
    ASSERT_EQ(rows[0].RequirementsList.size(), 2u);
    // The portrait is added behind the real requirements, so theirs keep their indexes.
    const auto& portrait = rows[0].RequirementsList[1];
    EXPECT_EQ(portrait.Icon, "Atlas/Portraits/Step");
    // The row only carries a picture, so quantity and info are hidden.
    EXPECT_FALSE(portrait.ShowQty);
    EXPECT_FALSE(portrait.ShowInfo);
    EXPECT_FALSE(portrait.RequirementsMet);
}

TEST(TaskList, TheChapterProgressShowsForSetsWithRewardsAndTheOrdersSetAlways) {
    // Held answers false for this set's rewards, so the true expected below has to come from the
    // view's own rule for the orders' set.
    const auto items = Tasks::TaskListView::Assemble({{TaskCardInfo::OrdersSetName, {Task("Order", "", {Wood(1, 1)})}},
                                                      {"Patio", {Task("A", "Patio", {Wood(1, 1)})}},
                                                      {"Garden", {Task("B", "Garden", {Wood(1, 1)})}}},
                                                     Held(), {});
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(items[0].SetHasRewards);
    EXPECT_FLOAT_EQ(items[0].SetProgress, 0.f) << "no tasks counted: no division by zero";
    EXPECT_TRUE(items[1].SetHasRewards);
    // 1 of 4 done gives 0.25 for the bar, and the text below shows the same pair.
    EXPECT_FLOAT_EQ(items[1].SetProgress, 0.25f);
    EXPECT_EQ(items[1].SetProgressText, "1 / 4");
    EXPECT_EQ(items[1].Title, "<Patio>");
    EXPECT_FALSE(items[2].SetHasRewards);
}

TEST(TaskList, GoRunsTheCardsGoOnceForItsOwnCard) {
    std::vector<std::string> went;
    const auto items =
        Tasks::TaskListView::Assemble({{"Patio", {Task("A", "Patio", {Wood(1, 1)}), Task("B", "Patio", {})}}}, Held(),
                                      [&went](const Card& card) { went.push_back(card->NameId); });
    // The set view is filled directly with the assembled rows, so their go actions are the ones
    // Assemble attached.
    Tasks::TaskSetView set;
    set.TaskSetData = items.at(0).TaskSetList;
    // Index 1 is still B: a task without requirements does not sort ahead of A, whose only
    // requirement is met.
    set.GoClick(1);
    // Focus runs the same go as a click, here for row 0, which is why A follows B in the list.
    set.Focus(0);
    set.GoClick(7);  // past the rows: nothing
    EXPECT_EQ(went, (std::vector<std::string>{"B", "A"}));
}

TEST(TaskList, ARowWithoutAGoActionReportsItsName) {
    TestSupport::LogCapture log;
    Tasks::TaskSetView set;
    Tasks::TaskSetItem row;
    row.Name = "Fix the bench";
    // The row has a name but no go action, as it was not made by Assemble.
    set.TaskSetData = {row};
    set.GoClick(0);
    bool reported = false;
    // Looks for the line among all errors logged, so other errors alongside it would not fail the
    // test.
    for (const auto& line : log.Messages(Engine::LogLevel::Error))
        reported = reported || line == "No GO action set for Fix the bench";
    EXPECT_TRUE(reported);
}

// The adventures' row: completed as recorded, locked when neither completed nor running; a
// completed adventure that is somehow still marked running shows completed, not locked.
TEST(TaskList, AdventureTilesAreCompletedAsRecordedAndLockedUnlessRunning) {
    using Entry = Pebblefen::Tasks::IAdventureList::Entry;
    // An entry gives its icon, then completed, then running. The four entries are the four
    // combinations of the two flags.
    const std::vector<Entry> adventures = {
        {"Atlas/World/island_1", true, false},
        {"Atlas/World/island_2", false, true},
        {"Atlas/World/island_3", false, false},
        {"Atlas/World/island_4", true, true},
    };
    const auto tiles = Pebblefen::Tasks::TaskListView::AdventureTiles(adventures);
    ASSERT_EQ(tiles.size(), 4u);
    const bool completed[] = {true, false, false, true};
    // Only the third is locked, being neither completed nor running. The fourth has both flags
    // set, and either one alone would keep it unlocked.
    const bool locked[] = {false, false, true, false};
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        SCOPED_TRACE(adventures[i].Icon);
        EXPECT_EQ(tiles[i].Icon, adventures[i].Icon);
        EXPECT_EQ(tiles[i].IsCompleted, completed[i]);
        EXPECT_EQ(tiles[i].IsLocked, locked[i]);
    }
    // No adventures give an empty row of tiles, not a placeholder.
    EXPECT_TRUE(Pebblefen::Tasks::TaskListView::AdventureTiles({}).empty());
}

}  // namespace
