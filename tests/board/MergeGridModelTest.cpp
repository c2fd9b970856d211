// The board's model without a scene: where new tiles go, how the registry and the saved grid stay
// in step through recordings, moves, swaps and removals, what is saved when, and what the view
// hears, in order. Tiles are plain fakes that throw when asked for a scene object.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "FakeMergeTile.h"
#include "board/BoardShape.h"
#include "board/MergeGridModel.h"
#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "framework/core/ICrashReporter.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/LogLevel.h"
#include "support/LogCapture.h"

namespace {

using BoardTest::FakeMergeTile;
using Pebblefen::Board::BoardShape;
using Pebblefen::Board::Cell;
using Pebblefen::Board::KeyOf;
using Pebblefen::Board::MergeGridModel;
using Pebblefen::Data::MergeTileData;
using Pebblefen::Data::TileType;

// A record kept in memory: saves are counted, and a forced save is taken up at once (its
// listeners hear it, as the real record's do when it is written).
template <class T>
class MemorySaves final : public Pebblefen::Framework::Data::ISaveManager<T> {
public:
    using typename Pebblefen::Framework::Data::ISaveManager<T>::ListenerId;
    // Saves asked for without a delay leave no trace here. Tests can see delayed and forced saves.
    void RequestSave() override {}
    void RequestSave(int seconds) override { delayed.push_back(seconds); }
    // Ids are counted up before use, so the first is 1 and 0 is never handed out.
    ListenerId AddOnDataChanged(std::function<void(T&)> callback) override {
        listeners[++lastId] = std::move(callback);
        return lastId;
    }
    void RemoveOnDataChanged(ListenerId id) override { listeners.erase(id); }
    T& Data() override { return record; }
    int SaveSlot() const override { return 0; }
    // Counts the save, then calls the listeners in the order they were added, since the map is
    // sorted by rising id. A listener may change the record, which is how the model writes
    // producer states into it, but must not remove itself during the call, because the loop is
    // walking the map.
    void ForceSave() override {
        ++forced;
        for (auto& [id, listener] : listeners) listener(record);
    }

    T record;
    int forced = 0;
    // The delay in seconds of each request, oldest first, so one list shows both how many saves
    // were asked for and how soon.
    std::vector<int> delayed;
    std::map<ListenerId, std::function<void(T&)>> listeners;
    ListenerId lastId = 0;
};

class CrashLines final : public Pebblefen::Framework::Core::ICrashReporter {
public:
    void RecordException(std::string_view, std::string_view, std::string_view) override {}
    // Copies the text, since a string_view does not keep its characters alive after the call.
    void Log(std::string_view line) override { lines.emplace_back(line); }
    void SetUserId(std::string_view) override {}
    std::vector<std::string> lines;
};

std::string Text(const Pebblefen::Board::IMergeTile& tile) {
    return ToString(tile.Type()) + " " + std::to_string(tile.Level());
}

// What the board's view hears, one line per call.
class RecordingView final : public MergeGridModel::IView {
public:
    // The cell is part of this line because registering is the step that ties a tile to a place.
    // The other lines name just the tile, or just the state of the grid.
    void TileRegistered(Cell cell, Pebblefen::Board::IMergeTile& tile) override {
        heard.push_back("registered " + Text(tile) + " at " + Pebblefen::Board::CellText(cell));
    }
    void GridChanged(bool isFull) override { heard.push_back(isFull ? "changed, full" : "changed"); }
    void TileRecorded(const MergeGridModel::TilePtr& tile) override { heard.push_back("recorded " + Text(*tile)); }
    void TileRemoved(const MergeGridModel::TilePtr& tile, bool announce) override {
        heard.push_back("removed " + Text(*tile) + (announce ? ", announced" : ""));
    }
    void TileMoved(const MergeGridModel::TilePtr& tile) override { heard.push_back("moved " + Text(*tile)); }
    void MaxLevelRaised(TileType type, int level) override {
        heard.push_back("highest " + ToString(type) + " " + std::to_string(level));
    }
    // The model takes a tile's tag from its view, so a test sets this field to decide what gets
    // saved as the tag.
    std::string TagOf(Pebblefen::Board::IMergeTile&) override { return tag; }

    std::vector<std::string> heard;
    std::string tag = "Untagged";
};

// Seven columns (x from -5 to 1) by nine rows (y from -3 to 5), 63 cells in all, with (-2, 1) in
// the middle. Searches for a tile that belongs nowhere on the board begin at that middle.
const BoardShape kMainBoard = BoardShape::Rectangle({-5, -3}, {1, 5}, {-2, 1});

class Model : public testing::Test {
protected:
    // Runs after the members are built, so the view can be attached although it is declared after
    // the model. No grid is shown yet; a test does that itself, which lets it fill the saved
    // record first.
    Model() {
        model.SetShape(kMainBoard);
        model.Attach(&view);
        model.SyncProducerStatesOnSave(true);
    }

