// The collection history window's rules: which seasons are past, how far the player got in each
// (sets, whole completions with prestige, sets without shards), the lines a fold or an expansion
// gives, the pieces a set's shards are, and a line's picture (asked once per binding, kept while
// it shows the same address, asked again once the loader dropped it).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "collections/CollectionHistory.h"
#include "collections/CollectionHistoryView.h"
#include "data/records/CollectionState.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture.h"

namespace {

using Pebblefen::Collections::CollectionHistoryArt;
using Pebblefen::Collections::CollectionHistoryCollection;
using Pebblefen::Collections::CollectionHistoryPayload;
using Pebblefen::Collections::CollectionHistorySet;
using Pebblefen::Collections::CollectionHistoryView;
using Pebblefen::Data::CollectionState;

// Each of the shards gets rarity 1, so the length of rarities is the set's shard count and 0 gives
// a set without shards. The pieces list stays empty until a test fills it.
CollectionHistorySet HistorySet(const std::string& id, int shards) {
    CollectionHistorySet s;
    s.id = id;
    s.title = id + " title";
    s.rarities.assign(static_cast<std::size_t>(shards), 1);
    return s;
}

// The three seasons differ on purpose: one with a set of 3 shards beside a set of none, one with a
// single set of 9, and one without sets. The tests below reach into them by index and by id, so
// changing an entry here changes their expected lists.
CollectionHistoryPayload Payload() {
    CollectionHistoryPayload p{"b1", "https://art.example/h", {}};
    p.collections.push_back(
        {"Memories00", "Meadow", 1, "ball.png", {HistorySet("Meadow", 3), HistorySet("Cellar", 0)}});
    p.collections.push_back({"Memories01", "Bay", 2, "", {HistorySet("Harbour", 9)}});
    p.collections.push_back({"Memories02", "Hills", 3, "", {}});
    return p;
}

// Turns the returned pointers into ids in the same order, so a comparison checks both which
// seasons are listed and how they are ordered.
std::vector<std::string> Ids(const std::vector<const CollectionHistoryCollection*>& ks) {
    std::vector<std::string> out;
    for (const auto* k : ks) out.push_back(k->id);
    return out;
}

// An instance names its season by the part before the double underscore: Memories01__7 takes
// Memories01 out of the list and leaves the other two in payload order. An unset and an empty
// instance both leave all three.
TEST(CollectionHistoryRules, TheRunningSeasonIsNotListedEvenWhenTheServerListsIt) {
    const auto p = Payload();
    CollectionState s;
    EXPECT_EQ(Ids(CollectionHistoryView::PastCollections(p, s)),
              (std::vector<std::string>{"Memories00", "Memories01", "Memories02"}));
    s.ActiveEventInstance = "";
    EXPECT_EQ(CollectionHistoryView::PastCollections(p, s).size(), 3u) << "an empty instance runs nothing";
    s.ActiveEventInstance = "Memories01__7";
    EXPECT_EQ(Ids(CollectionHistoryView::PastCollections(p, s)),
              (std::vector<std::string>{"Memories00", "Memories02"}));
}

// The saved prestige level starts at 0 for the first reset, so a level L counts L + 1 completions,
// and a collection reward held again adds one more. Without a level, the completed list and the
// reward are two signs of the same single completion and don't add up.
TEST(CollectionHistoryRules, CompletionsCountPrestigeResetsAndTheRewardCollectedAgain) {
    const CollectionHistoryCollection k{"Memories00", "Meadow", 1, "", {}};
    const struct {
        const char* what;
        bool inCompleted, prestige, reward;
        int completions;
    } cases[] = {
        {"reset once, the reward collected again", false, true, true, 2},
        {"reset once without the reward", false, true, false, 1},
        {"only in the completed collections", true, false, false, 1},
        {"completed and its reward collected", true, false, true, 1},
        {"the reward alone", false, false, true, 1},
        {"neither", false, false, false, 0},
    };
    for (const auto& c : cases) {
        CollectionState s;
        if (c.inCompleted) s.CompletedCollections = std::set<std::string>{"Memories00"};
        // Level 0 is a real entry: its presence, not its value, says that the collection was reset
        // once.
        if (c.prestige) s.PrestigeLevels["Memories00"] = 0;
        if (c.reward) s.CollectedCollectionRewards = std::set<std::string>{"Memories00"};
        EXPECT_EQ(CollectionHistoryView::Completions(s, k), c.completions) << c.what;
    }
    CollectionState twice;
    // Level 1 is two resets, and the reward collected after them is a third completion: 1 + 1 + 1
    // = 3.
    twice.PrestigeLevels["Memories00"] = 1;
    twice.CollectedCollectionRewards = std::set<std::string>{"Memories00"};
    EXPECT_EQ(CollectionHistoryView::Completions(twice, k), 3);
}

TEST(CollectionHistoryRules, ASetIsCompleteByItsShardsItsRewardOrItsCollection) {
    const auto p = Payload();
    const auto& k = p.collections[0];
    const auto& meadow = k.sets[0];
    const auto& empty = k.sets[1];
    CollectionState s;
    // Meadow_0 and Meadow_1 are held, Meadow_2 is listed with no copies, and Meadowlark_2 belongs
    // to another set whose id merely begins the same. The count is therefore 2 of 3; matching by
    // bare prefix would make it 3 and complete the set.
    s.CollectedShards = {{"Meadow_0", 1}, {"Meadow_1", 3}, {"Meadow_2", 0}, {"Meadowlark_2", 1}};
    EXPECT_EQ(CollectionHistoryView::CollectedShards(s, meadow), 2) << "a count of 0 is not held";
    // Copies of one shard are a separate figure: shard 1 has 3 copies but adds one to the count of
    // shards held.
    EXPECT_EQ(CollectionHistoryView::CollectedCount(s, meadow, 1), 3);
    EXPECT_FALSE(CollectionHistoryView::IsSetComplete(s, k, meadow));
    EXPECT_FALSE(CollectionHistoryView::IsSetComplete(s, k, empty)) << "no shards: not complete by them";
    s.CollectedShards["Meadow_2"] = 1;
    EXPECT_TRUE(CollectionHistoryView::IsSetComplete(s, k, meadow));

    CollectionState lost;  // the record lost the counts, the set reward says it was done
    lost.CollectedSetRewards = std::set<std::string>{"Meadow", "Cellar"};
    EXPECT_TRUE(CollectionHistoryView::IsSetComplete(lost, k, meadow));
    EXPECT_TRUE(CollectionHistoryView::IsSetComplete(lost, k, empty));
    CollectionState whole;
    // No shards and no set reward are recorded here, so the saved prestige level alone makes the
    // set complete.
    whole.PrestigeLevels["Memories00"] = 0;
    EXPECT_TRUE(CollectionHistoryView::IsSetComplete(whole, k, empty)) << "the whole collection was completed";
}

TEST(CollectionHistoryRules, OnlyExpandedSeasonsListTheirSets) {
    const auto p = Payload();
    CollectionState s;
    // A season's own line has a null Set, a set's line has both pointers' worth of context, so Set
    // is looked at first. The state is captured by reference, which is why the instance assigned
    // further down affects the last call.
    auto shown = [&](const std::set<std::string>& expanded) {
        std::vector<std::string> out;
        for (const auto& line : CollectionHistoryView::BuildLines(p, s, expanded))
            out.push_back(line.Set ? line.Set->id : line.Collection->id);
        return out;
    };
    EXPECT_EQ(shown({}), (std::vector<std::string>{"Memories00", "Memories01", "Memories02"}));
    // Memories02 is expanded too, but it has no sets and so adds no line beyond its own.
    EXPECT_EQ(shown({"Memories00", "Memories02"}),
              (std::vector<std::string>{"Memories00", "Meadow", "Cellar", "Memories01", "Memories02"}));
    s.ActiveEventInstance = "Memories00__3";
    // Memories00 is expanded and running: it is dropped together with its sets, while Memories01
    // still opens to Harbour.
    EXPECT_EQ(shown({"Memories00", "Memories01"}), (std::vector<std::string>{"Memories01", "Harbour", "Memories02"}));
}

TEST(CollectionHistoryRules, AShardsPieceIsItsListedPieceElseItsIndex) {
    auto set = HistorySet("Orchard", 4);
    // Two pieces for four shards: shards 0 and 1 take 8 and 7 from the list, and shard 3 lies past
    // its end and falls back to 3.
    set.pieces = {8, 7};
    EXPECT_EQ(CollectionHistoryView::PieceOf(set, 0), 8);
    EXPECT_EQ(CollectionHistoryView::PieceOf(set, 1), 7);
    EXPECT_EQ(CollectionHistoryView::PieceOf(set, 3), 3) << "a short list leaves the rest at their index";
    EXPECT_EQ(set.ShardId(3), "Orchard_3");
}

// Bind leaves the wanted address in pending and shows the loading sprite; the test then plays the
// loader by clearing pending and calling Apply.
TEST(CollectionHistoryArtTest, ALinesPictureIsAskedOncePerBindingAndAgainOnceDropped) {
    Engine::Image image;
    CollectionHistoryArt art;
    const std::string ball = "https://art.example/h/b1/ball.png?w=128";
    art.Bind(&image, ball, "Atlas/Ui/LoadingIcon");
    EXPECT_EQ(art.pending, ball);
    EXPECT_EQ(image.sprite, "Atlas/Ui/LoadingIcon");
    EXPECT_TRUE(image.Enabled());
    art.pending.reset();  // asked for
    auto picture = Engine::Sprite::Create(Engine::Texture::FromPixels(1, 1, {0xFFFFFFFFu}, "ball"), {0, 0, 1, 1});
    // The downloaded picture goes in as the override sprite, on top of the loading sprite that
    // Bind set.
    CollectionHistoryArt::Apply(&image, picture);
    EXPECT_EQ(image.OverrideSprite(), picture);
    art.Bind(&image, ball, "Atlas/Ui/LoadingIcon");
    EXPECT_FALSE(art.pending) << "the same address shown: nothing asked again";
    EXPECT_EQ(image.OverrideSprite(), picture);
    // The last argument reports that the loader let the picture go. The address is unchanged, so
    // without this flag the line would keep the old picture as in the binding before.
    art.Bind(&image, ball, "Atlas/Ui/LoadingIcon", true);
    EXPECT_EQ(art.pending, ball) << "the loader dropped the picture";
    EXPECT_EQ(image.OverrideSprite(), nullptr);

    CollectionHistoryArt::Apply(&image, nullptr);
    EXPECT_FALSE(image.Enabled()) << "a failed download hides the picture";
    // The request from the binding before is still pending here, so a line without a file has to
    // withdraw it as well as stay hidden.
    art.Bind(&image, std::nullopt, "Atlas/Ui/LoadingIcon");
    EXPECT_FALSE(art.pending);
    EXPECT_FALSE(image.Enabled()) << "no file, no picture";
}

}  // namespace
