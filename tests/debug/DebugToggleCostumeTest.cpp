// The debug menu's costume item: each press puts the next costume of the cycle on and closes the
// menu; the cycle records "None" before it comes round to no costume.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DebugTestSupport.h"
#include "data/NpcData.h"
#include "data/records/PlayerState.h"
#include "debug/DebugSettings.h"
#include "debug/DebugToggleCostume.h"
#include "platform/di/SignalBus.h"
#include "rewards/RewardsTestDoubles.h"
#include "world/avatar/FoxCostume.h"
#include "world/avatar/SwapCostumeCommand.h"

namespace {

using Pebblefen::World::SwapCostumeCommand;

// The cycle is traced from a fresh player record with two libraries: the first press records
// "Gardener", the second "None", the third an empty string. "Default" is in the list but is not
// recorded in these three presses.
TEST(DebugToggleCostume, EachPressPutsOnTheNextCostumeAndClosesTheMenu) {
    auto player = std::make_shared<RewardsTest::CountingSaveManager<Pebblefen::Data::PlayerState>>();
    auto costumes = std::make_shared<Pebblefen::Data::CostumeData>();
    costumes->Libraries = {"Default", "Gardener"};
    auto analytics = std::make_shared<RewardsTest::RecordingCommand>();
    auto bus = std::make_shared<Di::SignalBus>("GameStart");
    // The optional costume is left empty, so no fox is dressed and the command has to work from
    // the player record alone.
    auto command = std::make_shared<SwapCostumeCommand>(bus, player, costumes, analytics,
                                                        Di::Optional<Pebblefen::World::FoxCostume>());
    Pebblefen::Debug::DebugToggleCostume item(command);
    auto view = std::make_shared<DebugTest::FakeMenuView>();
    // Must come before the first press, since each press closes this view.
    item.Inject(nullptr, view);
    EXPECT_EQ(item.Name(), "Toggle Costume");
    std::vector<std::string> worn;
    for (int i = 0; i < 3; ++i) {
        item.Invoke();
        // Copied after each press because the next one overwrites the record.
        worn.push_back(player->record.ActiveCostume);
    }
    EXPECT_EQ(worn, (std::vector<std::string>{"Gardener", "None", ""}));
    EXPECT_EQ(view->closes, 3);
    // One forced save per press, so the choice is not left waiting for a later save; the step back
    // to no costume counts too.
    EXPECT_EQ(player->forced, 3);
    EXPECT_TRUE(analytics->sent.empty());
}

TEST(DebugSettings, AnIslandIsNotBeingTriedOutByDefault) {
    EXPECT_FALSE(Pebblefen::Debug::DebugSettings{}.IsTestingIsland);
}

}  // namespace