    // Shows the main grid, loaded from what the saved grid holds (no seeding), the view making a
    // fake tile of each record on the free cell nearest the record's cell.
    void ShowMainGrid() {
        // The showing itself registers tiles and asks for saves. The lists and counters are
        // emptied after it, so a test sees just what its own steps cause. Log lines and crash
        // lines are kept.
        ShowMainGridCountingSaves();
        view.heard.clear();
        grids->delayed.clear();
        players->delayed.clear();
        grids->forced = 0;
    }
    // The same, keeping the count of the records' saves the showing made.
    void ShowMainGridCountingSaves() {
        auto& grid = grids->record.Grids[Pebblefen::Data::MergeGridState::InventoryKey];
        // With seeding off, the grid is loaded from its saved records. A test that wants tiles on
        // the board adds them to the record before calling this.
        grid.ShouldSeedGrid = false;
        Pebblefen::Data::MergeGridConfig config;
        config.Identifier = Pebblefen::Data::MergeGridState::InventoryKey;
        // Reset before Configure rather than after it, so that forced counts the saves of the
        // showing and nothing earlier.
        grids->forced = 0;
        model.Configure(config, false, Place());
    }
    // Stands in for the view that makes tiles while a grid is shown. A record's own cell counts as
    // free at that moment, because the registry does not hold it yet, so a record at (0, 0) lands
    // on (0, 0). A record off the board is searched for from the middle instead.
    MergeGridModel::PlaceRecord Place() {
        return [this](const MergeTileData& record, Cell cell, bool recordState) {
            auto free = model.NearestFreeCell(cell);
            // A failed ASSERT leaves the lambda, not the test. It protects the dereference below
            // when no cell is free.
            ASSERT_TRUE(free.has_value());
            model.PlaceTile(*free, FakeMergeTile::Of(record), recordState);
        };
    }
    // A tile on the cell, registered and saved.
    std::shared_ptr<FakeMergeTile> Put(Cell cell, TileType type = TileType::Wood, int level = 1) {
        // Uses the exact cell and does not search for a free one. If the registry already has a
        // tile there, that tile keeps its entry, so a test must remove it first.
        auto tile = FakeMergeTile::Make(type, level);
        model.TrackTile(cell, tile, true);
        return tile;
    }
    void Fill(TileType type = TileType::Stone) {
        // Goes through the cells in reading order, so the last tile lands in the bottom right
        // corner, (1, -3).
        for (Cell cell : kMainBoard.Cells()) Put(cell, type, 0);
    }
    // Needs a grid to be shown first, since it dereferences the model's current saved grid.
    Pebblefen::Data::MergeGridData& Saved() { return *model.SavedGrid(); }
    // "Wood 1" for the saved record at the cell, "-" for none.
    std::string SavedAt(Cell cell) {
        // Find answers null for a cell without a record, so this helper can be asked about an
        // empty cell.
        const auto* record = Saved().MergeGrid.Find(KeyOf(cell));
        return record ? ToString(record->Type) + " " + std::to_string(record->Level) : "-";
    }
    // The same for the registry.
    std::string TileAt(Cell cell) {
        auto tile = model.GetTile(cell);
        return tile ? Text(*tile) : "-";
    }
    // Empties the log as well, unlike ShowMainGrid, so messages caused by a test's setup do not
    // mix with those it checks. Crash lines stay.
    void Clear() {
        view.heard.clear();
        grids->delayed.clear();
        players->delayed.clear();
        grids->forced = 0;
        log.Clear();
    }

