// The merge rule: every condition in the order it is tested, and what a merge does (one level
// up in the target's cell, boxed neighbours open, a bonus item or a bubble copy, the signals).
#include <gtest/gtest.h>

#include <functional>

#include "BoardTestSupport.h"
#include "board/BoardSignals.h"
#include "data/IBuffRegistry.h"
#include "data/records/ProducerState.h"

namespace {

using namespace BoardTest;
using Status = Pebblefen::Data::ProducerState::UnlockStatusType;

// The coordinates written in a row's items are placeholders, since the test puts the dragged item
// at (0, 0) and the target at (0, 1) itself. Type, level and state such as boxed or bubbled are
// what a row chooses.
struct ConditionCase {
    const char* name;
    Item dragged;  // at (0, 0)
    Item target;   // at (0, 1)
    int failed;    // the first condition that fails; 0: a merge
    std::function<void(BoardWorld&)> prepare = {};
    // Defaults to the target's cell, which is where an ordinary merge is dropped. Rows about the
    // place itself override it: {0, 0} is the dragged item's own cell, and {99, 99} stands for a
    // point off the board.
    Cell drop{0, 1};
};

class MergeConditions : public testing::TestWithParam<ConditionCase> {};

TEST_P(MergeConditions, AreTestedInTheirOrder) {
    BoardWorld w;
    Item dragged = GetParam().dragged, target = GetParam().target;
    dragged.x = 0, dragged.y = 0, target.x = 0, target.y = 1;
    w.BoardWith({dragged, target});
    w.Start();
    // Has to follow Start, because the rows that use it change live tiles: they set a producer's
    // unlock status or start a tween.
    if (GetParam().prepare) GetParam().prepare(w);
    // An x above 10 is a marker and is not passed to CellCenter. The drop then becomes the world
    // point (0, 0), for which the row expects condition 1 to fail. Other rows drop at the centre
    // of their cell.
    const Engine::Vec2 drop = GetParam().drop.x > 10 ? Engine::Vec2{0, 0} : w.Board().CellCenter(GetParam().drop);
    // Asks the rule directly instead of dragging, so nothing on the board moves and the number of
    // the first failing condition can be compared, not just whether a merge happened.
    EXPECT_EQ(w.SingleAt({0, 0})->FirstFailedMergeCondition(*w.TileAt({0, 1}), drop), GetParam().failed);
}

// Gives both producers the same status, so the outcome depends on that status and not on a
// difference between the two. Both cells must hold producers, as the state pointers are used
// unchecked.
void SetStatus(BoardWorld& w, Status status) {
    w.SingleAt({0, 0})->ProducerState()->UnlockStatus = status;
    w.SingleAt({0, 1})->ProducerState()->UnlockStatus = status;
}

INSTANTIATE_TEST_SUITE_P(
    Order, MergeConditions,
    testing::Values(
        ConditionCase{"EqualItemsMerge", {0, 0, "Wood", 2}, {0, 0, "Wood", 2}, 0},
        ConditionCase{"1OffTheBoard", {0, 0, "Wood", 2}, {0, 0, "Wood", 2}, 1, {}, {99, 99}},
        ConditionCase{"2AnotherLevel", {0, 0, "Wood", 2}, {0, 0, "Wood", 1}, 2},
        ConditionCase{"2AnotherKind", {0, 0, "Wood", 2}, {0, 0, "Stone", 2}, 2},
        ConditionCase{"2AProducerOntoAnItem", {0, 0, "ProducerWood", 0}, {0, 0, "Wood", 0}, 2},
        ConditionCase{"3TheTopOfTheChain", {0, 0, "Wood", 4}, {0, 0, "Wood", 4}, 3},
        ConditionCase{"4ItsOwnCell", {0, 0, "Wood", 2}, {0, 0, "Wood", 2}, 4, {}, {0, 0}},
        ConditionCase{"5UnlockedProducers",
                      {0, 0, "ProducerWood", 0},
                      {0, 0, "ProducerWood", 0},
                      5,
                      [](BoardWorld& w) { SetStatus(w, Status::Unlocked); }},
        ConditionCase{"LockedProducersMerge",
                      {0, 0, "ProducerWood", 0},
                      {0, 0, "ProducerWood", 0},
                      0,
                      [](BoardWorld& w) { SetStatus(w, Status::Locked); }},
        ConditionCase{"6ABoxedTarget", {0, 0, "Wood", 2}, Boxed({0, 0, "Wood", 2}), 6},
        ConditionCase{"7ABubbledItem", Bubbled({0, 0, "Wood", 2}), {0, 0, "Wood", 2}, 7},
        ConditionCase{"8ABubbledTarget", {0, 0, "Wood", 2}, Bubbled({0, 0, "Wood", 2}), 8},
        ConditionCase{"9ASlimedTarget", {0, 0, "Wood", 2}, Trapped({0, 0, "Wood", 2}, 2), 9},
        ConditionCase{"ATrapWithoutHitPointsMerges", {0, 0, "Wood", 2}, Trapped({0, 0, "Wood", 2}, 0), 0},
        ConditionCase{"10ATweeningTarget",
                      {0, 0, "Wood", 2},
                      {0, 0, "Wood", 2},
                      10,
                      [](BoardWorld& w) {
                          auto tile = w.TileAt({0, 1});
                          // The quarter-second tween is started and no frame runs before the
                          // question is asked, so the target is still moving. The items are equal
                          // and would merge at rest.
                          tile->TweenPosition(w.Board().CellCenter({0, 2}), w.Board().CellCenter({0, 1}), 0.25f, false);
                      }},
        ConditionCase{"11NotMergeable", {0, 0, "BoosterScissors", 0}, {0, 0, "BoosterScissors", 0}, 11}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(Merge, LiftsOneLevelInTheTargetsCellAndOpensOnlyTheBoxedNeighbours) {
    BoardWorld w;
    // The boxes sit at three distances from the merge cell (0, 1): (1, 1) is beside it, (-1, 2)
    // touches it at a corner, and (0, 3) is two cells up. The first two must open, so corners
    // count as neighbours.
    w.BoardWith({{0, 0, "Wood", 2},
                 {0, 1, "Wood", 2},
                 Boxed({1, 1, "Stone", 0}),
                 Boxed({-1, 2, "Stone", 1}),
                 Boxed({0, 3, "Stone", 0})});
    w.Start();
    std::vector<Pebblefen::Board::OnMergeSignal> merges;
    auto onMerge = w.global.Bus().Subscribe<Pebblefen::Board::OnMergeSignal>(
        [&](const Pebblefen::Board::OnMergeSignal& s) { merges.push_back(s); });
    std::vector<std::string> mergedUp;
    auto onMergedUp = w.global.Bus().Subscribe<Pebblefen::Board::TileMergedUpSignal>(
        [&](const Pebblefen::Board::TileMergedUpSignal& s) {
            mergedUp.push_back(ToString(s.Type) + " " + std::to_string(s.Level));
        });
    // Compared as a difference later, so the test does not depend on the count a new record starts
    // with.
    const int mergesBefore = w.Record().MergeCount;

    w.Drag({0, 0}, {0, 1});
    EXPECT_EQ(w.Describe({0, 1}), "Wood 3");
    EXPECT_EQ(w.Describe({0, 0}), "-");
    EXPECT_EQ(w.Describe({1, 1}), "Stone 0");
    EXPECT_EQ(w.Describe({-1, 2}), "Stone 1");
    EXPECT_EQ(w.Describe({0, 3}), "Stone 0 boxed");  // two cells away
    EXPECT_FALSE(w.Saved().Get({1, 1, 0}).IsBoxed);
    EXPECT_TRUE(w.Saved().Get({0, 3, 0}).IsBoxed);
    EXPECT_EQ(w.Saved().Get({0, 1, 0}).Level, 3);
    // The dragged item's old cell must have no entry left in the saved grid. An entry that stayed
    // behind would bring the item back at the next start, beside the merged one.
    EXPECT_FALSE(w.Saved().ContainsKey({0, 0, 0}));
    EXPECT_EQ(w.Record().MergeCount, mergesBefore + 1);
    EXPECT_EQ(w.Player().MaxTileTypeLevel.at(TileType::Wood), 3);
    ASSERT_EQ(merges.size(), 1u);
    EXPECT_EQ(merges[0].Type, TileType::Wood);
    EXPECT_EQ(merges[0].Level, 3);
    EXPECT_EQ(mergedUp, (std::vector<std::string>{"Wood 3"}));
    // The merged item stays selected.
    EXPECT_EQ(w.Board().SelectedTile(), w.TileAt({0, 1}));
}

// The condition table shows that a trap with 0 hit points lets the merge through. This adds that
// the trap flag is not carried over to the new item, which would otherwise be saved as trapped.
TEST(Merge, OntoAnEmptiedTrapLeavesAnUntrappedItem) {
    BoardWorld w;
    w.BoardWith({{0, 0, "Wood", 2}, Trapped({0, 1, "Wood", 2}, 0)});
    w.Start();
    w.Drag({0, 0}, {0, 1});
    EXPECT_EQ(w.Describe({0, 1}), "Wood 3");
    EXPECT_FALSE(w.Saved().Get({0, 1, 0}).IsTrapped);
}

TEST(Merge, WithACertainBonusEveryMergeAddsALevelZeroItemAndNoBubble) {
    BoardWorld w;
    w.BoardWith({{0, 0, "Wood", 1}, {0, 1, "Wood", 1}});
    // Both chances are certain here, so the missing bubble shows that the bonus is decided first
    // and shuts the bubble out, rather than the bubble having had bad luck.
    w.settings->bubbleChance = 1;
    w.Start();
    w.SingleAt({0, 0})->BonusTileSpawnChance.SetBase(1);
    w.Drag({0, 0}, {0, 1});
    EXPECT_EQ(w.Describe({0, 1}), "Wood 2");
    const auto contents = w.Contents();
    EXPECT_EQ(contents.size(), 2u);
    int bonus = 0, bubbles = 0;
    // The test does not fix the cell the bonus lands in, so it looks through the whole board. Each
    // comparison adds 0 or 1; the merged Wood 2 adds to neither count.
    for (const auto& [cell, text] : contents) {
        bonus += text == "Wood 0";
        bubbles += text.find("bubbled") != std::string::npos;
    }
    EXPECT_EQ(bonus, 1);
    EXPECT_EQ(bubbles, 0);
}

// The running buffs as a buffable value reads them: one list for every attribute asked.
class FixedBuffValues final : public Pebblefen::Data::IBuffRegistry {
public:
    // Clears the caller's list first, so a list used again does not keep buffs of an earlier
    // question. Then it copies the entries of the asked attribute and answers whether there were
    // any.
    bool IsActive(Pebblefen::Data::BuffAttribute attribute,
                  std::vector<Pebblefen::Data::ActiveBuffFloat>& activeBuffs) const override {
        activeBuffs.clear();
        for (const auto& buff : running)
            if (buff.Attribute == attribute) activeBuffs.push_back(buff);
        return !activeBuffs.empty();
    }
    // Hands out a reference to the counter itself, so a reader that keeps it sees later changes. A
    // test that edits the running list has to raise the counter as well.
    const std::uint64_t& ActivationChanges() const override { return changes; }
    std::vector<Pebblefen::Data::ActiveBuffFloat> running;
    std::uint64_t changes = 0;
};

TEST(Merge, ARunningMergeLuckBuffGivesTheBonusItemItsChance) {
    BoardWorld w;
    auto buffs = std::make_shared<FixedBuffValues>();
    Pebblefen::Data::ActiveBuffFloat luck;
    luck.Type = Pebblefen::Data::BuffType::Incremental;
    luck.Attribute = Pebblefen::Data::BuffAttribute::MergeLuck;
    luck.Value = 1;
    buffs->running = {luck};
    w.installGame = [buffs](Di::Container& c) { c.Bind<Pebblefen::Data::IBuffRegistry>().FromInstance(buffs); };
    w.BoardWith({{0, 0, "Wood", 1}, {0, 1, "Wood", 1}, {0, 3, "Wood", 1}, {0, 4, "Wood", 1}});
    w.Start();
    // With a base of 0 the bonus in this merge can only come from the buff, whose incremental
    // value of 1 lifts the chance from 0 to certain.
    ASSERT_FLOAT_EQ(w.SingleAt({0, 0})->BonusTileSpawnChance.Base(), 0);
    w.Drag({0, 0}, {0, 1});
    EXPECT_EQ(w.Describe({0, 1}), "Wood 2");
    EXPECT_EQ(w.Contents().size(), 4u);  // the merged item, the bonus item and the other two
    // Once the buff ended (its end announced) the chance is the base again: no bonus.
    buffs->running.clear();
    ++buffs->changes;
    // Four items lie on the board now. A plain merge turns two into one and leaves 3; with a bonus
    // the count would be 4 again, so the difference of one shows that the buff no longer counts.
    const std::size_t before = w.Contents().size();
    w.Drag({0, 3}, {0, 4});
    EXPECT_EQ(w.Contents().size(), before - 1);
}

TEST(Merge, WithoutBonusACertainBubbleCopiesTheNewItem) {
    BoardWorld w;
    w.BoardWith({{0, 0, "Wood", 1}, {0, 1, "Wood", 1}});
    // The bonus chance is left alone in this test, so the merge brings no bonus item and the
    // certain bubble gets its turn.
    w.settings->bubbleChance = 1;
    w.Start();
    w.Drag({0, 0}, {0, 1});
    // The copy goes to the free cell nearest the merged item.
    EXPECT_EQ(w.Describe({0, 1}), "Wood 2");
    // The copy has the new level 2, not the level 1 of the merged items. The dragged item's old
    // cell (0, 0) lies just as near to (0, 1), but the expected place is (0, 2), so a change in
    // the search order for free cells shows up here.
    EXPECT_EQ(w.Describe({0, 2}), "Wood 2 bubbled");
    EXPECT_TRUE(w.Saved().Get({0, 2, 0}).IsBubbled());
}

TEST(Merge, MagicNeverBringsABonusOrABubble) {
    BoardWorld w;
    w.BoardWith({{0, 0, "Magic", 1}, {0, 1, "Magic", 1}});
    w.settings->bubbleChance = 1;
    w.Start();
    // With both chances certain, an ordinary chain would gain an extra item from this merge. A
    // single tile at the end means that Magic is left out of both.
    w.SingleAt({0, 0})->BonusTileSpawnChance.SetBase(1);
    w.Drag({0, 0}, {0, 1});
    EXPECT_EQ(w.Describe({0, 1}), "Magic 2");
    EXPECT_EQ(w.Board().Tiles().size(), 1u);
}

// The bubble fails condition 8, so the drag ends as a move: the dragged item takes the cell and
// the bubble gives way to (0, 2). Both keep level 2, so nothing was merged.
TEST(Merge, ABubbledTargetIsPushedAsideNotMerged) {
    BoardWorld w;
    w.BoardWith({{0, 0, "Wood", 2}, Bubbled({0, 1, "Wood", 2})});
    w.Start();
    w.Drag({0, 0}, {0, 1});
    EXPECT_EQ(w.Describe({0, 1}), "Wood 2");
    EXPECT_EQ(w.Describe({0, 2}), "Wood 2 bubbled");
}

}  // namespace
