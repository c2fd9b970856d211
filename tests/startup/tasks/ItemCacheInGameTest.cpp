// An item cache on the first island in the whole game: its world task joins the registry beside
// the story (the story's markers start as before, nothing is skipped), and completing the task from
// its window collects the cache: the island's entry goes and the cooldown starts.
#include <gtest/gtest.h>

#include <algorithm>

#include "IslandGame.h"
#include "data/records/ItemCacheState.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "support/LogCapture.h"
#include "tasks/TaskMarker.h"
#include "world/spawners/ItemCache.h"
#include "world/spawners/ItemCacheSpawner.h"

namespace {

using namespace TasksTest;
using namespace Pebblefen;

constexpr const char* kCache = "Cafe-Zone01-06Beach-900ItemCache";

TEST(ItemCacheInGame, TheCachesWorldTaskJoinsBesideTheStoryAndItsCompletionCollectsTheCache) {
    TestSupport::TempFolder tmp("itemcache");
    IslandGame game(tmp / "data");
    ASSERT_TRUE(game.ToTheIsland());
    const std::size_t storyMarkers = game.Registry().AllTaskMarkers().size();
    ASSERT_TRUE(game.Marker(kClearDoor).Owner()->ActiveInHierarchy());

    // The hub holds a cache dealt earlier, not placed yet; the island asks again.
    TestSupport::LogCapture log;
    auto caches = game.Global().Resolve<Framework::Data::ISaveManager<Data::ItemCacheState>>();
    caches->Data().Positions = {{"GameHub", {}}};
    game.Global().Resolve<Di::SignalBus>()->Fire(World::ItemCacheSpawner::RefreshSignal{});
    game.Seconds(0.5);
    ASSERT_NE(game.Registry().FindMarker(kCache), nullptr);
    EXPECT_EQ(game.Registry().AllTaskMarkers().size(), storyMarkers + 1);
    EXPECT_NE(caches->Data().Positions.at(0).Cell, (Data::Vector3Int{}));  // its spot, stored
    for (const auto& message : log.Messages())
        EXPECT_EQ(message.find("Skipped missing StoryData task"), std::string::npos) << message;
    auto* marker = game.Registry().FindMarker(kCache);
    EXPECT_TRUE(marker->Owner()->ActiveInHierarchy());

    game.GiveItem(TileType::Seed, 1);
    ASSERT_TRUE(game.CompleteFromWindow(kCache));
    game.Seconds(1);
    EXPECT_TRUE(caches->Data().Positions.empty());
    EXPECT_NE(caches->Data().LastReleaseTime, Framework::Data::SaveTime::min());
    EXPECT_EQ(game.Registry().FindMarker(kCache), nullptr);  // the cache went with its marker
    EXPECT_TRUE(game.Marker(kClearDoor).Owner()->ActiveInHierarchy());
}

}  // namespace
