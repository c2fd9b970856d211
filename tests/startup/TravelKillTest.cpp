// The game binary, started as a child process, killed by SIGKILL while the player explores the
// first island over the sea with the one map they hold. A kill lands before each rename of the
// player record's file (which keeps both the maps and the explored islands; one kill per run);
// the game then starts again on the same folder. Whatever the moment, the island is explored
// exactly when the map is gone: never explored for free, never charged for nothing, never twice.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/records/PlayerState.h"
#include "startup/ChildGame.h"

namespace {

namespace fs = std::filesystem;
using KillTest::Outcome;
using Pebblefen::Data::CurrencyType;
using Pebblefen::Data::PlayerState;

constexpr const char* kRecords = "PlayerState";

// The travel list has no window yet: the script runs its explore command as the list will.
constexpr const char* kSession = R"(wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
advance 1
command explore-island Island01
advance 1
command explore-island Island01
advance 1
pause
resume
quit
)";

class TravelKill : public ::testing::Test, protected KillTest::ChildGame {
protected:
    TravelKill() : ChildGame("travel-kill") {}

    // "" when the explored list and the maps agree (see above).
    static std::string CheckRecord(const fs::path& data) {
        auto player = Read<PlayerState>(data);
        if (!player) return "the player record did not load";
        const auto& explored = player->ExploredIslands;
        const auto times = std::count(explored.begin(), explored.end(), "Island01");
        auto it = player->Currencies.find(CurrencyType::Maps);
        const double maps = it == player->Currencies.end() ? 0 : it->second;
        const std::string seen = std::to_string(times) + " times explored, " + std::to_string(maps) + " maps";
        if (times > 1) return seen;
        if (times == 1 ? maps != 0 : maps != 1) return seen;
        return "";
    }
};

TEST_F(TravelKill, AKillWhileExploringChargesTheMapOnceAndOnlyForTheIsland) {
    const fs::path first = tmp / "first";
    ASSERT_EQ(RunGame(first, Script("first", KillTest::kFirstRun)).exitCode, 0);
    auto player = Read<PlayerState>(first);
    ASSERT_TRUE(player);
    player->Currencies[CurrencyType::Maps] = 1;
    Write(first, *player);
    ASSERT_EQ(CheckRecord(first), "");

    const fs::path session = Script("session", kSession);
    const fs::path restart = Script("restart", KillTest::kRestart);
    const KillTest::Renames renames = CountRenames(first, session, kRecords);
    {
        auto after = Read<PlayerState>(renames.folder);
        ASSERT_TRUE(after);
        EXPECT_EQ(after->ExploredIslands, (std::vector<std::string>{"Island01"})) << renames.log;
    }
    EXPECT_EQ(CheckRecord(renames.folder), "");
    ASSERT_GE(renames.count, 2) << renames.log;

    // The explore's saves (the wallet's and the command's own) and the pause's flush (4 renames
    // of the player record; the start writes nothing of it since the achievements' start no
    // longer touches it): a kill must land before every one of them.
    KillBeforeEveryRename(first, session, restart, renames, 1, kRecords, 4,
                          [&](const fs::path& data, const Outcome& again) {
                              EXPECT_EQ(again.log.find("[exception]"), std::string::npos) << again.log;
                              EXPECT_EQ(CheckRecord(data), "");
                          });
}

}  // namespace
