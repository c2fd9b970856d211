// The collection popups' pieces: where the card-pack popup lays its fragments and how its items
// are staggered, the shard widget's piece offset, the daily challenge's fan-out, the claim keys,
// the shipped collection, the packs the stand-in opens, and the card-pack badge.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "RewardsTestDoubles.h"
#include "ShippedCollection.h"
#include "WidgetTestSupport.h"
#include "data/DataFileSource.h"
#include "data/DefinitionReader.h"
#include "data/records/CollectionState.h"
#include "platform/base/Value.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/CardPackInfo.h"
#include "rewards/CollectionRewardItemView.h"
#include "rewards/CollectionRewardView.h"
#include "rewards/DailyChallengeFinalRewardView.h"
#include "rewards/FragmentLayout.h"
#include "rewards/RewardClaimKeys.h"
#include "rewards/RewardGranters.h"
#include "support/LogCapture.h"
#include "ui/IEventSchedule.h"

namespace {

using namespace Pebblefen;
using namespace Pebblefen::Rewards;
using Engine::Vec2;

// Checks both axes even when the first is off, since EXPECT does not stop the test. The tolerance
// of 0.01 absorbs float rounding in the layout sums, and `what` tells which point of a list
// failed.
void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01) << what;
}

// ---- Fragment layouts ----------------------------------------------------------------------

struct GridCase {
    const char* name;
    // How many fragments to place. Zero is a valid count: the None row expects no columns, no
    // cells and a scale of 1.
    int count;
    Vec2 cell;
    // The expected number of columns, the one that gives the largest scale. Forty cells of 200 in
    // six columns need seven rows at a pitch of 216, so 1512 units of height go into 960 and the
    // scale is about 0.635. Five columns would need eight rows and shrink further, to about 0.556.
    int columns;
    float scale;
    // Centres measured from the middle of the area, y upwards, listed row by row from the top
    // left. Neighbours lie 1.08 cells apart, so cells of 100 step by 108.
    std::vector<Vec2> cells;  // checked when given
};

class FragmentGrid : public ::testing::TestWithParam<GridCase> {};

TEST_P(FragmentGrid, FitsTheAreaWithCentredRows) {
    const GridCase& c = GetParam();
    const auto layout = FragmentLayout::Grid(c.count, c.cell);
    EXPECT_EQ(layout.Columns, c.columns);
    EXPECT_NEAR(layout.Scale, c.scale, 0.001);
    // Fatal on a wrong count, because the loop below indexes the layout's cells by the expected
    // ones.
    ASSERT_EQ(layout.Cells.size(), static_cast<std::size_t>(c.count));
    for (std::size_t k = 0; k < c.cells.size(); ++k)
        ExpectNear(layout.Cells[k], c.cells[k], "cell " + std::to_string(k));
}

INSTANTIATE_TEST_SUITE_P(Layouts, FragmentGrid,
                         ::testing::Values(
                             // Three columns (s = 2.59 beats 2.22 for two): rows of 3, 3 and 1, the last one centred.
                             GridCase{"SevenCells",
                                      7,
                                      {100, 100},
                                      3,
                                      1,
                                      {{-108, 108}, {0, 108}, {108, 108}, {-108, 0}, {0, 0}, {108, 0}, {0, -108}}},
                             GridCase{"OneCell", 1, {100, 100}, 1, 1, {{0, 0}}},
                             // Two cells: one or two columns fit the same (960/216 against 840/216): ties keep fewer.
                             GridCase{"TwoCellsTieKeepsOneColumn", 2, {100, 100}, 1, 1, {{0, 54}, {0, -54}}},
                             // Too many for the area: everything shrinks below 1, one scale for all.
                             GridCase{"FortyCellsShrink", 40, {200, 200}, 6, 960.0f / (216 * 7), {}},
                             GridCase{"None", 0, {100, 100}, 0, 1, {}}),
                         [](const auto& row) { return std::string(row.param.name); });