    TestSupport::LogCapture log;
    std::shared_ptr<MemorySaves<Pebblefen::Data::MergeGridState>> grids =
        std::make_shared<MemorySaves<Pebblefen::Data::MergeGridState>>();
    std::shared_ptr<MemorySaves<Pebblefen::Data::PlayerState>> players =
        std::make_shared<MemorySaves<Pebblefen::Data::PlayerState>>();
    std::shared_ptr<CrashLines> crash = std::make_shared<CrashLines>();
    // Has to be declared after the two records and the crash reporter, because members are built
    // in order of declaration and this initializer reads all three.
    MergeGridModel model{grids, players, nullptr, nullptr,
                         Di::Optional<Pebblefen::Framework::Core::ICrashReporter>(crash)};
    RecordingView view;
};

// ---- Placement -----------------------------------------------------------------------------

struct PlacementCase {
    const char* name;
    BoardShape shape;
    std::vector<Cell> occupied;        // in the registry and the saved grid
    std::vector<Cell> savedOnly;       // the saved grid alone holds them
    std::vector<Cell> registeredOnly;  // the registry alone holds them
    Cell start;
    bool onlyAdjacent;
    std::optional<Cell> expected;
};

// The cell and its neighbours. Occupying a whole ring forces a search to take a second step.
std::vector<Cell> Ring(Cell c) {
    std::vector<Cell> out{c};
    for (const auto& o : Pebblefen::Board::NeighbourOffsets) out.push_back(c + o);
    return out;
}

// Two columns of three cells with a column off the board between them.
const BoardShape kSplitBoard({{0, 0}, {0, 1}, {0, 2}, {2, 0}, {2, 1}, {2, 2}}, {0, 1});

class ModelPlacement : public Model, public testing::WithParamInterface<PlacementCase> {};

TEST_P(ModelPlacement, FindsTheNearestFreeCell) {
    const PlacementCase& c = GetParam();
    // The shape is set before the grid is shown, so the loading already works on the cells of the
    // case.
    model.SetShape(c.shape);
    ShowMainGrid();
    // Three ways to hold a cell: Put fills the registry and the saved grid, Add writes the saved
    // grid alone, and TrackTile with false fills the registry alone.
    for (Cell cell : c.occupied) Put(cell);
    for (Cell cell : c.savedOnly) Saved().Add(KeyOf(cell), MergeTileData{});
    for (Cell cell : c.registeredOnly) model.TrackTile(cell, FakeMergeTile::Make(TileType::Wood, 0), false);
    const auto found = model.GetEmptyGridLocation(c.start, c.onlyAdjacent);
    // Checks that both or neither have a cell before either is dereferenced.
    ASSERT_EQ(found.has_value(), c.expected.has_value());
    if (found) {
        EXPECT_EQ(*found, *c.expected);
    }
}

// Neighbours are tried from up, turning left: up, up-left, left, down-left, down, down-right,
// right, up-right. Around the middle (-2, 1) with its ring full, the search goes on from (-2, 2),
// the first neighbour, and takes the cell above it, (-2, 3). From (2, 0), just off the right edge,
// up is off the board and up-left gives (1, 1). From (9, 9) no neighbour is on the board, so the
// search ends.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModelPlacement,
    testing::Values(
        PlacementCase{"AFreeStartIsTheAnswer", kMainBoard, {}, {}, {}, {0, 0}, false, Cell{0, 0}},
        PlacementCase{"UpComesBeforeRight", kMainBoard, {{0, 0}}, {}, {}, {0, 0}, false, Cell{0, 1}},
        PlacementCase{"TheLastNeighbourIsUpRight",
                      kMainBoard,
                      {{0, 0}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}},
                      {},
                      {},
                      {0, 0},
                      false,
                      Cell{1, 1}},
        PlacementCase{"TwoStepsAwayInExpansionOrder", kMainBoard, Ring({-2, 1}), {}, {}, {-2, 1}, false, Cell{-2, 3}},
        PlacementCase{"OnlyAdjacentLooksNoFurther", kMainBoard, Ring({-2, 1}), {}, {}, {-2, 1}, true, std::nullopt},
        // Occupied means both: a cell the registry alone or the saved grid alone holds is free.
        PlacementCase{"ACellOnlySavedIsFree", kMainBoard, {{0, 0}}, {{0, 1}}, {}, {0, 0}, false, Cell{0, 1}},
        PlacementCase{"ACellOnlyRegisteredIsFree", kMainBoard, {{0, 0}}, {}, {{0, 1}}, {0, 0}, false, Cell{0, 1}},
        PlacementCase{"AStartOffTheBoardIsExpanded", kMainBoard, {}, {}, {}, {2, 0}, false, Cell{1, 1}},
        PlacementCase{"AStartFarOffTheBoardFindsNothing", kMainBoard, {}, {}, {}, {9, 9}, false, std::nullopt},
        // The search walks the board's own cells only: a gap in the board stops it.
        PlacementCase{
            "AGapInTheBoardIsNotCrossed", kSplitBoard, {{0, 0}, {0, 1}, {0, 2}}, {}, {}, {0, 1}, false, std::nullopt},
        // A start in the gap is expanded like any cell: its down-right neighbour comes first.
        PlacementCase{
            "AStartInTheGapReachesBothSides", kSplitBoard, {{0, 0}, {0, 1}, {0, 2}}, {}, {}, {1, 1}, false, Cell{2, 0}},
        PlacementCase{"NoCellAtAll", BoardShape{}, {}, {}, {}, {0, 0}, false, std::nullopt}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(Model, ANewTileOffTheBoardSearchesFromTheMiddle) {
    ShowMainGrid();
    Put({-2, 1});
    // (40, 40) is off the board, so the search begins at the middle, which is taken, and goes up
    // to (-2, 2). GetEmptyGridLocation has no such fallback: it finds nothing from (9, 9). The
    // next check shows that a free cell on the board is answered as it is, even in a corner.
    EXPECT_EQ(model.NearestFreeCell({40, 40}), (Cell{-2, 2}));
    EXPECT_EQ(model.NearestFreeCell({1, 5}), (Cell{1, 5}));
}

TEST_F(Model, TheBoardIsFullExactlyWhenNoCellIsFreeFromTheMiddle) {
    ShowMainGrid();
    Fill();
    EXPECT_TRUE(model.IsFull());
    EXPECT_EQ(view.heard.back(), "recorded Stone 0");
    // The view hears that the board is full before it hears of the recording that filled it.
    EXPECT_EQ(view.heard[view.heard.size() - 2], "changed, full");
    // Frees a corner, three columns and four rows from the middle, so the search has to spread
    // over occupied cells to find it.
    model.RemoveTile({1, -3}, true);
    EXPECT_FALSE(model.IsFull());
}

// ---- Recording -----------------------------------------------------------------------------

TEST_F(Model, RecordingRegistersTheTileAndRewritesItsSavedRecord) {
    ShowMainGrid();
    // Set on the view and not on the tile, so finding "Quest" in the record shows where the tag
    // came from.
    view.tag = "Quest";
    auto tile = FakeMergeTile::Make(TileType::Wood, 2);
    tile->isTrapped = true;
    tile->hitpoints = 3;
    tile->maxHitpoints = 4;
    tile->buffId = "buff";
    tile->avatarId = 7;
    model.TrackTile({0, 0}, tile, true);

    EXPECT_EQ(tile->GridPosition(), (Cell{0, 0}));
    EXPECT_EQ(model.GetTile({0, 0}), tile);
    MergeTileData expected;
    expected.Type = TileType::Wood;
    expected.Level = 2;
    expected.Tag = "Quest";
    expected.IsTrapped = true;
    expected.Hitpoints = 3;
    expected.MaxHitpoints = 4;
    expected.ActivatedBuffId = "buff";
    expected.SocialAvatarId = 7;
    // The whole record is compared, so a field that should have stayed at its default would be
    // noticed too.
    EXPECT_EQ(Saved().Get(KeyOf({0, 0})), expected);
    // One recording asks for one save of each record after a second. An ordinary tile does not
    // force a write.
    EXPECT_EQ(grids->delayed, (std::vector<int>{1}));
    EXPECT_EQ(players->delayed, (std::vector<int>{1}));
    EXPECT_EQ(grids->forced, 0);
    EXPECT_EQ(view.heard, (std::vector<std::string>{"registered Wood 2 at (0, 0)", "changed", "recorded Wood 2"}));

    // Changed in place and recorded again: the record follows, the registry entry stays.
    view.heard.clear();
    // The registry holds this very tile, so it sees the new level at once. The saved record is a
    // copy and follows when the tile is recorded again. No second "registered" line appears,
    // because the cell's entry did not change.
    tile->level = 3;
    model.TrackTile({0, 0}, tile, true);
    EXPECT_EQ(SavedAt({0, 0}), "Wood 3");
    EXPECT_EQ(view.heard, (std::vector<std::string>{"changed", "recorded Wood 3"}));
}

TEST_F(Model, RecordingWithoutStateLeavesTheSavedGridAndSavesAlone) {
    ShowMainGrid();
    // With the last argument false, the tile enters the registry but gets no saved record and
    // causes no save request.
    model.TrackTile({0, 0}, FakeMergeTile::Make(TileType::Wood, 2), false);
    EXPECT_EQ(TileAt({0, 0}), "Wood 2");
    EXPECT_EQ(SavedAt({0, 0}), "-");
    EXPECT_FALSE(model.HasTile({0, 0}));  // not occupied until the saved grid holds it too
    EXPECT_TRUE(grids->delayed.empty());
    EXPECT_TRUE(players->delayed.empty());
}

TEST_F(Model, ACellsEntryStaysWithItsTileWhenAnotherIsRecordedThere) {
    ShowMainGrid();
    auto first = Put({0, 0}, TileType::Wood, 1);
    auto second = FakeMergeTile::Make(TileType::Stone, 2);
    // A position unlike the target cell, so the test can tell whether recording moved the tile. It
    // does not: the second tile gets no registry entry and keeps (3, 3), while the cell's saved
    // record is rewritten from it as "Stone 2".
    second->cell = {3, 3};
    model.TrackTile({0, 0}, second, true);
    EXPECT_EQ(model.GetTile({0, 0}), first);
    EXPECT_EQ(second->GridPosition(), (Cell{3, 3}));
    EXPECT_EQ(SavedAt({0, 0}), "Stone 2");
}

TEST_F(Model, ANewProducerOrQuestItemForcesTheBoardRecord) {
    ShowMainGrid();
    // An ordinary tile goes first, to show that PlaceTile does not force a save for each new tile.
    // The count then rises by one for the producer and by one for the quest item.
    model.PlaceTile({0, 0}, FakeMergeTile::Make(TileType::Wood, 1), true);
    EXPECT_EQ(grids->forced, 0);
    auto producer = FakeMergeTile::Make(TileType::ProducerCacao, 0);
    producer->producer.emplace();
    model.PlaceTile({0, 1}, producer, true);
    EXPECT_EQ(grids->forced, 1);
    model.PlaceTile({0, 2}, FakeMergeTile::Make(TileType::QuestItems, 0), true);
    EXPECT_EQ(grids->forced, 2);
}

TEST_F(Model, ShowingASavedBoardWithProducersWritesItOnceNotOncePerProducer) {
    // The records go in before anything is shown, so they count as already saved. Three producers
    // and a quest item would each force a write if they were newly placed; the showing has to make
    // do with one in total.
    auto& grid = grids->record.Grids[Pebblefen::Data::MergeGridState::InventoryKey];
    for (int x : {-5, -4, -3}) {
        MergeTileData producer;
        producer.Type = TileType::ProducerCoffee;
        producer.ProducerState = Pebblefen::Data::ProducerState{};
        grid.Add({x, 5, 0}, producer);
    }
    grid.Add({0, 0, 0}, MergeTileData{.Type = TileType::QuestItems});
    // The counting variant is needed here, since ShowMainGrid would set the forced count back to
    // zero.
    ShowMainGridCountingSaves();
    EXPECT_EQ(grids->forced, 1) << "the record already holds what it shows";
    EXPECT_EQ(TileAt({-4, 5}), "ProducerCoffee 0");
}

TEST_F(Model, EverySaveTakesTheProducersStatesAlong) {
    ShowMainGrid();
    auto producer = FakeMergeTile::Make(TileType::ProducerCacao, 0);
    producer->producer.emplace();
    producer->producer->Supply = 5;
    Put({0, 0}, TileType::Wood, 1);
    model.TrackTile({0, 1}, producer, true);
    // Changes the tile's live state without recording it, so the saved copy still says 5. The
    // forced save calls the model's listener, which copies the 2 across before the check.
    producer->producer->Supply = 2;  // the runtime spends in place
    grids->ForceSave();
    ASSERT_TRUE(Saved().Get(KeyOf({0, 1})).ProducerState.has_value());
    EXPECT_EQ(Saved().Get(KeyOf({0, 1})).ProducerState->Supply, 2);
    EXPECT_FALSE(Saved().Get(KeyOf({0, 0})).ProducerState.has_value());

    // With syncing off, the same steps leave the saved supply at 2 although the tile now has 1.
    model.SyncProducerStatesOnSave(false);
    producer->producer->Supply = 1;
    grids->ForceSave();
    EXPECT_EQ(Saved().Get(KeyOf({0, 1})).ProducerState->Supply, 2);
}

TEST_F(Model, AKindsHighestLevelCountsOnlyFreeTiles) {
    ShowMainGrid();
    // The boxed tile comes first and has the higher level. If it counted, the highest level would
    // be 4 and the free tile's 2 could not replace it.
    auto boxed = FakeMergeTile::Make(TileType::Wood, 4);
    boxed->isBoxed = true;
    model.UpdateTileMaxLevel(*boxed);
    auto wood = FakeMergeTile::Make(TileType::Wood, 2);
    model.UpdateTileMaxLevel(*wood);
    // A lower level neither reduces the stored highest nor tells the view, so just one line is
    // heard.
    wood->level = 1;
    model.UpdateTileMaxLevel(*wood);
    EXPECT_EQ(players->record.MaxTileTypeLevel.at(TileType::Wood), 2);
    EXPECT_EQ(view.heard, (std::vector<std::string>{"highest Wood 2"}));
    EXPECT_TRUE(players->delayed.empty()) << "saved by the recording that follows";
}

// ---- Moves ---------------------------------------------------------------------------------

TEST_F(Model, AMoveToAFreeCellTakesTheSavedRecordAlong) {
    ShowMainGrid();
    auto tile = Put({0, 0}, TileType::Wood, 2);
    Clear();
    // The view hears one "changed" and no "removed", so a move is not shown to it as a removal
    // followed by a new tile.
    const auto result = model.UpdateTile({0, 0}, {0, 1}, tile, true);
    EXPECT_TRUE(result.Moved);
    EXPECT_EQ(TileAt({0, 0}), "-");
    EXPECT_EQ(SavedAt({0, 0}), "-");
    EXPECT_EQ(TileAt({0, 1}), "Wood 2");
    EXPECT_EQ(SavedAt({0, 1}), "Wood 2");
    EXPECT_EQ(tile->GridPosition(), (Cell{0, 1}));
    EXPECT_EQ(view.heard,
              (std::vector<std::string>{"registered Wood 2 at (0, 1)", "changed", "recorded Wood 2", "moved Wood 2"}));
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Warning).empty());
}

