// The game binary, started as a child process, killed by SIGKILL while the garden's rose bush is
// picked three times: each pick takes one energy (player record) and one unit of the bush's supply
// (island record) and puts a seedling on the board (board record). A kill lands before each rename
// of those files and of the save commit (one kill per run); the game then starts again on the same
// folder. Whatever the moment, the seedlings on the board, the bush's count and its lost supply
// agree, and each was paid for with exactly one energy: nothing paid twice, nothing given unpaid.
// Then the emptied bush's rush bought for gems: the gems go only with a refill that lasts.
#include <gtest/gtest.h>

#include "data/MergeGridData.h"
#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "data/records/WorldState.h"
#include "startup/ChildGame.h"

namespace {

namespace fs = std::filesystem;
using KillTest::Outcome;
using GridState = Pebblefen::Data::MergeGridState;
using Pebblefen::Data::CurrencyType;
using Pebblefen::Data::TileType;

constexpr const char* kRecords = "MergeGridState:WorldState:PlayerState:savecommit";
constexpr const char* kBush = "3b7c2e91-8d4f-4a6b-9e15-7f2a0c4d8b63";
constexpr int kBushCapacity = 3;

constexpr const char* kSession = R"(wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
advance 1
wait-object Props/GardenRoseBush/Button/Pin 5
click Props/GardenRoseBush/Button/Pin
advance 1
click Props/GardenRoseBush/Button/Pin
advance 1
click Props/GardenRoseBush/Button/Pin
advance 1
pause
resume
quit
)";

// The bush emptied, then its rush bought for gems (the player's free refreshes are used up).
constexpr const char* kRushSession = R"(wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
advance 1
wait-object Props/GardenRoseBush/Button/Pin 5
click Props/GardenRoseBush/Button/Pin
advance 1
click Props/GardenRoseBush/Button/Pin
advance 1
click Props/GardenRoseBush/Button/Pin
advance 1
click Props/GardenRoseBush/Button/Pin
wait-object UiRoot/PebblefenMvp/UserInterface/Region/RushTimerView/Window/btnSpeedUp 5
advance 1
click UiRoot/PebblefenMvp/UserInterface/Region/RushTimerView/Window/btnSpeedUp
advance 2
pause
resume
quit
)";

class ForageKill : public ::testing::Test, protected KillTest::ChildGame {
protected:
    ForageKill() : ChildGame("forage-kill") {}

    static int Seedlings(const GridState& grids) {
        auto it = grids.Grids.find(GridState::InventoryKey);
        if (it == grids.Grids.end()) return -1;
        int n = 0;
        for (const auto& [pos, tile] : it->second.KeysAndValues()) n += tile.Type == TileType::Rose && tile.Level == 0;
        return n;
    }
    struct Seen {
        int seedlings = 0, energy = 0, count = 0, supply = kBushCapacity;
    };
    static std::optional<Seen> Look(const fs::path& data) {
        auto grids = Read<GridState>(data);
        auto player = Read<Pebblefen::Data::PlayerState>(data);
        auto world = Read<Pebblefen::Data::WorldState>(data);
        if (!grids || !player || !world) return std::nullopt;
        Seen seen;
        seen.seedlings = Seedlings(*grids);
        seen.energy = static_cast<int>(player->Currencies[CurrencyType::Energy]);
        if (auto it = world->ForagePoints.find(kBush); it != world->ForagePoints.end()) {
            seen.count = static_cast<int>(it->second.ForageCount);
            seen.supply = it->second.Supply;
        }
        return seen;
    }
    // "" when the picks agree (see above), from what the folder held at the start.
    static std::string Check(const fs::path& data, const Seen& start) {
        const auto seen = Look(data);
        if (!seen) return "a record did not load";
        const int picked = seen->seedlings - start.seedlings;
        const std::string text = std::to_string(picked) + " seedlings picked, " +
                                 std::to_string(start.energy - seen->energy) + " energy spent, count " +
                                 std::to_string(seen->count) + ", supply " + std::to_string(seen->supply);
        if (picked < 0 || picked > kBushCapacity) return text;
        if (seen->count != picked || seen->supply != kBushCapacity - picked) return text;
        // Energy only goes up between the picks when it regenerates; the session is too short.
        if (start.energy - seen->energy != picked) return text;
        return "";
    }
};

