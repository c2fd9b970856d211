// GrantEntitlement unlocks a customisation in the player record, stamped with the game's time
// (the time provider's, debug shifts included, as the cosmetic granter stamps its grants).
#include "data/command/GrantEntitlementRemoteCommand.h"

#include <gtest/gtest.h>

#include "data/FixTestSupport.h"
#include "data/records/PlayerState.h"
#include "framework/core/TimeProvider.h"
#include "platform/base/Clock.h"
#include "platform/engine/Runtime.h"

namespace {

using namespace Pebblefen::Data;
using Pebblefen::Data::PlayerState;

using SavedPlayer = FixTest::RecordHolder<PlayerState>;

// The provider gets its time from the clock through the runtime, so advancing clock moves both,
// while the hour shift shows only in the provider. The clock must be declared first because the
// runtime is built on it.
struct Time {
    Engine::ManualClock clock;
    std::shared_ptr<Engine::Runtime> runtime = std::make_shared<Engine::Runtime>(clock);
    std::shared_ptr<Pebblefen::Framework::Core::TimeProvider> time =
        std::make_shared<Pebblefen::Framework::Core::TimeProvider>(runtime);
};

TEST(GrantEntitlement, UnlocksTheCustomisationInGameTimeAndSavesAtOnce) {
    // Unshifted, and with the debug menu's shifts of the game's clock.
    for (int hours : {0, 5, -30}) {
        // Each shift gets a new clock, record and handler, so the save count starts from zero and
        // no stamp is left from the previous pass.
        Time t;
        t.time->SetModifierHours(hours);
        auto player = std::make_shared<SavedPlayer>();
        GrantEntitlementRemoteCommand handler(player, t.time);
        RemoteCommandData data;
        data.Id = "Hat_Red";
        EXPECT_EQ(handler.Invoke(data), "Item: Hat_Red");
        const auto first = player->record.UnlockedCustomizations.at("Hat_Red");
        // The provider's time is cut to milliseconds before comparing, to match the stamp's
        // precision.
        EXPECT_EQ(first, std::chrono::time_point_cast<std::chrono::milliseconds>(t.time->Now())) << hours;
        // Checks against the raw clock as well, so a provider that ignored its shift would be
        // caught: with -30 the stamp lies 30 hours before the clock.
        EXPECT_EQ(first,
                  std::chrono::time_point_cast<std::chrono::milliseconds>(t.clock.UtcNow() + std::chrono::hours(hours)))
            << hours;
        EXPECT_EQ(player->forced, 1);

        t.clock.Advance(60);
        handler.Invoke(data);
        EXPECT_GT(player->record.UnlockedCustomizations.at("Hat_Red"), first) << "a second grant moves the stamp";
    }
}

// The refusal must come before any change: no unlock is recorded and no save is forced.
TEST(GrantEntitlement, ACommandNamingNothingStaysOpen) {
    Time t;
    auto player = std::make_shared<SavedPlayer>();
    GrantEntitlementRemoteCommand handler(player, t.time);
    EXPECT_THROW(handler.Invoke(RemoteCommandData{}), std::invalid_argument);
    EXPECT_TRUE(player->record.UnlockedCustomizations.empty());
    EXPECT_EQ(player->forced, 0);
}

}  // namespace