TEST_F(Model, AMoveOntoACellTheSaveStillHoldsIsRefusedAndAnswersThatTile) {
    ShowMainGrid();
    auto tile = Put({0, 0}, TileType::Wood, 2);
    MergeTileData lost;
    lost.Type = TileType::Stone;
    lost.Level = 3;
    // Written to the saved grid behind the registry's back: the cell looks empty on the board
    // while the save still holds Stone 3. The move is refused before anything changes, since
    // carrying it out would overwrite that record. The caller gets the record back in Clobbered.
    Saved().Add(KeyOf({0, 1}), lost);
    Clear();
    const auto result = model.UpdateTile({0, 0}, {0, 1}, tile, true);
    EXPECT_FALSE(result.Moved);
    ASSERT_TRUE(result.Clobbered.has_value());
    EXPECT_EQ(*result.Clobbered, lost);
    EXPECT_EQ(TileAt({0, 0}), "Wood 2");
    EXPECT_EQ(SavedAt({0, 0}), "Wood 2");
    EXPECT_TRUE(view.heard.empty());
    EXPECT_EQ(crash->lines, (std::vector<std::string>{"Detected tile clobber"}));
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error), (std::vector<std::string>{"Detected tile clobber Stone 3"}));
}

TEST_F(Model, AMoveRepairsARegistryTheSaveDidNotKnow) {
    ShowMainGrid();
    auto tile = FakeMergeTile::Make(TileType::Wood, 2);
    model.TrackTile({0, 0}, tile, false);   // registered, never saved
    // The same tile now has two registry entries, and just the second has a saved record. The move
    // from (0, 0) finds no record to take along and warns, then clears the entry at (-3, -3) from
    // both sides. One entry is left in each, at (0, 1).
    model.TrackTile({-3, -3}, tile, true);  // and registered a second time elsewhere
    Clear();
    EXPECT_TRUE(model.UpdateTile({0, 0}, {0, 1}, tile, true).Moved);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning),
              (std::vector<std::string>{"Merge grid had no saved tile at (0, 0) to move; the tile was tracked "
                                        "somewhere the save did not know about",
                                        "Clearing stale merge grid entry for tile dragged from (0, 0), still tracked "
                                        "at (-3, -3)"}));
    EXPECT_EQ(TileAt({-3, -3}), "-");
    EXPECT_EQ(SavedAt({-3, -3}), "-");
    EXPECT_EQ(model.Tiles().size(), 1u);
    EXPECT_EQ(Saved().MergeGrid.Entries().size(), 1u);
    EXPECT_EQ(SavedAt({0, 1}), "Wood 2");
}

