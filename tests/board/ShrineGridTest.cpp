// A healed shrine's board: the goal's tiles leave the board before they fly (the board is marked
// done in the same forced save), fly one after another as a tile's animated removal lasts, the
// integrity check finds no phantom meanwhile, the healed overlay's continue closes the board once;
// and the reset of unfinished shrine boards keeps the finished ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "BoardTestSupport.h"
#include "board/CompleteShrineGridCommand.h"
#include "board/IShrineGoal.h"
#include "board/IShrineHealedView.h"
#include "board/ResetIncompleteShrineGridsCommand.h"
#include "platform/async/Scheduler.h"
#include "platform/di/SignalBus.h"

namespace {

using namespace BoardTest;
using Pebblefen::Board::CompleteShrineGridCommand;
using Pebblefen::Board::IShrineGoal;
using Pebblefen::Board::IShrineHealedView;
using Pebblefen::Board::MergeArea;
using Pebblefen::Board::ResetIncompleteShrineGridsCommand;
using Pebblefen::Data::MergeGridConfig;
using Pebblefen::Data::MergeTileData;
using Pebblefen::Data::TaskRequirement;

constexpr const char* kShrine = "PuzzleShrine-Test";

TaskRequirement Needs(TileType type, int level, int quantity) {
    TaskRequirement r;
    r.Init(type, level, quantity);
    return r;
}

MergeTileData TileOf(TileType type, int level) {
    MergeTileData tile;
    tile.Type = type;
    tile.Level = level;
    return tile;
}

// The goal card as a test lays it out: the slots it shows.
class FakeGoal final : public IShrineGoal {
public:
    std::vector<Slot> ShownRequirements() const override { return slots; }
    std::vector<Slot> slots;
};

// The healed overlay: shown or not, and its continue pressed by the test.
class FakeHealedView final : public IShrineHealedView {
public:
    void Activate(std::function<void()> onContinue) override {
        ++activations;
        shown = true;
        continueAction = std::move(onContinue);
    }
    void Hide() override { shown = false; }
    void PressContinue() {
        auto action = std::exchange(continueAction, nullptr);
        if (action) action();
    }
    int activations = 0;
    bool shown = false;
    std::function<void()> continueAction;
};

class ShrineGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.installGame = [this](Di::Container& c) {
            c.Bind<IShrineGoal>().FromInstance(goal);
            c.Bind<IShrineHealedView>().FromInstance(healed);
        };
        w.Start();
        config.Identifier = kShrine;
        config.IsShrine = true;
        // The main board closes; the shrine's opens, empty.
        w.Area().Hide();
        w.Area().Show(config);
        ASSERT_TRUE(w.Area().IsOpen());
        ASSERT_EQ(w.Area().Identifier(), kShrine);
    }

    CompleteShrineGridCommand& Command() { return *w.game->Resolve<CompleteShrineGridCommand>(); }
    void Put(TileType type, int level, int count) {
        for (int i = 0; i < count; ++i) ASSERT_TRUE(w.Board().CreateTile(TileOf(type, level)));
    }
    int OnBoard(TileType type, int level) {
        std::vector<Pebblefen::Board::MergeGrid::TilePtr> tiles;
        w.Board().GetAllByType(tiles, type, level, nullptr);
        return static_cast<int>(tiles.size());
    }
    bool Completed(const Pebblefen::Data::MergeGridState& state) {
        return std::count(state.CompletedGrids.begin(), state.CompletedGrids.end(), kShrine) == 1;
    }
    // Runs the command; `done` goes true when its task ends.
    void Run(std::vector<TaskRequirement> requirements) {
        w.app.runtime.Scheduler().Start(
            [](CompleteShrineGridCommand& command, std::vector<TaskRequirement> r, bool& ended,
               int& continued) -> Async::Task<void> {
                co_await command.Invoke(kShrine, std::move(r), [&continued] { ++continued; });
                ended = true;
            }(Command(), std::move(requirements), done, completions),
            {}, "test");
    }

    BoardWorld w;
    MergeGridConfig config;
    std::shared_ptr<FakeGoal> goal = std::make_shared<FakeGoal>();
    std::shared_ptr<FakeHealedView> healed = std::make_shared<FakeHealedView>();
    bool done = false;
    int completions = 0;
};

