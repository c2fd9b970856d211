// The idle board's hint: which pair the search picks (its skips, the partner order, the last
// qualifying item winning), the aimed search's descent to lower levels and its producer
// pointer, producer pairs, and when the hand and the wiggle show.
#include <gtest/gtest.h>

#include <cmath>

#include "BoardTestSupport.h"
#include "board/IProducerPointer.h"
#include "board/MergePromptAnimation.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/SpriteRenderer.h"

namespace {

using namespace BoardTest;
using Pebblefen::Board::MergePromptAnimation;

// One row holds the board, the pair expected from the search and the two flags expected after it.
// A row that leaves the last members out still checks them: both flags default to false, so an
// ordinary item pair must also leave the producer pointer and the producer pair off.
struct HintCase {
    const char* name;
    std::vector<Item> items;
    std::optional<Cell> first, second;  // none: no pair
    // Runs once the board has started and before the search, so it can set the hint's public
    // fields or the world's task list. A row without it searches with the hint's own defaults.
    std::function<void(MergePromptAnimation&, BoardWorld&)> aim = {};
    bool producerPointer = false;
    bool producerPair = false;
};
class HintSearch : public testing::TestWithParam<HintCase> {};

// Maps a null tile to an empty optional, so "no pair" compares equal to a row's nullopt instead of
// the test calling GridPosition through a null pointer.
std::optional<Cell> CellOf(const std::shared_ptr<Pebblefen::Board::IMergeTile>& tile) {
    if (!tile) return std::nullopt;
    return tile->GridPosition();
}

// Calls RefreshPair directly and lets no time pass, so the choice of the pair is checked apart
// from the idle clock that decides when it is shown. The cells are compared in order: the same two
// cells swapped between first and second fail the row.
TEST_P(HintSearch, PicksThePairTheRulesName) {
    const HintCase& c = GetParam();
    BoardWorld w;
    w.BoardWith(c.items);
    w.Start();
    auto hint = w.game->Resolve<MergePromptAnimation>();
    if (c.aim) c.aim(*hint, w);
    hint->RefreshPair();
    EXPECT_EQ(CellOf(hint->FirstTile()), c.first);
    EXPECT_EQ(CellOf(hint->SecondTile()), c.second);
    EXPECT_EQ(hint->IsHighlightingProducer(), c.producerPointer);
    EXPECT_EQ(hint->IsProducerPair(), c.producerPair);
}

// Three neighbouring cells of one row. With equal free items in all three the search must answer C
// and then A: C is the last item that qualifies, and A is the first partner met for it. Moving
// these cells can therefore change the expected order of a pair.
const Cell A{-5, 5}, B{-4, 5}, C{-3, 5};

INSTANTIATE_TEST_SUITE_P(
    Cases, HintSearch,
    testing::Values(
        HintCase{"TheLastQualifyingItemWinsWithItsFirstPartner",
                 {{A.x, A.y, "Wood", 1}, {B.x, B.y, "Wood", 1}, {C.x, C.y, "Wood", 1}},
                 C,
                 A},
        HintCase{"ASlimedPartnerComesFirst",
                 {{A.x, A.y, "Wood", 1}, Trapped({B.x, B.y, "Wood", 1}), {C.x, C.y, "Wood", 1}},
                 C,
                 B},
        HintCase{"WithoutSlimedPartnersThereIsNoPair",
                 {{A.x, A.y, "Wood", 1}, Trapped({B.x, B.y, "Wood", 1})},
                 std::nullopt,
                 std::nullopt,
                 [](MergePromptAnimation& h, BoardWorld&) { h.IncludeTrapped = false; }},
        HintCase{"APartnerWithSlimeLeftIsNoPartner",
                 {{A.x, A.y, "Wood", 1}, Trapped({B.x, B.y, "Wood", 1}, 2)},
                 std::nullopt,
                 std::nullopt},
        HintCase{"AtTheMergeLimit", {{A.x, A.y, "Wood", 4}, {B.x, B.y, "Wood", 4}}, std::nullopt, std::nullopt},
        HintCase{"NeededByATask",
                 {{A.x, A.y, "Wood", 2}, {B.x, B.y, "Wood", 2}},
                 std::nullopt,
                 std::nullopt,
                 [](MergePromptAnimation&, BoardWorld& w) {
                     // The need names a type and a level, and both items on the board are exactly
                     // Wood 2. Without this entry the two would be an ordinary pair, so the
                     // missing pair comes from the task alone.
                     w.tasks->needed.insert({TileType::Wood, 2});
                 }},
        HintCase{"Scissors",
                 {{A.x, A.y, "BoosterScissors", 0}, {B.x, B.y, "BoosterScissors", 0}},
                 std::nullopt,
                 std::nullopt},
        HintCase{"Mirrors",
                 {{A.x, A.y, "BoosterMergeMirror", 0}, {B.x, B.y, "BoosterMergeMirror", 0}},
                 std::nullopt,
                 std::nullopt},
        HintCase{"Boxed", {Boxed({A.x, A.y, "Wood", 1}), Boxed({B.x, B.y, "Wood", 1})}, std::nullopt, std::nullopt},
        HintCase{
            "Bubbled", {Bubbled({A.x, A.y, "Wood", 1}), Bubbled({B.x, B.y, "Wood", 1})}, std::nullopt, std::nullopt},
        HintCase{"Crates", {{A.x, A.y, "ChoiceCrate", 0}, {B.x, B.y, "ChoiceCrate", 0}}, std::nullopt, std::nullopt},
        HintCase{
            "DifferentLevelsAreNoPair", {{A.x, A.y, "Wood", 1}, {B.x, B.y, "Wood", 2}}, std::nullopt, std::nullopt},
        // Aimed at Wood 3: the level below holds only slimed items, so the search goes down.
        HintCase{"AimedItDescendsPastSlimedLevels",
                 {Trapped({A.x, A.y, "Wood", 2}),
                  Trapped({B.x, B.y, "Wood", 2}),
                  {0, 0, "Wood", 1},
                  {1, 0, "Wood", 1},
                  {-5, -3, "Stone", 0},
                  {-4, -3, "Stone", 0}},
                 Cell{1, 0},
                 Cell{0, 0},
                 [](MergePromptAnimation& h, BoardWorld&) {
                     // Aiming at Wood 3 makes Wood 2 the first level to look at. Its two slimed
                     // items give no pair, so the Wood 1 items are taken, the later one at (1, 0)
                     // first. The two Stone 0 items would also match each other, but they are not
                     // of the target type and must stay out of the answer.
                     h.TargetTileType = TileType::Wood;
                     h.TargetTileLevel = 3;
                 }},
        HintCase{"AimedAtWhatIsAlreadyThereNothing",
                 {{A.x, A.y, "Wood", 2}, {0, 0, "Wood", 1}, {1, 0, "Wood", 1}},
                 std::nullopt,
                 std::nullopt,
                 [](MergePromptAnimation& h, BoardWorld&) {
                     // A Wood 2 already lies on the board, so the aim is met. The two Wood 1 items
                     // could still merge into another one, yet no pair is expected, and the
                     // producer position set below must not switch the pointer on either.
                     h.TargetTileType = TileType::Wood;
                     h.TargetTileLevel = 2;
                     h.ProducerPosition = Engine::Vec2{0, 0};
                 }},
        HintCase{"AimedWithNothingBelowThePointerGoesToTheProducer",
                 {{0, 0, "Stone", 0}, {1, 0, "Stone", 0}},
                 std::nullopt,
                 std::nullopt,
                 [](MergePromptAnimation& h, BoardWorld&) {
                     // No Wood lies on the board, so no lower level can lead to Wood 2, and the
                     // Stone pair does not count for this aim. What is left is the producer: the
                     // pair stays empty while IsHighlightingProducer turns true.
                     h.TargetTileType = TileType::Wood;
                     h.TargetTileLevel = 2;
                     h.ProducerPosition = Engine::Vec2{0, 0};
                 },
                 true},
        // Early in the game two equal producers come before any item pair.
        HintCase{"AProducerPair",
                 {{A.x, A.y, "Wood", 1}, {B.x, B.y, "Wood", 1}, {0, 0, "ProducerWood", 0}, {1, 0, "ProducerWood", 0}},
                 Cell{0, 0},
                 Cell{1, 0},
                 [](MergePromptAnimation& h, BoardWorld&) { h.ProducerPairHints = true; },
                 false,
                 true},
        HintCase{"ASlimedProducerIsOnlyASecond",
                 {Trapped({0, 0, "ProducerWood", 0}), {1, 0, "ProducerWood", 0}},
                 Cell{1, 0},
                 Cell{0, 0},
                 [](MergePromptAnimation& h, BoardWorld&) { h.ProducerPairHints = true; },
                 false,
                 true}),
    [](const auto& p) { return std::string(p.param.name); });

// When the hand and the wiggle show: the hand only for new players after 15 idle seconds, the
// wiggle after 4.
struct ShowCase {
    const char* name;
    int xpLevel;
    // Seconds waited after the reset. The test then watches for up to another second and a half,
    // so a row that expects no wiggle must leave room for that: 2 + 1.5 = 3.5 seconds stays under
    // the 4 at which the wiggle starts.
    double idle;
    bool hand;
    bool wiggle;
};
class HintShows : public testing::TestWithParam<ShowCase> {};

TEST_P(HintShows, TheHandForNewPlayersTheWiggleForAll) {
    BoardWorld w;
    w.BoardWith({{A.x, A.y, "Wood", 1}, {B.x, B.y, "Wood", 1}});
    w.Start();
    w.Player().XpLevel = GetParam().xpLevel;
    auto hint = w.game->Resolve<MergePromptAnimation>();
    // Only two items lie on the board, so B belongs to the pair whichever of them comes first, and
    // its picture is a fair one to watch for the wiggle.
    auto& sprite = *w.SingleAt(B)->TileSprite.Get()->Owner();
    // Read before any idle time passes, so later scales are compared with the picture at rest and
    // not with one caught in the middle of a bounce.
    const float rest = sprite.GetTransform().localScale.x;
    hint->Reset();
    w.Seconds(GetParam().idle);
    EXPECT_EQ(hint->IsHandShown(), GetParam().hand);
    // The pair is expected in each row, even after 2 seconds when neither hand nor wiggle shows.
    // Finding a pair and showing it are separate steps.
    EXPECT_EQ(hint->FirstTile() != nullptr, true);
    // A wiggling item's picture bounces at some frame of the next second and a half.
    bool bounced = false;
    // Samples frame by frame because a bouncing picture passes through its resting scale, where a
    // single look would miss it. The loop ends at the first frame that differs by more than 0.01.
    for (int i = 0; i < 90 && !bounced; ++i) {
        w.Frames(1);
        bounced = std::abs(sprite.GetTransform().localScale.x - rest) > 0.01f;
    }
    EXPECT_EQ(bounced, GetParam().wiggle);
}

INSTANTIATE_TEST_SUITE_P(Players, HintShows,
                         testing::Values(ShowCase{"NewPlayerSoon", 0, 2, false, false},
                                         ShowCase{"NewPlayerWiggleAfterFour", 0, 6, false, true},
                                         ShowCase{"NewPlayerHandAfterFifteen", 0, 17, true, true},
                                         ShowCase{"LevelFourGetsNoHand", 4, 17, false, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(MergeHint, AMoveRestartsTheIdleClockAndHidesTheHand) {
    BoardWorld w;
    w.BoardWith({{A.x, A.y, "Wood", 1}, {B.x, B.y, "Wood", 1}, {0, 0, "Stone", 0}});
    w.Start();
    auto hint = w.game->Resolve<MergePromptAnimation>();
    hint->Reset();
    w.Seconds(17);
    ASSERT_TRUE(hint->IsHandShown());
    // The stone goes to an empty cell and merges with nothing, so the Wood pair is still there.
    // The hand must go because the player moved something, not because the hint lost its pair.
    w.Drag({0, 0}, {1, 0});
    EXPECT_FALSE(hint->IsHandShown());
    // Had the drag only hidden the hand without restarting the clock, 17 + 3 = 20 idle seconds
    // would be past the 15 and the hand would be back by now.
    w.Seconds(3);
    EXPECT_FALSE(hint->IsHandShown());
}

// The aimed hint with nothing to merge points at the producer through the tutorial's hand (the
// board's port): for new players after the idle interval, asked again each frame, and put away
// when the hint is reset.
class ProducerPointer final : public Pebblefen::Board::IProducerPointer {
public:
    // Keeps the last position and counts the calls, so the test can tell a pointer that is asked
    // for again each frame from one that is shown once.
    void ShowProducerPointer(Engine::Vec2 world, std::optional<Engine::Vec2> screen) override {
        ++shows;
        at = world;
        hadScreen = screen.has_value();
    }
    void HideProducerPointer() override { ++hides; }
    int shows = 0, hides = 0;
    Engine::Vec2 at;
    bool hadScreen = false;
};

TEST(MergeHint, AnAimedHintWithNothingToMergePointsAtTheProducerThroughTheTutorialsHand) {
    auto pointer = std::make_shared<ProducerPointer>();
    BoardWorld w;
    // The binding has to be in place before Start builds the game. The instance is shared with the
    // test, which reads the counters straight from it.
    w.installGame = [pointer](Di::Container& c) { c.Bind<Pebblefen::Board::IProducerPointer>().FromInstance(pointer); };
    w.BoardWith({{0, 0, "Stone", 0}, {1, 0, "Stone", 0}});
    w.Start();
    auto hint = w.game->Resolve<MergePromptAnimation>();
    hint->TargetTileType = TileType::Wood;
    hint->TargetTileLevel = 2;
    hint->ProducerPosition = Engine::Vec2{1.5f, -2};
    hint->Reset();
    w.Seconds(10);
    EXPECT_EQ(pointer->shows, 0) << "not before the idle interval";
    // Together with the 10 seconds before, this makes 17 idle seconds, past the 15 second interval
    // that the check above had not yet reached.
    w.Seconds(7);
    ASSERT_GT(pointer->shows, 1) << "asked again every frame";
    EXPECT_FLOAT_EQ(pointer->at.x, 1.5f);
    EXPECT_FLOAT_EQ(pointer->at.y, -2);
    EXPECT_TRUE(hint->IsProducerPointerShown());
    EXPECT_FALSE(hint->IsHandShown()) << "the board's own hand stays away";
    hint->Reset();
    // The count covers the whole test. The reset before the wait had no pointer on screen to put
    // away, so one call in total is expected, from the reset just above.
    EXPECT_EQ(pointer->hides, 1);
    EXPECT_FALSE(hint->IsProducerPointerShown());
}

TEST(MergeHint, APlayerPastLevelThreeGetsNoProducerPointer) {
    auto pointer = std::make_shared<ProducerPointer>();
    BoardWorld w;
    w.installGame = [pointer](Di::Container& c) { c.Bind<Pebblefen::Board::IProducerPointer>().FromInstance(pointer); };
    w.BoardWith({{0, 0, "Stone", 0}, {1, 0, "Stone", 0}});
    w.Start();
    // Board, aim and the 17 second wait bring up the pointer in the test before. Only the player's
    // level differs here, so it alone must keep the pointer away.
    w.Player().XpLevel = 4;
    auto hint = w.game->Resolve<MergePromptAnimation>();
    hint->TargetTileType = TileType::Wood;
    hint->TargetTileLevel = 2;
    hint->ProducerPosition = Engine::Vec2{0, 0};
    hint->Reset();
    w.Seconds(17);
    EXPECT_EQ(pointer->shows, 0);
}

}  // namespace