TEST_F(Model, AMoveOntoItsOwnCellSaysSoAndGoesOn) {
    ShowMainGrid();
    auto tile = Put({0, 0});
    Clear();
    // Source and target are the same, so the record found at the target is the tile's own and must
    // not be taken for a clobber. The error is logged, but the move counts as done and the record
    // survives.
    EXPECT_TRUE(model.UpdateTile({0, 0}, {0, 0}, tile, false).Moved);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error), (std::vector<std::string>{"Updating tile to the same position"}));
    EXPECT_EQ(SavedAt({0, 0}), "Wood 1");
}

// ---- Swaps ---------------------------------------------------------------------------------

TEST_F(Model, OnAFullBoardASwapTradesTheTwoCells) {
    ShowMainGrid();
    Fill();
    // Both cells are emptied before the new tiles are put there, because a registered tile keeps
    // its cell when another is recorded on it.
    model.RemoveTile({0, 0}, false);
    model.RemoveTile({0, 1}, false);
    auto wood = Put({0, 0}, TileType::Wood, 1);
    auto clay = Put({0, 1}, TileType::Clay, 2);
    ASSERT_TRUE(model.IsFull());
    Clear();

    // Clay is taken off first, then Wood moves to (0, 1). That leaves (0, 0) as the one free cell
    // of the board, so Clay goes there.
    const auto swapped = model.SwapTiles({0, 0}, {0, 1}, wood, clay);
    EXPECT_EQ(swapped.Occupant, clay);
    EXPECT_EQ(swapped.Destination, (Cell{0, 0}));
    EXPECT_EQ(TileAt({0, 1}), "Wood 1");
    EXPECT_EQ(SavedAt({0, 1}), "Wood 1");
    EXPECT_EQ(TileAt({0, 0}), "Clay 2");
    EXPECT_EQ(SavedAt({0, 0}), "Clay 2");
    EXPECT_EQ(clay->GridPosition(), (Cell{0, 0}));
    EXPECT_TRUE(model.IsFull());
    EXPECT_EQ(model.Tiles().size(), 63u);
    EXPECT_EQ(Saved().MergeGrid.Entries().size(), 63u);
    // The occupant leaves unannounced; the full state is told after each step.
    EXPECT_EQ(view.heard, (std::vector<std::string>{
                              "changed", "removed Clay 2", "registered Wood 1 at (0, 1)", "changed", "recorded Wood 1",
                              "moved Wood 1", "registered Clay 2 at (0, 0)", "changed, full", "recorded Clay 2"}));
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Warning).empty());
}

