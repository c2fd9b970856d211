// The game binary, started as a child process, killed by SIGKILL before each rename of the reward
// ledger and the player record while the player levels up from the own profile (opened from the
// top bar's player panel): the level's ledger row opened, its gems landing with the row's
// delivery, the level raised a second later. The game then starts again on the same folder and
// the player opens the profile and taps "Level up!" once more (it pays when the first tap did not
// get through and only raises the level when the row was paid): whatever the moment, the first
// level's gems were paid exactly once, under one row "xplevel:0", and the player stands at level 2 (the record's 1).
#include <gtest/gtest.h>

#include "data/records/PlayerState.h"
#include "data/records/RewardLedgerState.h"
#include "startup/ChildGame.h"

namespace {

namespace fs = std::filesystem;
using KillTest::Outcome;
using namespace Pebblefen;

constexpr const char* kRecords = "RewardLedgerState:PlayerState";
constexpr int kLevelGems = 5;  // the first level's reward

// The profile from the panel; its level-up tapped twice (the second while the first runs).
constexpr const char* kSession = R"(wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
advance 1
click Canvas/MainCanvas/TopBar/Level
wait-object UiRoot/PebblefenMvp/UserInterface/Region/MyProfileView/Window/LevelUpButton 5
advance 1
click UiRoot/PebblefenMvp/UserInterface/Region/MyProfileView/Window/LevelUpButton
click-if UiRoot/PebblefenMvp/UserInterface/Region/MyProfileView/Window/LevelUpButton 1
advance 3
quit
)";

// The next start: a row the kill left open comes back as its reward popup, tapped through (its
// gems land then); then the profile again and one more tap (it pays when nothing was opened, and
// raises the level when the points are still there).
constexpr const char* kRestart = R"(wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
advance 5
click-if UiRoot/PebblefenMvp/UserInterface/Region/MultiRewardView/SkipButton 3
advance 3
click Canvas/MainCanvas/TopBar/Level
wait-object UiRoot/PebblefenMvp/UserInterface/Region/MyProfileView/Window/LevelUpButton 5
advance 1
click-if UiRoot/PebblefenMvp/UserInterface/Region/MyProfileView/Window/LevelUpButton 1
advance 3
click-if UiRoot/PebblefenMvp/UserInterface/Region/MultiRewardView/SkipButton 2
advance 2
quit
)";

class ProfileLevelUpKill : public ::testing::Test, protected KillTest::ChildGame {
protected:
    ProfileLevelUpKill() : ChildGame("profile-level-up-kill") {}

    static double Gems(const fs::path& data) { return TestSupport::SavedBalance(data, Data::CurrencyType::Gems); }
    static int Level(const fs::path& data) {
        auto player = Read<Data::PlayerState>(data);
        return player ? player->XpLevel : -1;
    }
    static int LevelRows(const fs::path& data) { return TestSupport::SavedClaimKeys(data, "xplevel:0"); }
};

TEST_F(ProfileLevelUpKill, AKillAnywhereInALevelUpPaysTheLevelOnceAfterTheRestart) {
    const fs::path first = tmp / "first";
    KeepBonusButtonOut(first);
    ASSERT_EQ(RunGame(first, Script("first", KillTest::kFirstRun)).exitCode, 0);
    // 12 of the first level's 10 points.
    auto player = Read<Data::PlayerState>(first);
    ASSERT_TRUE(player);
    player->XpLevel = 0;
    player->XpPoints = 12;
    Write(first, *player);
    const double base = Gems(first);
    ASSERT_GE(base, 0);

    const fs::path session = Script("session", kSession);
    const fs::path restart = Script("restart", kRestart);
    const KillTest::Renames renames = CountRenames(first, session, kRecords);
    ASSERT_EQ(Gems(renames.folder), base + kLevelGems) << renames.log;
    ASSERT_EQ(Level(renames.folder), 1) << renames.log;
    ASSERT_EQ(LevelRows(renames.folder), 1) << renames.log;
    ASSERT_GE(renames.count, 2) << renames.log;

    KillBeforeEveryRename(
        first, session, restart, renames, 1, kRecords, 10, [&](const fs::path& data, const Outcome& again) {
            EXPECT_EQ(again.log.find("[exception]"), std::string::npos) << again.log;
            EXPECT_EQ(Gems(data), base + kLevelGems) << "paid once, never twice or lost\n" << again.log;
            EXPECT_EQ(Level(data), 1);
            EXPECT_EQ(LevelRows(data), 1);
        });
}

}  // namespace
