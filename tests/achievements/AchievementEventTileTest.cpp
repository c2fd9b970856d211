// The end of a tile event: every tile of every kind of that event kind leaves the board, item
// storage and the reward queue; a hand-over to a bonus event keeps them; the other kind's tiles
// and plain items stay.
#include <gtest/gtest.h>

#include <algorithm>

#include "achievements/AchievementEventClearedSignal.h"
#include "achievements/AchievementEventTile.h"
#include "board/BoardTestSupport.h"
#include "board/RewardQueueCommand.h"

namespace {

using namespace BoardTest;
using Pebblefen::Achievements::AchievementEventClearedSignal;
using Pebblefen::Achievements::AchievementEventTile;
using Pebblefen::Data::AchievementEventType;
using Pebblefen::Data::MergeTileData;

// Checks which tiles a tile event owns, first as plain lists of kinds and then on a running test
// board. The fixture installs the class under test, fills the board, the storage and the reward
// queue, fires the cleared signal on the game's bus and reads the three places back as text. The
// signal carries an event kind and a clear flag, and the tests vary both. Comparing whole strings
// means that a tile too many fails a test just as a missing one does.
TEST(AchievementEventTileKinds, EachTileEventKindOwnsItsNamedTileKinds) {
    // The unary plus turns the captureless lambda into a plain function pointer, so NamedTileTypes
    // receives a pointer and not a closure type.
    const auto producer = AchievementEventTile::NamedTileTypes(
        +[](TileType t) { return Pebblefen::Data::TileTypeExtensions::IsProducerTileEventType(t); });
    const auto track = AchievementEventTile::NamedTileTypes(
        +[](TileType t) { return Pebblefen::Data::TileTypeExtensions::IsRewardTrackTileEventType(t); });
    auto has = [](const std::vector<TileType>& list, TileType t) {
        return std::find(list.begin(), list.end(), t) != list.end();
    };
    EXPECT_TRUE(has(producer, TileType::ProducerEventTile));
    EXPECT_TRUE(has(producer, TileType::BlackoutProducerTileEvent));
    EXPECT_FALSE(has(producer, TileType::LimitedEditionRewardTrackTileEvent));
    EXPECT_TRUE(has(track, TileType::RewardTrackTile));
    EXPECT_TRUE(has(track, TileType::LimitedEditionRewardTrackTileEvent));
    EXPECT_FALSE(has(track, TileType::BlackoutProducerTileEvent));
    // The cast makes a TileType value that no enumerator names, to show that the list is built
    // from named members.
    EXPECT_FALSE(has(track, static_cast<TileType>(7999))) << "a number without a member name is no kind";
}

class EventTileRemoval : public testing::Test {
protected:
    // The order matters: installGame has to be set before Start builds the game, while the storage
    // and the queue belong to the running game and are filled after it. The queue always gets the
    // same three entries, one per event kind and one plain, so the queue checks hold even for a
    // test that passes no stored tiles.
    void StartWith(std::vector<Item> items, std::vector<MergeTileData> stored) {
        w.installGame = [](Di::Container& c) {
            c.DeclareSignal<AchievementEventClearedSignal>().OptionalSubscriber();
            // Nothing in these tests resolves this class, so NonLazy is what gets it created and
            // listening before the first signal is fired.
            c.Bind<AchievementEventTile>().AsSingle().NonLazy();
        };
        w.BoardWith(std::move(items));
        w.Start();
        w.Record().MergeInventoryState.Contents = std::move(stored);
        auto& queue = *w.game->Resolve<Pebblefen::Board::RewardQueueCommand>();
        queue.Enqueue(TileType::BlackoutProducerTileEvent, 0, -1, -1, "None", 0);
        queue.Enqueue(TileType::Wood, 1, -1, -1, "None", 0);
        queue.Enqueue(TileType::LimitedEditionRewardTrackTileEvent, 1, -1, -1, "None", 0);
    }
    void Clear(AchievementEventType kind, bool clearTiles) {
        w.game->Bus().Fire(AchievementEventClearedSignal{.EventType = kind, .ClearTiles = clearTiles});
        // Work that the signal sets off has to finish before the board and the saved record are
        // read.
        w.Settle();
    }
    // Sorted by text, so an expected string does not depend on the cells: Wood comes last because
    // of its name, not its place.
    std::string Board() {
        std::vector<std::string> tiles;
        for (const auto& [cell, t] : w.Contents()) tiles.push_back(t);
        std::sort(tiles.begin(), tiles.end());
        std::string out;
        for (const auto& t : tiles) out += (out.empty() ? "" : ", ") + t;
        return out;
    }
    std::string Stored() {
        std::string out;
        for (const auto& e : w.Record().MergeInventoryState.Contents)
            out += (out.empty() ? "" : ", ") + Pebblefen::Data::ToString(e.Type) + " " + std::to_string(e.Level);
        return out;
    }
    // Reads the saved record and keeps the queue's own order, so a removal that reshuffled the
    // remaining rewards would fail.
    std::string Queued() {
        std::string out;
        for (const auto& e : w.Saved().RewardQueue)
            out += (out.empty() ? "" : ", ") + Pebblefen::Data::ToString(e.Type) + " " + std::to_string(e.Level);
        return out;
    }
    static MergeTileData Tile(TileType type, int level) {
        MergeTileData data;
        data.Type = type;
        data.Level = level;
        return data;
    }

