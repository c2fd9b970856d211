// GrantEntitlement unlocks a customisation in the player record, stamped with the current time.
#include "data/command/GrantEntitlementRemoteCommand.h"

#include <gtest/gtest.h>

#include "data/FixTestSupport.h"
#include "data/records/PlayerState.h"
#include "platform/base/Clock.h"

namespace {

using namespace Pebblefen::Data;
using Pebblefen::Data::PlayerState;

using SavedPlayer = FixTest::RecordHolder<PlayerState>;

TEST(GrantEntitlement, UnlocksTheCustomisationAndSavesAtOnce) {
    auto player = std::make_shared<SavedPlayer>();
    auto clock = std::make_shared<Engine::ManualClock>();
    GrantEntitlementRemoteCommand handler(player, clock);
    RemoteCommandData data;
    data.Id = "Hat_Red";
    EXPECT_EQ(handler.Invoke(data), "Item: Hat_Red");
    const auto first = player->record.UnlockedCustomizations.at("Hat_Red");
    EXPECT_EQ(first, std::chrono::time_point_cast<std::chrono::milliseconds>(clock->UtcNow()));
    EXPECT_EQ(player->forced, 1);

    clock->Advance(60);
    handler.Invoke(data);
    EXPECT_GT(player->record.UnlockedCustomizations.at("Hat_Red"), first) << "a second grant moves the stamp";
}

TEST(GrantEntitlement, ACommandNamingNothingStaysOpen) {
    auto player = std::make_shared<SavedPlayer>();
    GrantEntitlementRemoteCommand handler(player, std::make_shared<Engine::ManualClock>());
    EXPECT_THROW(handler.Invoke(RemoteCommandData{}), std::invalid_argument);
    EXPECT_TRUE(player->record.UnlockedCustomizations.empty());
    EXPECT_EQ(player->forced, 0);
}

}  // namespace