// Every line is one pack: its icon, then its fragments. The widest pack has three fragments, so a
// line is four places of 108 and their centres run from -162 to 162. The pack of two starts at the
// same left edge as the others and leaves its last place free, unlike a short row of Grid, which
// is centred.
TEST(FragmentByPack, OneGroupPerLineWithItsIconFirst) {
    const auto layout = FragmentLayout::ByPack({3, 2, 3}, {100, 100});
    EXPECT_EQ(layout.Columns, 1);
    EXPECT_FLOAT_EQ(layout.Scale, 1);
    ASSERT_EQ(layout.Icons.size(), 3u);
    ExpectNear(layout.Icons[0], {-162, 108}, "icon 0");
    ExpectNear(layout.Icons[1], {-162, 0}, "icon 1");
    ExpectNear(layout.Icons[2], {-162, -108}, "icon 2");
    ASSERT_EQ(layout.Cells.size(), 8u);
    // The fragments come as one flat list in pack order without the icons: 0 to 2 belong to the
    // first pack, 3 and 4 to the second, 5 to 7 to the third.
    const std::vector<Vec2> cells{{-54, 108}, {54, 108},   {162, 108}, {-54, 0},
                                  {54, 0},    {-54, -108}, {54, -108}, {162, -108}};
    for (std::size_t k = 0; k < cells.size(); ++k)
        ExpectNear(layout.Cells[k], cells[k], "fragment " + std::to_string(k));
}

TEST(FragmentByPack, ManySmallPacksShareLinesAndShrink) {
    // Twelve groups of an icon and two fragments. At 150 a cell, one group per line stacks to at
    // least 1800 units, while two per line halve that to 900 and are 900 wide, so sharing lines
    // allows the larger scale.
    const std::vector<int> packs(12, 2);
    const auto layout = FragmentLayout::ByPack(packs, {150, 150});
    EXPECT_GT(layout.Columns, 1) << "several groups per line when that gives the larger scale";
    EXPECT_LT(layout.Scale, 1);
    EXPECT_EQ(layout.Cells.size(), 24u);
    // The groups stay inside the area.
    for (const auto& cell : layout.Cells) {
        // Positions are offsets from the centre of the area, so half its width and half its height
        // are the limits on either side.
        EXPECT_LE(std::abs(cell.x), FragmentLayout::AreaWidth / 2);
        EXPECT_LE(std::abs(cell.y), FragmentLayout::AreaHeight / 2);
    }
}

struct StaggerCase {
    int items;
    // Seconds between the starts of two items: 0.15, or two seconds divided by the number of items
    // when that is less.
    double stagger;
};

class FlightStagger : public ::testing::TestWithParam<StaggerCase> {};

TEST_P(FlightStagger, TheDelaysTogetherNeverPassTwoSeconds) {
    EXPECT_DOUBLE_EQ(FragmentLayout::FlightStagger(GetParam().items), GetParam().stagger);
}

// Thirteen is the last count that keeps the full delay, as 13 * 0.15 = 1.95, while fourteen would
// give 2.1. Twenty items get 2 / 20 = 0.1. Zero items get the plain 0.15, so the count must not be
// divided by unchecked.
INSTANTIATE_TEST_SUITE_P(Items, FlightStagger,
                         ::testing::Values(StaggerCase{0, 0.15}, StaggerCase{1, 0.15}, StaggerCase{5, 0.15},
                                           StaggerCase{13, 0.15}, StaggerCase{20, 0.1}, StaggerCase{40, 0.05}));

// ---- The shard widget and the fan-out ---------------------------------------------------------

TEST(ShardItem, ThePictureMovesSoThatThePieceLiesUnderTheMask) {
    // Pieces are numbered row by row, three to a row, from the top left. Piece 5 is column 2, row
    // 1, so the picture moves two piece widths left and one piece height up.
    ExpectNear(CollectionRewardItemView::GetPieceOffset(5, {100, 100}), {-200, 100}, "piece 5");
    ExpectNear(CollectionRewardItemView::GetPieceOffset(0, {100, 100}), {0, 0}, "piece 0");
    // A piece that is not square shows that x follows the width and y the height: column 2, row 2
    // gives -2 * 120 and 2 * 80.
    ExpectNear(CollectionRewardItemView::GetPieceOffset(8, {120, 80}), {-240, 160}, "piece 8");
}