TEST_F(Model, WithRoomTheOccupantGoesToTheFreeCellNearestTheTarget) {
    ShowMainGrid();
    auto wood = Put({0, 0}, TileType::Wood, 1);
    auto clay = Put({-2, 1}, TileType::Clay, 2);
    const auto swapped = model.SwapTiles({0, 0}, {-2, 1}, wood, clay);
    // The occupant does not simply take the cell that Wood left. The search starts at the target
    // (-2, 1), now held by Wood, and goes up to (-2, 2), so (0, 0) stays empty.
    EXPECT_EQ(swapped.Destination, (Cell{-2, 2}));
    EXPECT_EQ(TileAt({-2, 1}), "Wood 1");
    EXPECT_EQ(SavedAt({-2, 2}), "Clay 2");
    EXPECT_EQ(TileAt({0, 0}), "-");
    EXPECT_EQ(SavedAt({0, 0}), "-");
}

// ---- Removals ------------------------------------------------------------------------------

TEST_F(Model, ARemovalTakesTheTileOutOfBothAndRequestsTheBoardRecord) {
    ShowMainGrid();
    auto tile = Put({0, 0}, TileType::Wood, 2);
    Clear();
    EXPECT_EQ(model.RemoveTile({0, 0}, true), tile);
    EXPECT_EQ(TileAt({0, 0}), "-");
    EXPECT_EQ(SavedAt({0, 0}), "-");
    // A removal asks for the board's record alone. The player's record is requested when a tile is
    // recorded, not when one leaves.
    EXPECT_EQ(grids->delayed, (std::vector<int>{1}));
    EXPECT_TRUE(players->delayed.empty());
    EXPECT_EQ(view.heard, (std::vector<std::string>{"changed", "removed Wood 2, announced"}));

    Clear();
    // Removing from an empty cell answers null and logs an error, without telling the view or
    // asking for a save.
    EXPECT_EQ(model.RemoveTile({0, 0}, true), nullptr);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error), (std::vector<std::string>{"Failed to remove tile from grid"}));
    EXPECT_TRUE(view.heard.empty());
    EXPECT_TRUE(grids->delayed.empty());
}

