// The pieces around buildings: a building list's tile offered for sale, an upgrade's cost label
// that follows the coin balance (and leaves the wallet when it goes), a building view's own id,
// and the layout tool that snaps objects to the island's cells.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "framework/core/INumberFormatter.h"
#include "platform/base/Value.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/WorldTransform.h"
#include "rewards/WalletTestSupport.h"
#include "world/buildings/BuildingTile.h"
#include "world/buildings/BuildingUpgradeItem.h"
#include "world/buildings/BuildingView.h"
#include "world/buildings/PrefabCluster.h"

using namespace Pebblefen::World;

namespace {

// Writes down how it was asked for the short form.
class ShortForms final : public Pebblefen::Framework::Core::INumberFormatter {
public:
    // The arguments come back as text, so a label shows how it was asked: 1234.5 with two places
    // and details becomes "1234/2/detailed". The cast cuts the fraction off.
    std::string ToKmb(double num, int decimalPlaces, bool detailed) const override {
        return std::to_string(static_cast<int>(num)) + "/" + std::to_string(decimalPlaces) +
               (detailed ? "/detailed" : "");
    }
    // This form and the two below give empty text, so a label that used one of them would not
    // match what the test expects.
    std::string FormatDuration(Pebblefen::Framework::Core::TimeSpan) const override { return {}; }
    std::string FormatDurationWithSeconds(Pebblefen::Framework::Core::TimeSpan) const override { return {}; }
    std::string DecimalFormat(double) const override { return {}; }
};

// The two views share one BuildingId, so a difference between their ids cannot come from the data.
// The cells are 2 wide and start at x = 0.5, which tells snapping to this grid apart from rounding
// to even numbers.
const char* kScene = R"(
scene: Island
objects:
  - name: Tile
    components: [{type: BuildingTile}]
  - name: Upgrade
    components: [{type: BuildingUpgradeItem, Cost: 1234.5}]
  - name: Views
    children:
      - {name: A, components: [{type: BuildingView, BuildingId: Blacksmith}]}
      - {name: B, components: [{type: BuildingView, BuildingId: Blacksmith}]}
  - name: Cells
    position: [0.5, 0]
    components: [{type: TileGrid, cellSize: [2, 2]}]
  - name: Cluster
    components: [{type: PrefabCluster, Grid: Cells, ChildContainer: Props}]
  - name: Props
    children:
      - {name: Bush, position: [3.1, 1.9]}
      - {name: Rock, position: [-0.2, -2.5]}
      - name: Pile
        position: [4.6, 0.3]
        children: [{name: Stone, position: [0.1, 0.1]}]
)";

class BuildingParts : public testing::Test {
protected:
    void SetUp() override {
        world.runtime.Scenes().LoadSceneNow(Engine::ParseYaml(kScene, "Island.yaml"), "Island",
                                            Engine::LoadSceneMode::Additive);
    }
    // The result of the search is used unchecked, so the path has to name an object that exists in
    // the scene.
    Engine::GameObject& Obj(const char* path) { return *world.runtime.Scenes().FindByPath(path); }
    Engine::Vec2 At(const char* path) { return Engine::WorldPositionOf(Obj(path)); }

    WalletTest::WalletWorld world;
};

TEST_F(BuildingParts, ATileIsOfferedForTenThousandCoins) {
    auto& tile = *Obj("Tile").GetComponent<BuildingTile>();
    // The view tree is initialized first, because the values read below are expected to be filled
    // by then.
    Pebblefen::Framework::Ui::DeclarativeView::InitializeTree(Obj("Tile"));
    EXPECT_TRUE(tile.IsAvailableForPurchase.Get());
    EXPECT_EQ(tile.BuyAmount.Get(), "10k");
    EXPECT_EQ(tile.BuyCurrency.Get(), "Coins");
}

TEST_F(BuildingParts, AnUpgradesCostLabelFollowsTheCoinsAndLeavesTheWalletWithTheView) {
    auto& wallet = world.Wallet();
    // Counted before Construct, so the later comparison holds however many listeners the wallet
    // already had.
    const auto listeners = wallet.OnGoldUpdated.Count();
    auto& upgrade = *Obj("Upgrade").GetComponent<BuildingUpgradeItem>();
    upgrade.Construct(world.wallet, std::make_shared<ShortForms>());
    EXPECT_EQ(upgrade.CostLabelText.Get(), "") << "written when the coins change";
    // The amount does not matter to the label; the change itself makes the item write its cost.
    wallet.ModifyBalance(25, "Test", "None");
    EXPECT_EQ(upgrade.CostLabelText.Get(), "1234/2/detailed") << "the cost, two places, detailed";
    int clicks = 0;
    upgrade.OnClick.AddListener([&] { ++clicks; }, {});
    upgrade.Click();
    EXPECT_EQ(clicks, 1);
    world.runtime.Destroy(Obj("Upgrade"));
    // One frame passes before the listeners are counted, so that the destruction has run its
    // course.
    world.runtime.RunFrame(0.02);
    EXPECT_EQ(wallet.OnGoldUpdated.Count(), listeners);
    wallet.ModifyBalance(5, "Test", "None");  // nobody left to write to
}

TEST_F(BuildingParts, EveryBuildingViewHasAnIdOfItsOwn) {
    const std::string a = Obj("Views/A").GetComponent<BuildingView>()->Id;
    const std::string b = Obj("Views/B").GetComponent<BuildingView>()->Id;
    // The usual text form of a UUID: 36 characters, with the first dash after eight.
    EXPECT_EQ(a.size(), 36u);
    EXPECT_EQ(a[8], '-');
    EXPECT_NE(a, b);
}

TEST_F(BuildingParts, SnappingMovesEachDirectChildToTheCornerOfItsCell) {
    // Taken before the snap, since afterwards the old distance could no longer be known.
    const Engine::Vec2 stone = At("Props/Pile/Stone") - At("Props/Pile");
    // Each coordinate is rounded down to a cell's start, also below zero. For Rock, (-0.2 - 0.5) /
    // 2 = -0.35 becomes -1, which gives 0.5 - 2 = -1.5; cutting the fraction off would give 0.5
    // instead.
    Obj("Cluster").GetComponent<PrefabCluster>()->SnapToGrid();
    // Cells of 2 from x = 0.5: (3.1, 1.9) lies in the cell from (2.5, 0), (-0.2, -2.5) in the one from (-1.5, -4).
    EXPECT_NEAR(At("Props/Bush").x, 2.5f, 1e-5);
    EXPECT_NEAR(At("Props/Bush").y, 0, 1e-5);
    EXPECT_NEAR(At("Props/Rock").x, -1.5f, 1e-5);
    EXPECT_NEAR(At("Props/Rock").y, -4, 1e-5);
    EXPECT_NEAR(At("Props/Pile").x, 4.5f, 1e-5);  // (4.6, 0.3): the cell from (4.5, 0)
    // A child's own children move with it.
    EXPECT_NEAR((At("Props/Pile/Stone") - At("Props/Pile")).x, stone.x, 1e-5);
}

}  // namespace
