// The merge-prompt action on a real board: it aims the board's hint (type and level, hand,
// idle time, trapped items) or forces a pair from the places its finders give when it runs,
// and the hint picks its pair in the same frame.
#include <gtest/gtest.h>

#include <memory>

#include "board/BoardTestSupport.h"
#include "board/MergePromptAnimation.h"
#include "platform/async/Scheduler.h"
#include "tutorial/engine/Actions.h"
#include "tutorial/engine/PositionFinder.h"

namespace {

using namespace BoardTest;
using Pebblefen::Board::MergePromptAnimation;
using Pebblefen::Data::TileType;

// A finder with a fixed place that counts its calls, so a test can tell when the action asks for a
// position.
class At final : public Pebblefen::Tutorial::PositionFinder {
public:
    At(float x, float y) : at{x, y, 0} {}
    Pebblefen::Data::Float3 GetPosition() override {
        ++asked;
        return at;
    }
    Pebblefen::Data::Float3 at;
    int asked = 0;
};

class MergePromptAction : public testing::Test {
protected:
    void SetUp() override {
        // Two pairs can merge here, the level 1 tiles and the level 2 tiles, so the pair the hint
        // picks shows whether the target level was respected.
        w.BoardWith({{-5, 5, "Wood", 1}, {-4, 5, "Wood", 1}, {-3, 5, "Wood", 2}, {-2, 5, "Wood", 2}});
        w.Start();
        actions.Store(*w.game);
        // Resolved from the same game the actions were stored from, so the tests read the very
        // hint that the action changes.
        hint = w.game->Resolve<MergePromptAnimation>();
    }
    // Starts the action and expects it to finish inside Start, with no frame run. The helper
    // returns void because ASSERT_TRUE needs that.
    void Run(Pebblefen::Tutorial::TutorialAction& action) {
        auto run = w.app.runtime.Scheduler().Start(action.Invoke(), alive);
        ASSERT_TRUE(run.IsCompleted()) << "done at once";
    }
    BoardWorld w;
    Pebblefen::Tutorial::Actions actions;
    std::shared_ptr<MergePromptAnimation> hint;
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

TEST_F(MergePromptAction, AimsTheHintAtATypeAndLevelAndPicksItsPairAtOnce) {
    auto producer = std::make_shared<At>(7, 8);
    // The level names the tile to be made, not the tiles to merge: 3 asks for a pair of level 2.
    auto action = actions.MergePrompt(false, TileType::Wood, 3, 6, producer, false);  // make a Wood 3
    EXPECT_EQ(producer->asked, 0) << "nothing is asked before the action runs";
    Run(*action);
    EXPECT_EQ(hint->TargetTileType, TileType::Wood);
    EXPECT_EQ(hint->TargetTileLevel, 3);
    EXPECT_FALSE(hint->ShowHand);
    EXPECT_FALSE(hint->IncludeTrapped);
    EXPECT_FLOAT_EQ(hint->HandIdleIntervalSeconds, 6);
    EXPECT_EQ(hint->ProducerPosition, (Engine::Vec2{7, 8}));
    EXPECT_FALSE(hint->ForcedFirstPosition);
    // No frame has run since the action, so the tiles can be set only if the action itself made
    // the hint choose.
    ASSERT_TRUE(hint->FirstTile() && hint->SecondTile()) << "the pair is chosen in this frame";
    EXPECT_EQ(hint->FirstTile()->Level(), 2) << "the two Wood 2 make it";
}

TEST_F(MergePromptAction, TheForcedPairShowsTheHandFromTheFirstPlaceToTheSecond) {
    // Set to a value of its own beforehand, so the last check can tell an interval left alone from
    // one that was reset.
    hint->WiggleIdleIntervalSeconds = 9;
    // This form takes just the two places. Type, level, hand, idle time and trapped items then get
    // the fixed values checked below, and no producer place is set.
    auto action = actions.MergePrompt(std::make_shared<At>(1, 2), std::make_shared<At>(3, 4));
    Run(*action);
    EXPECT_EQ(hint->TargetTileType, TileType::None) << "any pair";
    EXPECT_EQ(hint->TargetTileLevel, 0);
    EXPECT_TRUE(hint->ShowHand);
    EXPECT_TRUE(hint->IncludeTrapped);
    EXPECT_FLOAT_EQ(hint->HandIdleIntervalSeconds, 0);
    EXPECT_FALSE(hint->ProducerPosition);
    EXPECT_EQ(hint->ForcedFirstPosition, (Engine::Vec2{1, 2}));
    EXPECT_EQ(hint->ForcedSecondPosition, (Engine::Vec2{3, 4}));
    EXPECT_FLOAT_EQ(hint->WiggleIdleIntervalSeconds, 9) << "the wiggle's interval stays";
}

}  // namespace