TEST_F(ShrineGridTest, TheGoalsTilesLeaveTheBoardMarkedDoneThenFlyOneAfterAnother) {
    Put(TileType::Wood, 2, 3);
    Put(TileType::Wood, 3, 2);
    Put(TileType::Wood, 1, 1);  // not asked for: it stays
    goal->slots = {{Needs(TileType::Wood, 2, 3), {0, 8}}, {Needs(TileType::Wood, 3, 2), {1, 8}}};
    const std::size_t live = w.Board().LiveTileCount();
    bool running = false, hidden = false;
    auto subscription = w.game->Resolve<Di::SignalBus>()->Subscribe<CompleteShrineGridCommand::RunningSignal>(
        [&](const CompleteShrineGridCommand::RunningSignal& s) { running = s.IsRunning; });
    auto closing = w.game->Resolve<Di::SignalBus>()->Subscribe<MergeArea::HideSignal>([&] { hidden = true; });
    Run({});
    EXPECT_TRUE(running);

    // A quarter second in: every tile that will fly is off the board and the board is done, on
    // disk too, before the first flight ends.
    w.Seconds(0.3);
    EXPECT_EQ(OnBoard(TileType::Wood, 2), 0);
    EXPECT_EQ(OnBoard(TileType::Wood, 3), 0);
    EXPECT_EQ(OnBoard(TileType::Wood, 1), 1);
    EXPECT_TRUE(Completed(w.Record()));
    auto onDisk = w.ReadFromDisk<Pebblefen::Data::MergeGridState>();
    ASSERT_TRUE(onDisk);
    EXPECT_TRUE(Completed(*onDisk));
    EXPECT_EQ(onDisk->Grids.at(kShrine).MergeGrid.Entries().size(), 1u);

    // Each flight lasts as a tile's animated removal (0.5 s, the 0.5 s flight, 0.75 s), then a
    // quarter second: a tile returns every 2 s, the first 2 s after the start.
    w.Seconds(1.65);  // 1.95 s in
    EXPECT_EQ(w.Board().LiveTileCount(), live);
    w.Seconds(0.2);  // 2.15 s in
    EXPECT_EQ(w.Board().LiveTileCount(), live - 1);
    w.Seconds(2.0);  // 4.15 s in
    EXPECT_EQ(w.Board().LiveTileCount(), live - 2);
    EXPECT_FALSE(done);
    // Five flights of 2 s after the first quarter second, and a quarter second more (each wait
    // ends on a frame).
    w.Seconds(6.2);  // 10.35 s in
    EXPECT_FALSE(done);
    w.Seconds(0.8);
    EXPECT_TRUE(done);
    EXPECT_EQ(w.Board().LiveTileCount(), live - 5);
    EXPECT_EQ(healed->activations, 1);
    EXPECT_EQ(w.app.log.CountMessage("Merge grid panic"), 0);
    EXPECT_TRUE(w.Area().IsOpen());
    EXPECT_EQ(completions, 0);

    // Continue: the overlay goes, the board closes, the bars come back, the caller continues.
    healed->PressContinue();
    EXPECT_FALSE(healed->shown);
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(running);
    EXPECT_FALSE(w.Area().IsOpen());
    EXPECT_EQ(completions, 1);
    healed->PressContinue();
    EXPECT_EQ(completions, 1);
}