TEST_F(ForageKill, AKillWhilePickingRosesPaysEachRoseOnceAndGivesNoneUnpaid) {
    const fs::path first = tmp / "first";
    ASSERT_EQ(RunGame(first, Script("first", KillTest::kFirstRun)).exitCode, 0);
    // The garden is open (its task done in an earlier session).
    auto world = Read<Pebblefen::Data::WorldState>(first);
    ASSERT_TRUE(world);
    world->UnlockedZones.push_back("Zone01-Garden");
    Write(first, *world);
    const auto start = Look(first);
    ASSERT_TRUE(start);
    ASSERT_EQ(Check(first, *start), "");

    const fs::path session = Script("session", kSession);
    const fs::path restart = Script("restart", KillTest::kRestart);
    const KillTest::Renames renames = CountRenames(first, session, kRecords);
    {
        const auto after = Look(renames.folder);
        ASSERT_TRUE(after);
        EXPECT_EQ(after->seedlings - start->seedlings, 3) << renames.log;
    }
    EXPECT_EQ(Check(renames.folder, *start), "");
    ASSERT_GT(renames.count, 3) << renames.log;

    // The start's writes, one commit a pick, the recharge's and the pause's (26 writes in all): a
    // kill must land before at least 20 of them.
    KillBeforeEveryRename(first, session, restart, renames, 1, kRecords, 20,
                          [&](const fs::path& data, const Outcome& again) {
                              EXPECT_EQ(again.log.find("[exception]"), std::string::npos) << again.log;
                              EXPECT_EQ(Check(data, *start), "");
                          });
}

TEST_F(ForageKill, AKillWhileBuyingTheRushTakesTheGemsOnlyWithTheRefill) {
    const fs::path first = tmp / "first";
    ASSERT_EQ(RunGame(first, Script("first", KillTest::kFirstRun)).exitCode, 0);
    auto world = Read<Pebblefen::Data::WorldState>(first);
    auto player = Read<Pebblefen::Data::PlayerState>(first);
    ASSERT_TRUE(world && player);
    world->UnlockedZones.push_back("Zone01-Garden");
    Write(first, *world);
    player->FreeProducerRefreshesUsed = 2;  // the free ones are gone
    Write(first, *player);
    const int gemsAtStart = static_cast<int>(player->Currencies[CurrencyType::Gems]);
    // "" when the gems went exactly with a refill that lasts.
    auto check = [&](const fs::path& data) -> std::string {
        auto p = Read<Pebblefen::Data::PlayerState>(data);
        auto w = Read<Pebblefen::Data::WorldState>(data);
        if (!p || !w) return "a record did not load";
        const int spent = gemsAtStart - static_cast<int>(p->Currencies[CurrencyType::Gems]);
        const int bought = p->FreeProducerRefreshesUsed - 2;
        const auto it = w->ForagePoints.find(kBush);
        const int supply = it == w->ForagePoints.end() ? kBushCapacity : it->second.Supply;
        const std::string text = std::to_string(spent) + " gems spent, " + std::to_string(bought) +
                                 " rushes bought, supply " + std::to_string(supply);
        if (bought < 0 || bought > 1) return text;
        if (bought == 0 && spent != 0) return text;
        if (bought == 1 && (spent < 1 || spent > 3 || supply < 1)) return text;
        return "";
    };
    const fs::path session = Script("rush", kRushSession);
    const fs::path restart = Script("restart", KillTest::kRestart);
    const KillTest::Renames renames = CountRenames(first, session, kRecords);
    {
        auto after = Read<Pebblefen::Data::PlayerState>(renames.folder);
        ASSERT_TRUE(after);
        EXPECT_EQ(after->FreeProducerRefreshesUsed, 3) << renames.log;
    }
    EXPECT_EQ(check(renames.folder), "");
    // Every write from the start on is a kill point; the rush's commit is among the last.
    KillBeforeEveryRename(first, session, restart, renames, 1, kRecords, 20,
                          [&](const fs::path& data, const Outcome& again) {
                              EXPECT_EQ(again.log.find("[exception]"), std::string::npos) << again.log;
                              EXPECT_EQ(check(data), "");
                          });
}

}  // namespace
