// The saved board item: what a record lacking fields reads as, the bubble start in both forms
// saves have held, and the history-tracked kinds.
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

#include "data/MergeGridData.h"
#include "data/TileType.h"
#include "data/records/RecordJson.h"
#include "framework/data/SaveErrors.h"

namespace {

using namespace Pebblefen;
using Framework::Data::SaveTime;

// Reads into a newly built tile, so a test can see what a field absent from the text ends up as.
// Malformed JSON makes parse throw, which fails the calling test.
Data::MergeTileData Read(const char* json) {
    Data::MergeTileData tile;
    Data::RecordJson::FromRecordJson(nlohmann::json::parse(json), tile);
    return tile;
}

TEST(MergeTileData, ARecordWithoutFieldsIsAnUntaggedOreItemWithoutBubble) {
    Data::MergeTileData tile = Read("{}");
    EXPECT_EQ(tile.Type, Data::TileType::Ore);
    EXPECT_EQ(tile.Level, 0);
    EXPECT_EQ(tile.Tag, "Untagged");
    // The earliest possible time stands for "no bubble", and IsBubbled is false for it.
    EXPECT_EQ(tile.BubbleSpawnTime, SaveTime::min());
    EXPECT_FALSE(tile.IsBubbled());
    EXPECT_EQ(tile.SocialAvatarId, -1);
    EXPECT_EQ(tile.SocialAvatarBackgroundId, -1);
    EXPECT_FALSE(tile.ProducerState.has_value());
}

struct BubbleCase {
    const char* name;
    const char* json;
    long long millis;  // -1: the minimum (no bubble)
};

class BubbleStartTest : public testing::TestWithParam<BubbleCase> {};

TEST_P(BubbleStartTest, ReadsFromEveryFormASaveHasHeld) {
    Data::MergeTileData tile = Read(GetParam().json);
    // A negative value is a marker of this table only. It selects the check for no bubble and is
    // never compared with the stored time.
    if (GetParam().millis < 0) {
        EXPECT_FALSE(tile.IsBubbled());
    } else {
        EXPECT_TRUE(tile.IsBubbled());
        // The count equals milliseconds only because SaveTime ticks in milliseconds; a change of
        // its resolution would break these numbers.
        EXPECT_EQ(tile.BubbleSpawnTime.time_since_epoch().count(), GetParam().millis);
    }
}

// The number and the ISO text name the same moment: 2026-01-02T03:04:05Z is 1767323045 seconds
// after the epoch, and the fraction .250 adds 250 milliseconds. Empty text and a missing field
// both mean no bubble. The lambda takes the test names from the name field, so these must be
// unique.
INSTANTIATE_TEST_SUITE_P(
    Forms, BubbleStartTest,
    testing::Values(BubbleCase{"Milliseconds", R"({"BubbleSpawnTime": 1767323045000})", 1767323045000},
                    BubbleCase{"IsoText", R"({"BubbleSpawnTime": "2026-01-02T03:04:05Z"})", 1767323045000},
                    BubbleCase{"IsoTextWithFraction", R"({"BubbleSpawnTime": "2026-01-02T03:04:05.250Z"})",
                               1767323045250},
                    BubbleCase{"EmptyText", R"({"BubbleSpawnTime": ""})", -1},
                    BubbleCase{"Missing", R"({"Type": 1})", -1}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Only empty text counts as no bubble. Other text that cannot be read as a date raises an error,
// so a damaged save does not quietly lose its bubble.
TEST(MergeTileData, TextThatIsNoDateIsAFormatError) {
    EXPECT_THROW(Read(R"({"BubbleSpawnTime": "soon"})"), Framework::Data::SaveFormatError);
}

TEST(MergeTileData, ABubbleStartIsWrittenAsADateTimeAndReadBack) {
    Data::MergeTileData tile;
    tile.BubbleSpawnTime = SaveTime(std::chrono::milliseconds(1767323045000));
    nlohmann::json written = Data::RecordJson::ToRecordJson(tile);
    // The writer puts out the number of milliseconds, although the reader also accepts ISO text.
    EXPECT_EQ(written.at("BubbleSpawnTime"), 1767323045000);
    Data::MergeTileData back;
    Data::RecordJson::FromRecordJson(written, back);
    // Comparing whole tiles also covers the fields left at their defaults, which must survive the
    // round trip too.
    EXPECT_EQ(back, tile);
}

// Kinds are given as plain numbers so that the cases can sit right on the borders of the tracked
// ranges, whether or not the enum has a name for them.
struct KindCase {
    int number;
    bool historyTracked;
};

class HistoryTrackedTest : public testing::TestWithParam<KindCase> {};

TEST_P(HistoryTrackedTest, FollowsTheNumbers) {
    EXPECT_EQ(Data::TileTypeExtensions::IsHistoryTracked(static_cast<Data::TileType>(GetParam().number)),
              GetParam().historyTracked)
        << GetParam().number;
}

// Most rows come in pairs around a border: 1999 is not tracked and 2000 is, 2006 is and 2007 is
// not, 6999 is and 7000 is not. The numbers 6 to 9 form a gap between tracked kinds, and 20002 is
// tracked while its neighbour 20001 is not.
INSTANTIATE_TEST_SUITE_P(Kinds, HistoryTrackedTest,
                         testing::Values(KindCase{-1, false}, KindCase{5, true}, KindCase{6, false}, KindCase{7, false},
                                         KindCase{8, false}, KindCase{9, false}, KindCase{10, true}, KindCase{11, true},
                                         KindCase{1999, false}, KindCase{2000, true}, KindCase{2004, true},
                                         KindCase{2005, true}, KindCase{2006, true}, KindCase{2007, false},
                                         KindCase{5001, true}, KindCase{5002, false}, KindCase{6000, true},
                                         KindCase{6500, true}, KindCase{6999, true}, KindCase{7000, false},
                                         KindCase{20002, true}, KindCase{20001, false}));

// Being tracked and being a crate are separate questions. The random box answers yes to the first
// and no to the second, so neither check can stand in for the other.
TEST(TileKinds, TheRandomBoxIsTrackedButNoCrate) {
    EXPECT_TRUE(Data::TileTypeExtensions::IsHistoryTracked(Data::TileType::RandomRewardBox));
    EXPECT_FALSE(Data::TileTypeExtensions::IsCrateType(Data::TileType::RandomRewardBox));
    EXPECT_TRUE(Data::TileTypeExtensions::IsCrateType(Data::TileType::MagicCrate));
    EXPECT_TRUE(Data::TileTypeExtensions::IsCrateType(Data::TileType::ChoiceCrate));
}

}  // namespace