TEST_F(ShrineGridTest, AHiddenRequirementIsSkippedAndAShortOneEndsTheFlights) {
    Put(TileType::Wood, 2, 1);
    Put(TileType::Wood, 3, 2);
    // The goal card shows Wood 3 (the Wood 2 view is hidden), then asks for more Wood 4 than
    // there are, then Wood 3 again, which is not taken after the short one.
    goal->slots = {{Needs(TileType::Wood, 3, 1), {0, 8}},
                   {Needs(TileType::Wood, 4, 1), {0, 8}},
                   {Needs(TileType::Wood, 3, 1), {0, 8}}};
    const auto flights = Command().PlanFlights(goal->slots);
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_EQ(flights[0].Tile->Type(), TileType::Wood);
    EXPECT_EQ(flights[0].Tile->Level(), 3);
    EXPECT_EQ(w.app.log.CountMessage("Needed 1 but only found 0"), 1);

    Run({});
    w.Seconds(3);
    EXPECT_TRUE(done);
    EXPECT_EQ(OnBoard(TileType::Wood, 2), 1);
    EXPECT_EQ(OnBoard(TileType::Wood, 3), 1);
    // The shortfall still ends with the healed view; the board counts as done.
    EXPECT_EQ(healed->activations, 1);
    EXPECT_TRUE(Completed(w.Record()));
}

TEST_F(ShrineGridTest, WithoutAGoalCardTheTasksTileRequirementsFlyOverTheBoard) {
    Put(TileType::Wood, 2, 2);
    TaskRequirement coins;
    coins.requirementType = Pebblefen::Data::RequirementType::Currency;
    coins.currency = Pebblefen::Data::CurrencyType::Coins;
    coins.qtyNeeded = 10;
    // A command made without the goal card.
    CompleteShrineGridCommand bare(w.game->Resolve<Di::SignalBus>(), w.game->Resolve<Async::Scheduler>(),
                                   w.game->Resolve<Pebblefen::Board::MergeGrid>(),
                                   w.game->Resolve<CompleteShrineGridCommand::GridRecord>());
    const auto slots = bare.GoalSlots({Needs(TileType::Wood, 2, 2), coins});
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_GT(slots[0].WorldPosition.y, w.Board().CellCenter({-2, 5}).y);
    EXPECT_EQ(bare.PlanFlights(slots).size(), 2u);
    // A goal card that shows nothing (hidden) is no target either: the tiles still fly, over the
    // board, rather than staying on a board that is marked done.
    goal->slots.clear();
    const auto hidden = Command().GoalSlots({Needs(TileType::Wood, 2, 2), coins});
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_GT(hidden[0].WorldPosition.y, w.Board().CellCenter({-2, 5}).y);
}

TEST(ShrineReset, OnlyUnfinishedShrineBoardsGoEachWithItsSaveAndEvent) {
    BoardWorld w;
    w.Start();
    auto& state = w.Record();
    for (const char* id : {"ShrineA", "ShrineB", "ShrineDone"}) {
        Pebblefen::Data::MergeGridData grid;
        grid.IsShrinePuzzle = true;
        state.Grids[id] = grid;
    }
    state.CompletedGrids.push_back("ShrineDone");
    w.Flush();
    const std::size_t before = w.analytics->sent.size();
    w.game->Resolve<Di::SignalBus>()->Fire(ResetIncompleteShrineGridsCommand::Signal{});
    EXPECT_FALSE(w.Area().IsOpen());
    EXPECT_EQ(state.Grids.count("ShrineA"), 0u);
    EXPECT_EQ(state.Grids.count("ShrineB"), 0u);
    EXPECT_EQ(state.Grids.count("ShrineDone"), 1u);
    EXPECT_EQ(state.Grids.count(Pebblefen::Data::MergeGridState::InventoryKey), 1u);
    std::vector<std::string> names;
    for (std::size_t i = before; i < w.analytics->sent.size(); ++i)
        if (w.analytics->sent[i].name.rfind("ResetIncomplete", 0) == 0) names.push_back(w.analytics->sent[i].name);
    EXPECT_EQ(names, (std::vector<std::string>{"ResetIncompleteShrinesAttempted", "ResetIncompleteShrine",
                                               "ResetIncompleteShrine"}));
    auto onDisk = w.ReadFromDisk<Pebblefen::Data::MergeGridState>();
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->Grids.count("ShrineA") + onDisk->Grids.count("ShrineB"), 0u);
    EXPECT_EQ(onDisk->Grids.count("ShrineDone"), 1u);
}

}  // namespace