TEST_F(Model, ForgettingATileLeavesTheSavedGridAndTellsNobody) {
    ShowMainGrid();
    auto tile = Put({0, 0});
    Clear();
    // Looks the tile up by itself and not by its cell, and answers whether it was registered, so
    // the second call gives false. The saved record stays, unlike after RemoveTile.
    EXPECT_TRUE(model.Forget(tile));
    EXPECT_FALSE(model.Forget(tile));
    EXPECT_EQ(TileAt({0, 0}), "-");
    EXPECT_EQ(SavedAt({0, 0}), "Wood 1");
    EXPECT_TRUE(view.heard.empty());
}

// ---- Showing a grid ------------------------------------------------------------------------

TEST_F(Model, ANewGridIsSeededFromItsLayoutAndForcedOnce) {
    Pebblefen::Data::MergeGridConfig config;
    config.Identifier = "Shrine1";
    config.IsShrine = true;
    // The top left corner of the matrix is cell (-5, 5). The last entry, row 8 and column 6, is
    // the bottom right, (1, -3). The layout gives current hitpoints alone; seeding uses the same 3
    // as the maximum.
    config.GridMatrix[0][0] = {.Type = TileType::Wood, .Level = 2, .Position = {-5, 5, 0}, .Hitpoints = 3};
    config.GridMatrix[8][6] = {.Type = TileType::Stone, .Level = 0, .Position = {1, -3, 0}, .IsBoxed = true};
    model.Configure(config, false, Place());
    ASSERT_TRUE(model.IsShowing("Shrine1"));
    EXPECT_EQ(SavedAt({-5, 5}), "Wood 2");
    EXPECT_EQ(Saved().Get(KeyOf({-5, 5})).MaxHitpoints, 3);
    EXPECT_TRUE(Saved().Get(KeyOf({1, -3})).IsBoxed);
    // Seeding switches itself off in the saved grid, so the layout does not count as pending once
    // its tiles are in the save.
    EXPECT_FALSE(Saved().ShouldSeedGrid);
    EXPECT_TRUE(Saved().IsShrinePuzzle);
    EXPECT_EQ(grids->forced, 2);  // after seeding, and once shown
    EXPECT_EQ(grids->record.Grids.count(Pebblefen::Data::MergeGridState::InventoryKey), 1u) << "left as it was";
}

