// The board's install functions in containers like the game's: the signals declared typed in the
// global container, the counts and the settings there, and in the game-start container the
// board, the screen, the storage events, the tile pool under "TilePool" (each tile made when first
// needed) and the effect pools.
#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "board/BoardSettings.h"
#include "board/BoardSignals.h"
#include "board/IMergeGridCountCache.h"
#include "board/MergeGridCountCache.h"
#include "board/StorageEventSender.h"
#include "board/TileEffects.h"
#include "platform/engine/GameObject.h"
#include "rewards/EffectPools.h"

namespace {

using namespace BoardTest;
using namespace Pebblefen::Board;

TEST(BoardInstall, TheGlobalContainerDeclaresTheBoardsSignalsAndHoldsItsCounts) {
    BoardWorld w;
    w.Start(false);
    auto& bus = w.global.Bus();
    EXPECT_TRUE(bus.IsDeclared<TileUpdateSignal>());
    EXPECT_TRUE(bus.IsDeclared<MergeGrid::GridUpdatedSignal>());
    EXPECT_TRUE(bus.IsDeclared<MergeGrid::FullGridSignal>());
    EXPECT_TRUE(bus.IsDeclared<MergeGrid::HideInfoPanelSignal>());
    EXPECT_TRUE(bus.IsDeclared<MergeGrid::RemoveRequirementsSignal>());
    EXPECT_TRUE(bus.IsDeclared<MaxTileUpdatedSignal>());
    EXPECT_TRUE(bus.IsDeclared<OnMergeSignal>());
    EXPECT_TRUE(bus.IsDeclared<MergeArea::ShowSignal>());
    EXPECT_TRUE(bus.IsDeclared<MergeArea::ShowInventorySignal>());
    EXPECT_TRUE(bus.IsDeclared<MergeArea::ShowInventoryAndStorageSignal>());
    EXPECT_TRUE(bus.IsDeclared<MergeArea::HideSignal>());

    auto cache = w.global.Resolve<MergeGridCountCache>();
    EXPECT_EQ(w.global.Resolve<IMergeGridCountCache>().get(), cache.get());
    // Over the real remote settings' defaults.
    auto settings = w.global.Resolve<IBoardSettings>();
    EXPECT_FLOAT_EQ(settings->BubbleSpawnChance(), 0.05f);
    EXPECT_EQ(settings->EnergyBoostUnlockLevel2(), 999);
}

TEST(BoardInstall, TheGameContainerHoldsTheBoardTheScreenThePoolsAndTheStorageEvents) {
    BoardWorld w;
    w.BoardWith({});
    w.Start(false);
    EXPECT_NE(w.game->TryResolve<MergeGrid>(), nullptr);
    EXPECT_NE(w.game->TryResolve<MergeArea>(), nullptr);
    EXPECT_NE(w.game->TryResolve<StorageEventSender>(), nullptr);
    // An empty board builds no tile and no effect: each is made when the board first needs it.
    auto pool = w.game->Resolve<SingleMergeTile::Pool>();
    EXPECT_EQ(pool->NumTotal(), 0u);
    for (const auto& entry : Pebblefen::Rewards::EffectPools::MergeTileEffects) {
        // The game scene's pools are here; the interface scene's are its parent's.
        auto effects = w.game->TryResolve<MergeTileEffect::Pool>(entry.id);
        if (entry.scene == Pebblefen::Rewards::EffectScene::Interface) continue;
        ASSERT_NE(effects, nullptr) << entry.id;
        EXPECT_EQ(effects->NumTotal(), 0u) << entry.id;
    }
    auto grid = w.game->Resolve<MergeGrid>();
    ASSERT_NE(grid->PlaceNewTile({.Type = Pebblefen::Data::TileType::Coffee, .Level = 0}), nullptr);
    EXPECT_EQ(pool->NumTotal(), 1u);
    EXPECT_EQ(pool->NumActive(), 1u);
    // Made under "TilePool", it went to the board's cell.
    ASSERT_NE(w.scene->Find("TilePool"), nullptr);
    EXPECT_EQ(w.scene->Find("TilePool")->Children().size(), 0u);
}

}  // namespace