TEST(ShardItem, ResetLayoutRestoresTheAuthoredRectangles) {
    auto root = Engine::GameObject::Create("Item");
    auto& item = root->AddComponent<CollectionRewardItemView>();
    auto image = Engine::GameObject::Create("Image");
    auto& picture = image->AddComponent<Engine::Image>();
    auto badge = Engine::GameObject::Create("New");
    image->SetParent(root.get());
    badge->SetParent(root.get());
    // What is set from here to Awake is the authored state that ResetLayout has to bring back, so
    // it must come before Awake. The anchors are left at their defaults, which the test expects
    // again as 0.5, 0.5.
    image->GetTransform().sizeDelta = {150, 150};
    picture.preserveAspect = true;
    badge->GetTransform().anchoredPosition = {-10, -6};
    item.Image = picture.SelfRef<Engine::Image>();
    item.New = badge->SelfRef();
    item.Awake();
    // A popup matched it to a fragment.
    image->GetTransform().sizeDelta = {450, 450};
    image->GetTransform().anchorMin = {0, 1};
    picture.preserveAspect = false;
    badge->GetTransform().localScale = {0.5f, 0.5f};
    item.ResetLayout();
    ExpectNear(image->GetTransform().sizeDelta, {150, 150}, "size");
    ExpectNear(image->GetTransform().anchorMin, {0.5f, 0.5f}, "anchor");
    EXPECT_TRUE(picture.preserveAspect);
    ExpectNear(badge->GetTransform().localScale, {1, 1}, "badge scale");
}

struct FanCase {
    int count;
    std::vector<Vec2> offsets;
};

class FanOut : public ::testing::TestWithParam<FanCase> {};

// The index runs from the leftmost reward to the rightmost, and the expected offsets have one
// entry for each.
TEST_P(FanOut, EachRewardMovesByItsOffset) {
    const FanCase& c = GetParam();
    for (int i = 0; i < c.count; ++i)
        ExpectNear(DailyChallengeFinalRewardView::FanOut(c.count, i), c.offsets[static_cast<std::size_t>(i)],
                   std::to_string(c.count) + " rewards, reward " + std::to_string(i));
}

// Five rewards share the width from -1.75 to 1.75 in four steps of 0.875. The height falls evenly
// from 1.5 in the middle to 0.5 at the ends, so the second reward, halfway out, is at 1.
INSTANTIATE_TEST_SUITE_P(
    Rewards, FanOut,
    ::testing::Values(FanCase{1, {{0, 1.5f}}}, FanCase{2, {{-1.25f, 0.5f}, {1.25f, 0.5f}}},
                      FanCase{3, {{-1.75f, 0.5f}, {0, 1.5f}, {1.75f, 0.5f}}},
                      // More than the tables hold: evenly across, the middle highest.
                      FanCase{5, {{-1.75f, 0.5f}, {-0.875f, 1}, {0, 1.5f}, {0.875f, 1}, {1.75f, 0.5f}}}));

// ---- Claim keys ------------------------------------------------------------------------------

TEST(CollectionClaimKeys, NameTheCollectionAndTheSetOrNone) {
    // Without a prestige round the key has no prestige part at all. Round 0 does get one, so a
    // missing round and round 0 are different claims and must not be folded into one.
    EXPECT_EQ(RewardClaimKeys::CollectionSet("Memories01", "Sunrise"), "collection:Memories01:set:Sunrise");
    EXPECT_EQ(RewardClaimKeys::CollectionComplete("Memories01"), "collection:Memories01:complete");
    // The rounds after prestige resets have keys of their own.
    EXPECT_EQ(RewardClaimKeys::CollectionSet("Memories01", "Sunrise", 0),
              "collection:Memories01:prestige:0:set:Sunrise");
    EXPECT_EQ(RewardClaimKeys::CollectionComplete("Memories01", 1), "collection:Memories01:prestige:1:complete");
    // An empty collection id gives no key instead of one with a blank part, which every claim
    // without an id would share.
    EXPECT_EQ(RewardClaimKeys::CollectionSet("", "Sunrise"), std::nullopt);
    EXPECT_EQ(RewardClaimKeys::CollectionComplete(""), std::nullopt);
}

