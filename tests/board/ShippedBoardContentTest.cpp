// The board's shipped content: the item template has every part, the cells and items carry the
// names automation finds them by, the balance strip's references lead somewhere, and every
// producer on the board drops items a board can hold.
#include <gtest/gtest.h>

#include <functional>

#include "BoardTestSupport.h"
#include "board/SingleMergeTile.h"
#include "data/DataFileSource.h"
#include "platform/base/Value.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/SpriteRenderer.h"

namespace {

using namespace BoardTest;

TEST(ShippedBoard, TheItemTemplateHasEveryPart) {
    BoardWorld w;
    w.BoardWith({{0, 0, "Wood", 1}});
    w.Start();
    auto* tile = w.SingleAt({0, 0});
    for (const auto* part :
         {&tile->TileSprite, &tile->HighlightFrame, &tile->CheckMark, &tile->RequiredItemBackground,
          &tile->ClothingIcon, &tile->MaxMergeSprite, &tile->EnergySprite, &tile->LockedSprite, &tile->UnlockingSprite,
          &tile->TrappedSprite, &tile->BlackTrappedSprite, &tile->BoxedSprite, &tile->BubbledSprite,
          &tile->ProfileBackgroundSprite, &tile->ProfileSprite, &tile->PowerMergeBackground, &tile->HpProgressBar,
          &tile->EquippedClothingBackground})
        EXPECT_TRUE(*part);
    for (const auto* part : {&tile->AvatarGroup, &tile->ProducerEffect, &tile->PowerMergeEffect, &tile->ProgressCanvas,
                             &tile->EffectsParent})
        EXPECT_TRUE(*part);
    EXPECT_TRUE(tile->HighlightFrame->raycastTarget);
    EXPECT_EQ(tile->BoxedSprite->sprite, "Atlas/Boards/Boxed");
}

TEST(ShippedBoard, CellsAndItemsGoByTheirCells) {
    BoardWorld w;
    w.BoardWith({{0, 0, "Wood", 1}});
    w.Start();
    auto* cells = w.scene->Find("MergeArea/MergeGrid/Cells");
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->Children().size(), 63u);
    ASSERT_NE(w.scene->Find("MergeArea/MergeGrid/Cells/-5_-3"), nullptr);
    EXPECT_EQ(w.scene->Find("MergeArea/MergeGrid/Cells/-5_-3")->GetComponent<Engine::SpriteRenderer>()->sprite,
              "Atlas/Boards/Cell");
    EXPECT_EQ(w.scene->Find("MergeArea/MergeGrid/Cells/-4_-3")->GetComponent<Engine::SpriteRenderer>()->sprite,
              "Atlas/Boards/CellAlt");
    EXPECT_NE(w.scene->Find("MergeArea/MergeGrid/Tiles/0_0"), nullptr);
    w.Drag({0, 0}, {-1, 2});
    EXPECT_EQ(w.scene->Find("MergeArea/MergeGrid/Tiles/0_0"), nullptr);
    EXPECT_NE(w.scene->Find("MergeArea/MergeGrid/Tiles/-1_2"), nullptr);
    // A merged-away item goes back under the pool: the cell's name leads to the live item.
    w.Board().PlaceNewTile({.Type = TileType::Wood, .Level = 1}, w.Board().CellCenter({-1, 3}));
    w.Drag({-1, 3}, {-1, 2});
    auto* merged = w.scene->Find("MergeArea/MergeGrid/Tiles/-1_2");
    ASSERT_NE(merged, nullptr);
    EXPECT_TRUE(merged->ActiveInHierarchy());
    EXPECT_EQ(w.scene->Find("MergeArea/MergeGrid/Tiles")->Children().size(), 1u);
    auto pool = w.game->Resolve<Pebblefen::Board::SingleMergeTile::Pool>();
    EXPECT_EQ(pool->NumActive(), 1u);
    EXPECT_GE(pool->NumInactive(), 1u);
    EXPECT_EQ(w.scene->Find("TilePool")->Children().size(), pool->NumInactive());
}

TEST(ShippedBoard, EveryProducerDropsItemsABoardCanHold) {
    Pebblefen::Data::FolderDataFileSource files(PF_CONTENT_DIR);
    Pebblefen::Data::FixedAssetVariants variants;
    const auto achievements = Pebblefen::Data::LoadAchievementSet(files);
    Pebblefen::Data::DataLoader loader(files, variants, achievements);
    loader.LoadAll();
    for (const auto& [type, chain] : loader.TileConfig().Tiles)
        for (const auto& level : chain)
            // A random reward box never stands on the board: it opens through the reward ledger
            // into rewards, coins among them.
            if (level.Producer && level.Producer->ProducedItems && type != TileType::RandomRewardBox)
                for (const auto& item : *level.Producer->ProducedItems) {
                    EXPECT_NE(item.Type, TileType::None) << Pebblefen::Data::ToString(type) << " L" << level.Level;
                }
    const auto* inventory = loader.FindGridConfig("Inventory");
    ASSERT_NE(inventory, nullptr);
    EXPECT_EQ(inventory->Background, "Boards/InventoryBackground");
}

}  // namespace