TEST_F(Model, ASavedTileOffTheBoardIsPlacedFromTheMiddleAndTheReconcileRecordsIt) {
    auto& grid = grids->record.Grids[Pebblefen::Data::MergeGridState::InventoryKey];
    grid.ShouldSeedGrid = false;
    MergeTileData wood;
    wood.Type = TileType::Wood;
    wood.Level = 1;
    grid.Add({0, 0, 0}, wood);
    // No cell of the board has this key, so its tile is placed from the middle, (-2, 1). The save
    // then has an entry without a tile at (7, 7), and the board a tile without an entry at (-2,
    // 1). These are the two mismatches repaired: the first is dropped and the second recorded.
    grid.Add({7, 7, 0}, wood);
    Pebblefen::Data::MergeGridConfig config;
    config.Identifier = Pebblefen::Data::MergeGridState::InventoryKey;
    model.Configure(config, false, Place());

    EXPECT_EQ(TileAt({0, 0}), "Wood 1");
    EXPECT_EQ(TileAt({-2, 1}), "Wood 1");
    EXPECT_EQ(SavedAt({7, 7}), "-");
    EXPECT_EQ(SavedAt({-2, 1}), "Wood 1");
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning),
              (std::vector<std::string>{"Merge grid save has no tile at (7,7,0) (Wood L1); dropping the orphaned entry",
                                        "Merge grid tile Wood L1 at (-2, 1) was missing from the save; recording it"}));
    EXPECT_EQ(crash->lines, (std::vector<std::string>{"Repaired 2 merge grid state mismatches"}));
    EXPECT_EQ(grids->forced, 2);  // the repair, and once shown
}

TEST_F(Model, ClearingEmptiesTheRegistryAndKeepsTheSavedGrid) {
    ShowMainGrid();
    auto a = Put({0, 0});
    auto b = Put({0, 5});
    const auto live = model.Clear();
    // Reading order starts at the top row, so the tile at y = 5 comes before the one at y = 0,
    // although it was put down later.
    EXPECT_EQ(live, (std::vector<MergeGridModel::TilePtr>{b, a}));  // reading order
    EXPECT_TRUE(model.Tiles().empty());
    EXPECT_EQ(SavedAt({0, 0}), "Wood 1");
}

TEST_F(Model, TheEnergyBoostIsCappedOneLevelBeforeItsUnlock) {
    players->record.EnergyBoostLevel = 3;
    players->record.XpLevel = 4;
    // With the player at XP level 4, an argument of 6 brings the boost from 3 down to 1, and an
    // argument of 5 brings it down to 2. Each lowering forces a save of the player's record.
    model.CapEnergyBoostLevel(6);
    EXPECT_EQ(players->record.EnergyBoostLevel, 1);
    EXPECT_EQ(players->forced, 1);
    players->record.EnergyBoostLevel = 3;
    model.CapEnergyBoostLevel(5);
    EXPECT_EQ(players->record.EnergyBoostLevel, 2);
    // The level already fits the cap, so nothing changes and the forced count stays at 2.
    model.CapEnergyBoostLevel(5);
    EXPECT_EQ(players->forced, 2);
}

// ---- The cells of a board ------------------------------------------------------------------

TEST(BoardShape, HoldsExactlyItsCellsInReadingOrder) {
    EXPECT_EQ(kMainBoard.CellCount(), 63);
    EXPECT_TRUE(kMainBoard.Contains({-5, -3}));
    EXPECT_TRUE(kMainBoard.Contains({1, 5}));
    // Both corners given to Rectangle belong to the board. One column or one row further is
    // outside.
    EXPECT_FALSE(kMainBoard.Contains({2, 5}));
    EXPECT_FALSE(kMainBoard.Contains({1, 6}));
    EXPECT_EQ(kSplitBoard.CellCount(), 6);
    EXPECT_FALSE(kSplitBoard.Contains({1, 1}));
    // Rows come from the highest y down, and each row runs from left to right, skipping the
    // missing column at x = 1.
    EXPECT_EQ(kSplitBoard.Cells(), (std::vector<Cell>{{0, 2}, {2, 2}, {0, 1}, {2, 1}, {0, 0}, {2, 0}}));
    // A cell named twice counts once, so CellCount can be trusted as the number of distinct cells.
    EXPECT_EQ(BoardShape({{1, 1}, {1, 1}}, {}).CellCount(), 1);
    EXPECT_EQ(BoardShape().CellCount(), 0);
    EXPECT_FALSE(BoardShape().Contains({0, 0}));
}

}  // namespace