TEST(DailyChallengeKeys, WithoutARunningChallengeTheIdsAreEmptyAndThereIsNoKey) {
    // The prefix is the part of the event id before the double underscore. The claim key below
    // keeps the whole id, so ids that differ only after the underscores still claim separately.
    EXPECT_EQ(Ui::IEventSchedule::GetEventPrefix("DailyChallengeEvent__d1"), "DailyChallengeEvent");
    EXPECT_EQ(Ui::IEventSchedule::GetEventPrefix(""), "");
    EXPECT_EQ(IDailyChallenge::ClaimKey("DailyChallengeEvent__d1", "Final"),
              "DailyChallengeEvent__d1:achievement:Final");
    EXPECT_EQ(IDailyChallenge::ClaimKey("", "Final"), std::nullopt) << "a keyless claim could pay twice";
}

// ---- The shipped collection ------------------------------------------------------------------

TEST(ShippedCollection, MemoriesHasThreeSetsOfNinePiecesEachWithItsDialog) {
    const Data::CollectionData* c = &RewardsTest::ShippedCollection();
    EXPECT_EQ(c->Name(), "Memories01");
    EXPECT_EQ(c->MaskSprites.size(), 9u);
    EXPECT_FALSE(c->EndIcon.empty());
    EXPECT_GE(c->CompletionRewards.size(), 5u) << "more than the final popup's four slots";
    ASSERT_EQ(c->CollectionSets.size(), 3u);
    // Collects the distinct artist lines of the sets, so the checks after the loop do not depend
    // on the order of the sets.
    std::set<std::string> artists;
    for (const auto& set : c->CollectionSets) {
        // Fatal, because the lines below dereference the set.
        ASSERT_TRUE(set);
        EXPECT_EQ(set->Shards.size(), 9u) << set->Name();
        EXPECT_FALSE(set->DialogId.empty()) << set->Name();
        artists.insert(CollectionRewardView::ArtistLine(set.get()));
        // Shard k must use mask k of the collection: the mask is looked up by the shard's sprite,
        // and its position has to agree with the shard's own.
        for (std::size_t k = 0; k < set->Shards.size(); ++k)
            EXPECT_EQ(c->MaskIndex(set->Shards[k].IncompleteSprite), static_cast<int>(k))
                << Data::CollectionData::ShardId(*set, k);
    }
    EXPECT_TRUE(artists.contains("Art by Mira Okonkwo"));
    EXPECT_TRUE(artists.contains("")) << "one set without an artist";
    EXPECT_EQ(CollectionRewardView::ArtistLine(nullptr), "");
    const Data::CollectionShardData* shard = nullptr;
    const Data::CollectionSetData* set = nullptr;
    // A shard id is the set's name, an underscore and an index from 0. With nine shards the last
    // is 8, so Harbour_9 further down is the first index past the end. Fatal here because `set` is
    // dereferenced next.
    ASSERT_TRUE(c->TryGetShard("Harbour_4", shard, set));
    EXPECT_EQ(set->Name(), "Harbour");
    TestSupport::LogCapture log;
    EXPECT_FALSE(c->TryGetShard("Harbour_9", shard, set));
}

TEST(CollectionData, AnUnknownRewardTypeIsNamed) {
    const auto root = Engine::ParseYaml(R"(
Collections:
  - {Id: C, MaskSprites: [a], Sets: [{Name: S, Rarities: [1], SetCompletionRewards: [{Type: Nonsense}]}]}
)",
                                        "bad.yaml");
    std::vector<Data::CollectionData> available(1);
    // Matches the Id in the YAML, so that an unknown collection is not what makes the reader
    // throw.
    available[0].CachedName = "C";
    Data::LoadContext context;
    EXPECT_THROW(Data::ReadCollectionDefinitions(root, context, available), Engine::DataError);
}

// ---- Card packs -------------------------------------------------------------------------------

constexpr const char* kPacks = R"(
Packs:
  PackCrystalBall:
    - {Level: 0, NameTag: Pack_0, Size: 2, GuaranteedRarity: 1, PossibleCards: [{Rarity: 1, Weight: 1}]}
    - {Level: 1, NameTag: Pack_1, Size: 5, GuaranteedRarity: 4, GuaranteedNew: true, PossibleCards: [{Rarity: 1, Weight: 1}]}
)";

