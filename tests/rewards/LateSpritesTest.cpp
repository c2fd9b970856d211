// Item pictures that arrive after the window moved on: a random-rewards window that shows
// another box by then keeps its own picture and rows, while a picture for what it still shows
// replaces the loading placeholder.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "WidgetTestSupport.h"
#include "rewards/RandomRewardsView.h"

namespace {

using namespace Pebblefen;
using namespace Pebblefen::Rewards;

// Item sprites that arrive only when the test says so.
class LateSprites final : public Data::IMergeTileSprites {
public:
    std::string GetCachedMergeTile(Data::TileType, int) const override { return {}; }
    // Keeps the callback instead of calling it. The name it will deliver joins type and level, so
    // Wood at level 1 arrives as "Wood_1".
    void LoadMergeTileSpriteAsync(Data::TileType type, int level,
                                  std::function<void(const std::string&)> onLoaded) override {
        pending.push_back({Data::ToString(type) + "_" + std::to_string(level), std::move(onLoaded)});
    }
    void ArriveAll() {
        // The list is moved out before any callback runs: a callback that asks for another picture
        // appends to `pending`, which would invalidate the loop if it ran over that same vector.
        // Such a request waits for the next ArriveAll.
        auto now = std::move(pending);
        pending.clear();
        for (auto& [name, done] : now) done(name);
    }
    std::vector<std::pair<std::string, std::function<void(const std::string&)>>> pending;
};

Data::ProducerData::ProducedItem Tile(Data::TileType type, int level) {
    Data::ProducerData::ProducedItem item;
    item.Type = type;
    item.Level = level;
    item.Weight = 1;
    return item;
}

// The title and the icon come from the same type, so a test can tell from either one which box the
// window shows. The single reward holds one level 1 tile.
RandomRewardsData Box(Data::TileType icon, Data::TileType item) {
    RandomRewardsData data;
    data.Title = Data::ToString(icon);
    data.IconTileType = icon;
    data.RandomRewards = {{"loading", "1", Data::RewardType::Tile, {}, {Tile(item, 1)}}};
    return data;
}

struct LateWorld {
    LateWorld() {
        game = widgets.Game();
        game->SetMergeTileSprites(&sprites);
        view->Construct(Di::Optional<Core::ILocalizedTextProvider>(widgets.texts), Di::Optional<Data::GameData>(game),
                        nullptr, nullptr, widgets.bus, nullptr, {});
    }
    // The game data was given the address of `sprites`, a member that is about to go, while others
    // may still share the game data. The destructor's body runs before any member is destroyed, so
    // the pointer is cleared in time.
    ~LateWorld() { game->SetMergeTileSprites(nullptr); }
    WidgetTest::WidgetWorld widgets;
    std::shared_ptr<Data::GameData> game;
    LateSprites sprites;
    std::shared_ptr<RandomRewardsView> view = std::make_shared<RandomRewardsView>();
};

TEST(LateSprites, APictureForTheShownBoxReplacesThePlaceholder) {
    LateWorld w;
    w.view->Rebuild(Box(Data::TileType::Chest, Data::TileType::Wood));
    EXPECT_EQ(w.view->Icon, w.game->LoadingIcon());
    // The box's icon is requested at level 0 and its reward at level 1, hence "Chest_0" and
    // "Wood_1" below.
    w.sprites.ArriveAll();
    EXPECT_EQ(w.view->Icon, "Chest_0");
    ASSERT_EQ(w.view->Rewards.size(), 1u);
    EXPECT_EQ(w.view->Rewards[0].RewardSprite, "Wood_1");
}

TEST(LateSprites, APictureThatArrivesAfterTheWindowShowsAnotherBoxChangesNothing) {
    LateWorld w;
    w.view->Rebuild(Box(Data::TileType::Chest, Data::TileType::Wood));
    // The first box's callbacks are set aside so that they can be run after the second Rebuild,
    // apart from the requests which that one makes.
    auto first = std::move(w.sprites.pending);
    w.sprites.pending.clear();
    w.view->Rebuild(Box(Data::TileType::ProducerWood, Data::TileType::Gold));
    for (auto& [name, done] : first) done(name);  // the first box's pictures, late
    EXPECT_EQ(w.view->Title, "ProducerWood");
    EXPECT_EQ(w.view->Icon, w.game->LoadingIcon());
    EXPECT_EQ(w.view->Rewards[0].RewardSprite, w.game->LoadingIcon());
    // The second box's own pictures must still get through, so ignoring the late ones may not stop
    // the window from taking those it waits for.
    w.sprites.ArriveAll();
    EXPECT_EQ(w.view->Icon, "ProducerWood_0");
    EXPECT_EQ(w.view->Rewards[0].RewardSprite, "Gold_1");
}

}  // namespace
