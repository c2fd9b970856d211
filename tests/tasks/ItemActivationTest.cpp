// An object shown while the player holds an item: shown while the board or the main board's
// reward queue holds it, hidden at the next tile update once it is gone; a blockade blocks
// nothing by itself.
#include <gtest/gtest.h>

#include "board/BoardTestSupport.h"
#include "board/MergeGrid.h"
#include "data/records/MergeGridState.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Rigidbody2D.h"
#include "tasks/BlockadeGroup.h"
#include "tasks/ItemActivationRequirement.h"

namespace {

using namespace BoardTest;
using Pebblefen::Data::MergeGridState;
using Pebblefen::Tasks::ItemActivationRequirement;

TEST(ItemActivation, ShownWhileTheBoardOrTheQueueHoldsTheItemHiddenOnceItIsGone) {
    BoardWorld w;
    w.BoardWith({{0, 0, "Wood", 2}});
    w.Start();
    auto& object = w.scene->CreateObject("Net");
    auto& requirement = object.AddComponent<ItemActivationRequirement>();
    requirement.TileType = TileType::Wood;
    requirement.TileLevel = 2;
    auto grids = w.game->Resolve<Pebblefen::Framework::Data::ISaveManager<MergeGridState>>();
    requirement.Construct(w.game->Resolve<Pebblefen::Board::MergeGrid>(), grids, w.game->Resolve<Di::SignalBus>());
    EXPECT_TRUE(object.ActiveSelf());

    // The item leaves the board: hidden at the tile update that says so.
    w.Board().RemoveTile(w.Board().CellCenter({0, 0}), true);
    EXPECT_FALSE(object.ActiveSelf());

    // Waiting in the main board's queue counts too (checked at the next update).
    Pebblefen::Data::RewardQueueItem queued;
    queued.Type = TileType::Wood;
    queued.Level = 2;
    grids->Data().Grids[MergeGridState::InventoryKey].RewardQueue.push_back(queued);
    EXPECT_TRUE(requirement.RequirementMet());
    requirement.Check();
    EXPECT_TRUE(object.ActiveSelf());
    // Another level is not the item.
    requirement.TileLevel = 3;
    requirement.Check();
    EXPECT_FALSE(object.ActiveSelf());
}

TEST(Blockade, ItsBodyIsOffOnceTheSceneStarts) {
    BoardWorld w;
    w.Start();
    auto& object = w.scene->CreateObject("Blockade");
    auto& body = object.AddComponent<Engine::Rigidbody2D>();
    object.AddComponent<Pebblefen::Tasks::BlockadeGroup>();
    EXPECT_TRUE(body.simulated);
    w.Frames(2);
    EXPECT_FALSE(body.simulated);
}

}  // namespace