// ---- The card-pack badge ----------------------------------------------------------------------

struct BadgeCase {
    const char* name;
    Data::RewardData reward;
    // How many cards the shard double reports as not yet collected when the badge is bound.
    int uncollected;
    // Whether the badge's object stays active. When false, the fields below are not compared.
    bool shown;
    std::string size;
    int stars;
    // The wording depends on the promise: "Min 1" while the new-card badge shows, "Min of 1"
    // otherwise, even for the same pack once all its cards are collected.
    std::string rarityText;
    bool newBadge;
};

// A card-pack reward names its pack by Value, and Level picks the entry in that pack's list: level
// 0 has two cards and no promise, level 1 has five and guarantees a new one.
Data::RewardData Pack(int level) {
    Data::RewardData r;
    r.Type = Data::RewardType::CardPack;
    r.Value = "PackCrystalBall";
    r.Level = level;
    return r;
}

class CardPackBadge : public ::testing::TestWithParam<BadgeCase> {};

TEST_P(CardPackBadge, ShowsSizeStarsAndTheNewCardPromise) {
    const BadgeCase& c = GetParam();
    WidgetTest::WidgetWorld w(Testing::PackFiles().With("Data/Yaml/CardPackConfig.yaml", kPacks));
    w.shards->uncollected = c.uncollected;
    auto root = Engine::GameObject::Create("CardPack");
    auto& badge = root->AddComponent<CardPackInfo>();
    // Returns a plain pointer after the local owner is gone, so the link to the parent is what
    // keeps the child alive.
    auto child = [&root](const char* name) {
        auto object = Engine::GameObject::Create(name);
        object->SetParent(root.get());
        return object.get();
    };
    for (int k = 0; k < 5; ++k) badge.CardPackRarityStars.push_back(child("Star")->SelfRef());
    badge.CardPackSizeText = child("Size")->AddComponent<Engine::Text>().SelfRef<Engine::Text>();
    badge.RarityText = child("Rarity")->AddComponent<Engine::Text>().SelfRef<Engine::Text>();
    badge.NewBadge = child("New")->SelfRef();
    // Bind needs the pack data and the shard service given here, and it fills the texts and stars
    // wired above, so it comes last.
    badge.Construct(w.DataPtr(), Di::Optional<IShards>(w.shards));
    badge.Bind(c.reward);
    EXPECT_EQ(root->ActiveSelf(), c.shown);
    if (!c.shown) return;
    EXPECT_EQ(badge.CardPackSizeText->text, c.size);
    EXPECT_EQ(badge.RarityText->text, c.rarityText);
    EXPECT_EQ(badge.NewBadge->ActiveSelf(), c.newBadge);
    int stars = 0;
    // The stars shown stand for the pack's guaranteed rarity: 4 for level 1, so four of the five
    // are active.
    for (const auto& star : badge.CardPackRarityStars) stars += star->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(stars, c.stars);
    // The badge follows the collection: the last missing card collected, the promise goes.
    w.shards->uncollected = 0;
    // Setting the count alone announces nothing. This call does, and the badge must react to it
    // without a second Bind.
    w.shards->Changed();
    EXPECT_FALSE(badge.NewBadge->ActiveSelf());
}

// The two Pack(1) rows differ only in the missing cards, 3 against 0, so they show that the
// new-card badge needs both the pack's guarantee and a card left to find. NoPromise has missing
// cards but no guarantee. NotAPack is a default reward, for which the whole object is hidden.
INSTANTIATE_TEST_SUITE_P(
    Packs, CardPackBadge,
    ::testing::Values(BadgeCase{"NoPromise", Pack(0), 5, true, "2", 1, "Min of 1", false},
                      BadgeCase{"PromiseWithMissingCards", Pack(1), 3, true, "5", 4, "Min 1", true},
                      BadgeCase{"PromiseAllCollected", Pack(1), 0, true, "5", 4, "Min of 1", false},
                      BadgeCase{"NotAPack", Data::RewardData{}, 3, false, "", 0, "", false}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
