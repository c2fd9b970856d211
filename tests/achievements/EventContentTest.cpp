// The shipped tile events: each names a board tile of its own kind whose item chain the tile
// configuration holds (dropped at level 0, merged up, its top level tapped into the event's
// points), kept out of bubbles, with its milestones on the points' statistic.
#include <gtest/gtest.h>

#include <algorithm>

#include "achievements/EventData.h"
#include "data/DataFileSource.h"
#include "data/DataLoader.h"
#include "data/LinkedDefinitions.h"
#include "data/TileConfigData.h"
#include "platform/base/Value.h"

namespace {

using namespace Pebblefen;
using Achievements::EventData;
using Data::AchievementEventType;
using Data::TileType;

// Checks the data of the tile events at two levels. The first test runs TileChainProblems over a
// few hand-built events and a one-chain tile table, so each problem text has a known cause. The
// tests after it run the same check over the content folder, then follow each event from its
// record through EventData to its chain, its points and its milestones. Those tests share one
// loader that is built once for the suite, so they may read it but must not change it.
Data::EventDataBase Event(const std::string& name, AchievementEventType kind, const std::string& tileType) {
    Data::EventDataBase e;
    e.CachedName = name;
    e.EventType = kind;
    if (!tileType.empty()) e.Source = Engine::ParseYaml("TileType: " + tileType + "\n", name + ".yaml");
    return e;
}

TEST(TileEventContent, AnEventTileWithoutAChainOrOfAnotherKindIsNamed) {
    Data::TileConfigData tiles;
    // Only this type has a chain. NoChain therefore fails for its missing entry alone, while
    // WrongKind names a tile that does have a chain and fails only because that tile belongs to
    // the producer kind.
    tiles.Tiles.Insert(TileType::BlackoutProducerTileEvent, {Data::TileData{}});
    const std::vector<Data::EventDataBase> events = {
        Event("Fine", AchievementEventType::ProducerTile, "BlackoutProducerTileEvent"),
        Event("NoChain", AchievementEventType::RewardTrackTile, "LimitedEditionRewardTrackTileEvent"),
        Event("WrongKind", AchievementEventType::RewardTrackTile, "BlackoutProducerTileEvent"),
        Event("NoTile", AchievementEventType::ProducerTile, ""),
        Event("NotATileEvent", AchievementEventType::RewardTrack, ""),
    };
    // One text comes back for each bad event, in the order of the input. NotATileEvent names no
    // tile either, yet it is not listed, because a RewardTrack event needs none.
    EXPECT_EQ(EventData::TileChainProblems(events, tiles),
              (std::vector<std::string>{"NoChain: TileType LimitedEditionRewardTrackTileEvent has no item chain",
                                        "WrongKind: TileType BlackoutProducerTileEvent is not a tile of its event kind",
                                        "NoTile: names no TileType"}));
}

class ShippedTileEvents : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The order matters: the set is read from the files, and the loader is built from the
        // files and the set.
        files_ = new Data::FolderDataFileSource(PF_CONTENT_DIR);
        set_ = new Data::AchievementSet(Data::LoadAchievementSet(*files_));
        loader_ = new Data::DataLoader(*files_, variants_, *set_);
    }
    static void TearDownTestSuite() {
        // Torn down in the reverse order of building, so the loader goes before what it was built
        // from.
        delete loader_;
        delete set_;
        delete files_;
    }
    static inline Data::FolderDataFileSource* files_ = nullptr;
    static inline Data::NoAssetVariants variants_;
    static inline Data::AchievementSet* set_ = nullptr;
    static inline Data::DataLoader* loader_ = nullptr;
};

TEST_F(ShippedTileEvents, EveryTileEventHasItsChain) {
    // Comparing with an empty list, rather than testing for emptiness, prints the texts of the
    // problems when content breaks.
    EXPECT_EQ(EventData::TileChainProblems(loader_->AchievementEventData(), loader_->TileConfig()),
              std::vector<std::string>{});
}

TEST_F(ShippedTileEvents, BothTileKindsRunWithATappableTopLevelMilestonesAndNoBubbles) {
    struct Case {
        const char* event;
        AchievementEventType kind;
        TileType tile;
        Data::ConsumeData::ConsumeType consume;
        const char* stat;
    };
    const Case cases[] = {
        {"BlackoutProducerTileEvent", AchievementEventType::ProducerTile, TileType::BlackoutProducerTileEvent,
         Data::ConsumeData::ConsumeType::ProducerEventTilePoints, "ProducerTilePoints_Earned"},
        {"LimitedEditionRewardTrackTileEvent", AchievementEventType::RewardTrackTile,
         TileType::LimitedEditionRewardTrackTileEvent, Data::ConsumeData::ConsumeType::RewardTrackTilePoints,
         "RewardTrackTilePoints_Earned"},
    };
    const auto& excluded = loader_->TileConfig().BubbleConfig.ExcludedTileTypes;
    for (const auto& c : cases) {
        const auto* base = loader_->FindAchievementEvent(c.event);
        ASSERT_NE(base, nullptr) << c.event << " is an event of the set";
        EXPECT_EQ(base->EventType, c.kind) << c.event;
        EXPECT_EQ(base->StatId, c.stat) << c.event;
        const EventData event = EventData::From(*base);
        EXPECT_EQ(event.TileType, c.tile) << c.event;
        EXPECT_EQ(event.CurrencyData.ConsumeType, c.consume) << c.event;
        const auto* chain = loader_->TileConfig().FindChain(c.tile);
        ASSERT_NE(chain, nullptr) << c.event;
        // With a single level the loop below would check nothing, and the tapped top would also be
        // the tile that is dropped.
        ASSERT_GE(chain->size(), 2u) << c.event << " merges";
        // Leaves out the top level: in a chain of 4 it checks levels 0, 1 and 2. A consume entry
        // on one of those would let a tile be tapped before it is fully merged.
        for (std::size_t level = 0; level + 1 < chain->size(); ++level)
            EXPECT_FALSE((*chain)[level].Consume) << c.event << " level " << level << " merges on";
        ASSERT_TRUE(chain->back().Consume) << c.event << "'s top level is tapped";
        EXPECT_EQ(chain->back().Consume->Type, c.consume) << c.event;
        EXPECT_GT(chain->back().Consume->Amount, 0) << c.event;
        // Finding the tile in the exclusion list is the pass here, since that list is what keeps
        // it out of bubbles.
        EXPECT_NE(std::find(excluded.begin(), excluded.end(), c.tile), excluded.end()) << c.event << " in a bubble";
        int milestones = 0;
        for (const auto& a : set_->ForContextId(c.event)) {
            ++milestones;
            EXPECT_EQ(a->Category, Data::AchievementCategory::Event) << a->AchievementId;
            EXPECT_EQ(a->StatId, c.stat) << a->AchievementId;
        }
        EXPECT_EQ(milestones, 3) << c.event;
    }
}

}  // namespace
