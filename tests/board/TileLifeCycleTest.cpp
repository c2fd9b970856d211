// A board tile from its pool to its pool: the overlays its state shows, reuse of pooled objects,
// one return to the pool however often it is destroyed, buffs and costumes, expiring bubbles.
#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "board/BoardSignals.h"
#include "board/PopBubbleCommand.h"
#include "board/TileEffects.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/SpriteRenderer.h"
#include "rewards/IRewardedVideoPlayer.h"

namespace {

using namespace BoardTest;
using namespace Pebblefen::Board;

// A part that is not set counts as hidden. Only the object's own active flag is read, so an
// inactive parent makes no difference.
bool Shown(const Engine::Ref<Engine::SpriteRenderer>& part) { return part && part->Owner()->ActiveSelf(); }

// The flags stand for the sprites in the order the test reads them: trap is TrappedSprite,
// darkTrap is BlackTrappedSprite, and picture is the item's own TileSprite.
struct OverlayCase {
    const char* name;
    Item item;
    bool trap, darkTrap, box, bubble, picture;
};

class Overlays : public testing::TestWithParam<OverlayCase> {};

TEST_P(Overlays, FollowTheTilesState) {
    BoardWorld w;
    Item item = GetParam().item;
    w.BoardWith({item});
    w.Start();
    auto* tile = w.SingleAt({item.x, item.y});
    EXPECT_EQ(Shown(tile->TrappedSprite), GetParam().trap);
    EXPECT_EQ(Shown(tile->BlackTrappedSprite), GetParam().darkTrap);
    EXPECT_EQ(Shown(tile->BoxedSprite), GetParam().box);
    EXPECT_EQ(Shown(tile->BubbledSprite), GetParam().bubble);
    EXPECT_EQ(Shown(tile->TileSprite), GetParam().picture);
}

// The second argument of Trapped is its hit points: 0 gives the plain trap and 2 the dark one,
// never both. The box is the one state here that hides the item's picture.
INSTANTIATE_TEST_SUITE_P(
    States, Overlays,
    testing::Values(OverlayCase{"Plain", {0, 0, "Wood", 1}, false, false, false, false, true},
                    OverlayCase{"APlainTrap", Trapped({0, 0, "Wood", 1}, 0), true, false, false, false, true},
                    OverlayCase{"ATrapWithHitPoints", Trapped({0, 0, "Wood", 1}, 2), false, true, false, false, true},
                    OverlayCase{"ABoxHidesThePicture", Boxed({0, 0, "Wood", 1}), false, false, true, false, false},
                    OverlayCase{"ABubble", Bubbled({0, 0, "Wood", 1}), false, false, false, true, true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(TileLifeCycle, AUsedUpTrapShowsNeitherTrap) {
    BoardWorld w;
    w.BoardWith({Trapped({0, 0, "Wood", 1}, 2)});
    w.Start();
    auto tile = w.TileAt({0, 0});
    // Not the same as a trap placed with 0 hit points, which shows the plain trap. This one
    // started with 2 and was worn down to 0. UpdateTile is called before the overlays are read, so
    // that they reflect the new value.
    tile->SetHitpoints(0);
    tile->UpdateTile();
    EXPECT_FALSE(Shown(w.SingleAt({0, 0})->TrappedSprite));
    EXPECT_FALSE(Shown(w.SingleAt({0, 0})->BlackTrappedSprite));
}

TEST(TileLifeCycle, ABubbleIsDrawnSmallerAndSeeThrough) {
    BoardWorld w;
    w.BoardWith({Bubbled({0, 0, "Wood", 1}), {0, 1, "Wood", 1}});
    w.Start();
    auto* bubble = w.SingleAt({0, 0});
    // The same item outside a bubble serves as the measure, so the test need not know the normal
    // scale: if that were 1.0, the bubbled one would be 0.8.
    auto* plain = w.SingleAt({0, 1});
    EXPECT_FLOAT_EQ(bubble->TileSprite->color.a, 0.7f);
    EXPECT_FLOAT_EQ(plain->TileSprite->color.a, 1.0f);
    EXPECT_FLOAT_EQ(bubble->TileSprite->Owner()->GetTransform().localScale.x,
                    plain->TileSprite->Owner()->GetTransform().localScale.x * 0.8f);
}

// An ad that never ends.
class EndlessAd final : public Pebblefen::Rewards::IRewardedVideoPlayer {
public:
    bool IsLoaded(std::string_view) const override { return true; }
    // The callbacks are dropped without being called, so a started ad reports neither success nor
    // failure.
    void Play(std::string_view, Callbacks) override {}
};

TEST(TileLifeCycle, AnExpiredBubbleIsReportedEveryFrameUntilItIsGone) {
    BoardWorld w;
    w.installGame = [](Di::Container& c) {
        // Bound before the world starts, so the game is built with this player.
        c.Bind<Pebblefen::Rewards::IRewardedVideoPlayer>().FromInstance(std::make_shared<EndlessAd>());
    };
    w.BoardWith({Bubbled({0, 0, "Wood", 1})});
    w.Start();
    int expired = 0;
    auto sub = w.global.Bus().Subscribe<PopBubbleCommand::Signal>([&](const PopBubbleCommand::Signal& s) {
        EXPECT_TRUE(s.IsExpired);
        // The tile must still be on its cell at each report, since asking for a removal is not the
        // removal itself.
        EXPECT_EQ(s.SelectedTile, w.TileAt({0, 0}));
        ++expired;
    });
    // While an ad plays the bubble command ignores every request, so the tile asks every frame.
    w.game->Resolve<Pebblefen::Board::PopBubbleCommand>()->Invoke(
        {.SelectedTile = w.TileAt({0, 0}), .IsAdWatched = true});
    // A bubble lasts 60 seconds. After 59 nothing has been reported. Two more seconds pass its end
    // by about one, and the frames of that second must bring at least 50 reports.
    w.Seconds(59);
    EXPECT_EQ(expired, 0);
    w.Seconds(2);
    EXPECT_GE(expired, 50);  // every frame once its minute is up
}

TEST(TileLifeCycle, UnboxingPlaysTheBoxBreakAndShowsThePicture) {
    BoardWorld w;
    // The two Wood 2 merge on {0, 1}, and the box on {1, 1} is the neighbour of that cell.
    w.BoardWith({{0, 0, "Wood", 2}, {0, 1, "Wood", 2}, Boxed({1, 1, "Stone", 0})});
    w.Start();
    // The pointer is taken before the merge and used after it: unboxing changes the same tile
    // object and does not replace it.
    auto* boxed = w.SingleAt({1, 1});
    ASSERT_FALSE(Shown(boxed->TileSprite));
    w.Drag({0, 0}, {0, 1});
    EXPECT_TRUE(Shown(boxed->TileSprite));
    EXPECT_FALSE(Shown(boxed->BoxedSprite));
    auto pool = w.game->Resolve<MergeTileEffect::Pool>("BoxBreak");
    EXPECT_GE(pool->NumTotal(), 1u);
}

TEST(TileLifeCycle, ADestroyedTileReturnsToItsPoolOnceAndIsReusedClean) {
    BoardWorld w;
    w.BoardWith({{0, 0, "Wood", 1}, Boxed({0, 1, "Stone", 0})});
    w.Start();
    auto pool = w.game->Resolve<SingleMergeTile::Pool>();
    // Later counts are compared with this one, so the two destructions together must lower it by
    // exactly 1.
    const std::size_t active = pool->NumActive();
    // This handle outlives the tile's time on the board, which is what allows a second Destroy and
    // the IsSpawned check afterwards.
    auto boxed = w.TileAt({0, 1});
    boxed->Destroy(true);
    boxed->Destroy(true);  // a second destruction finds it back in its pool
    EXPECT_EQ(pool->NumActive(), active - 1);
    EXPECT_EQ(w.app.log.Count(Engine::LogLevel::Error, "despawned twice"), 0);
    EXPECT_FALSE(boxed->IsSpawned());

    // A new tile may be given the object that was just returned, which was boxed and in the middle
    // of being destroyed. Nothing of that may show: no box, no drag, no destruction under way, and
    // a visible picture.
    auto fresh = w.Board().PlaceNewTile({.Type = TileType::Wood, .Level = 3});
    auto* tile = dynamic_cast<SingleMergeTile*>(fresh.get());
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->IsSpawned());
    EXPECT_FALSE(tile->IsDragging());
    EXPECT_FALSE(tile->IsDestroying());
    EXPECT_FALSE(Shown(tile->BoxedSprite));
    EXPECT_TRUE(Shown(tile->TileSprite));
}

TEST(TileLifeCycle, ABuffTileLeavesWhenItsBuffEndsAndOnlyOnce) {
    BoardWorld w;
    Item buffed{0, 0, "Magic", 2};
    buffed.buffId = "buff-1";
    Item other{0, 1, "Magic", 2};
    other.buffId = "buff-2";
    // Both buffs run and both tiles are Magic 2, so the buff's id is all that tells the tiles
    // apart.
    w.buffs->running = {{"buff-1", 30}, {"buff-2", 30}};
    w.BoardWith({buffed, other});
    w.Start();
    auto first = w.TileAt({0, 0});
    const Pebblefen::Board::BuffChange ended{.Name = "LuckyMerge", .IsActive = false, .Id = "buff-1"};
    w.buffs->Change(ended);
    EXPECT_EQ(w.Describe({0, 0}), "-");
    EXPECT_FALSE(first->IsSpawned());
    w.buffs->Change(ended);  // heard again by the pooled object: nothing happens
    EXPECT_EQ(w.Describe({0, 1}), "Magic 2");
    // The repeated change must not take the other tile with it, so one of the two is left.
    EXPECT_EQ(w.Board().LiveTileCount(), 1u);
}

TEST(TileLifeCycle, ABuffTileWhoseBuffNoLongerRunsLeavesOnItsFirstFrame) {
    BoardWorld w;
    Item ended{0, 0, "Magic", 2};
    ended.buffId = "gone";
    Item running{0, 1, "Magic", 2};
    running.buffId = "still";
    // "gone" is missing from the running buffs before the board is built, as with a save whose
    // buff ended in the meantime. The third tile has no buff id at all and must not be taken for
    // one whose buff has ended.
    w.buffs->running = {{"still", 30}};
    w.BoardWith({ended, running, {0, 2, "Magic", 2}});
    w.Start();
    w.Frames(2);
    EXPECT_EQ(w.Describe({0, 0}), "-");
    EXPECT_EQ(w.Describe({0, 1}), "Magic 2");
    EXPECT_EQ(w.Describe({0, 2}), "Magic 2");
    // Its removal ends its buff (which the registry no longer knows: nothing happens there).
    EXPECT_EQ(w.buffs->deactivated, std::vector<std::string>{"gone"});
}

TEST(TileLifeCycle, ABuffTileThatLeavesEndsItsBuffFirst) {
    BoardWorld w;
    Item buffed{0, 0, "Magic", 2};
    buffed.buffId = "buff-1";
    w.buffs->running = {{"buff-1", 30}};
    w.BoardWith({buffed});
    w.Start();
    w.TileAt({0, 0})->Destroy(true);
    EXPECT_EQ(w.buffs->deactivated, std::vector<std::string>{"buff-1"});
    // Ending the buff also takes it out of the running list, so it does not outlive its tile.
    EXPECT_EQ(w.buffs->running.count("buff-1"), 0u);
}

TEST(TileLifeCycle, TheWornCostumesItemMarksItAndItsRemovalTakesTheCostumeOff) {
    BoardWorld w;
    w.BoardWith({{0, 0, "Stone", 1}, {0, 1, "Stone", 0}});
    w.Start();
    // Set after the start and before the tile is placed, so the new tile meets a costume that is
    // already worn.
    w.Player().ActiveCostume = "Overalls";
    auto worn = w.Board().PlaceNewTile({.Type = TileType::Stone, .Level = 1});
    w.Frames(1);
    auto* tile = dynamic_cast<SingleMergeTile*>(worn.get());
    EXPECT_TRUE(Shown(tile->EquippedClothingBackground));
    EXPECT_TRUE(Shown(tile->ClothingIcon));
    // Putting on another costume clears the mark at once, without a frame. "Overalls" is then put
    // back on, because the removal below takes off a costume only if it is the worn one. The
    // changes themselves do not count as taking off.
    w.costume->Wear("Beach");
    EXPECT_FALSE(Shown(tile->EquippedClothingBackground));
    w.costume->Wear("Overalls");
    EXPECT_TRUE(Shown(tile->EquippedClothingBackground));
    EXPECT_EQ(w.costume->takenOff, 0);
    worn->Destroy(true);
    EXPECT_EQ(w.costume->takenOff, 1) << "the worn costume's item left the board";
}

TEST(TileLifeCycle, MarksShowTheProducersEnergyTheChainsTopAndANeededItem) {
    BoardWorld w;
    w.BoardWith({{0, 0, "ProducerWood", 0}, {0, 1, "Wood", 4}, {0, 2, "Wood", 3}, {-5, -3, "BlockedTile", 0}});
    // A need names both type and level, so of the two Wood items only the level 3 one gets the
    // check mark.
    w.tasks->needed = {{TileType::Wood, 3}};
    w.Start();
    auto* producer = w.SingleAt({0, 0});
    EXPECT_TRUE(Shown(producer->EnergySprite));
    EXPECT_EQ(producer->EnergySprite->sprite, "Atlas/Boards/Energy_1");
    EXPECT_TRUE(Shown(w.SingleAt({0, 1})->MaxMergeSprite));
    EXPECT_FALSE(Shown(w.SingleAt({0, 2})->MaxMergeSprite));
    EXPECT_TRUE(Shown(w.SingleAt({0, 2})->CheckMark));
    EXPECT_FALSE(Shown(w.SingleAt({0, 1})->CheckMark));
    // A blocker sits two steps lower than the items.
    EXPECT_EQ(w.SingleAt({-5, -3})->TileSprite->sortingOrder, w.SingleAt({0, 1})->TileSprite->sortingOrder - 2);
}

TEST(TileLifeCycle, TheCheckMarksFollowTheCardsWhenTheRegistrySaysTheyChanged) {
    BoardWorld w;
    w.BoardWith({{0, 1, "Wood", 4}, {0, 2, "Wood", 3}});
    w.tasks->needed = {{TileType::Wood, 3}};
    w.Start();
    EXPECT_TRUE(Shown(w.SingleAt({0, 2})->CheckMark));
    EXPECT_FALSE(Shown(w.SingleAt({0, 1})->CheckMark));
    // Changing the list alone moves no mark. The tiles look again when ChangeCards tells them to,
    // and then both marks swap at once, without a frame.
    w.tasks->needed = {{TileType::Wood, 4}};
    EXPECT_TRUE(Shown(w.SingleAt({0, 2})->CheckMark)) << "nothing said the cards changed";
    w.tasks->ChangeCards();
    EXPECT_FALSE(Shown(w.SingleAt({0, 2})->CheckMark));
    EXPECT_TRUE(Shown(w.SingleAt({0, 1})->CheckMark));
}

TEST(TileLifeCycle, OnAShrineGridNoTileShowsTheCheckMark) {
    BoardWorld w;
    // The board will hold a Magic tile while Magic 0 is needed, so a missing check mark is not for
    // lack of a card asking for it.
    w.tasks->needed = {{TileType::Magic, 0}};
    w.Start();
    Pebblefen::Data::MergeGridConfig puzzle;
    puzzle.Identifier = "TestShrine";
    // The second index is the column. Counted from the corner cell {-5, -3}, column 3 gives x = -2
    // and row 4 gives y = 1, which is the cell read below.
    puzzle.GridMatrix[4][3].Type = TileType::Magic;
    puzzle.GridMatrix[4][3].IsEmpty = false;
    w.Board().Configure(puzzle);
    auto* tile = w.SingleAt({-2, 1});
    ASSERT_NE(tile, nullptr);
    EXPECT_FALSE(Shown(tile->CheckMark));
    // Runs the background update once more, because the mark must stay hidden after a refresh too,
    // not just when the tile is first set up.
    w.Board().UpdateTileBackgrounds();
    EXPECT_FALSE(Shown(tile->CheckMark));
}

}  // namespace