    BoardWorld w;
};

// The event's tiles lie on the board at levels 0 and 1, in storage at level 1 and in the queue at
// level 0, and all four go, so the level plays no part in the choice.
TEST_F(EventTileRemoval, AnEndedProducerTileEventTakesItsTilesFromBoardStorageAndQueue) {
    StartWith({{-2, 1, "BlackoutProducerTileEvent", 0},
               {-1, 1, "BlackoutProducerTileEvent", 1},
               {0, 1, "LimitedEditionRewardTrackTileEvent", 0},
               {1, 1, "Wood", 0}},
              {Tile(TileType::BlackoutProducerTileEvent, 1), Tile(TileType::Stone, 0)});
    Clear(AchievementEventType::ProducerTile, true);
    EXPECT_EQ(Board(), "LimitedEditionRewardTrackTileEvent 0, Wood 0");
    EXPECT_EQ(Stored(), "Stone 0");
    EXPECT_EQ(Queued(), "Wood 1, LimitedEditionRewardTrackTileEvent 1");
    // Again (the second service hears the same signal): nothing left to remove.
    Clear(AchievementEventType::ProducerTile, true);
    EXPECT_EQ(Board(), "LimitedEditionRewardTrackTileEvent 0, Wood 0");
    EXPECT_EQ(Queued(), "Wood 1, LimitedEditionRewardTrackTileEvent 1");
}

// The same event kind is cleared twice and just the flag differs. With false the board and all
// three queue entries stay; with true the reward track tile leaves both places, while the queued
// producer tile stays because it belongs to the other kind.
TEST_F(EventTileRemoval, AHandOverToTheBonusEventKeepsTheTiles) {
    StartWith({{-2, 1, "LimitedEditionRewardTrackTileEvent", 0}}, {});
    Clear(AchievementEventType::RewardTrackTile, false);
    EXPECT_EQ(Board(), "LimitedEditionRewardTrackTileEvent 0");
    EXPECT_EQ(Queued(), "BlackoutProducerTileEvent 0, Wood 1, LimitedEditionRewardTrackTileEvent 1");
    Clear(AchievementEventType::RewardTrackTile, true);
    EXPECT_EQ(Board(), "");
    EXPECT_EQ(Queued(), "BlackoutProducerTileEvent 0, Wood 1");
}

// RewardTrack is a different kind from RewardTrackTile. The flag is true in both calls, so it is
// the kind alone that leaves the tile in place.
TEST_F(EventTileRemoval, KindsWithoutTilesRemoveNothing) {
    StartWith({{-2, 1, "BlackoutProducerTileEvent", 0}}, {});
    Clear(AchievementEventType::RewardTrack, true);
    Clear(AchievementEventType::Milestone, true);
    EXPECT_EQ(Board(), "BlackoutProducerTileEvent 0");
}

}  // namespace
