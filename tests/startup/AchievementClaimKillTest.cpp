// The game binary, started as a child process, killed by SIGKILL while a reached achievement is
// claimed from the list: a kill lands before each rename of the achievement record, the reward
// ledger and the player record (the row opened, Claimed saved, the popup's landing, the coins, the
// row delivered). The game then starts again on the same folder and claims once more: whatever
// the moment, the achievement's coins were paid exactly once and it ends Claimed.
#include <gtest/gtest.h>

#include "achievements/framework/AchievementSnapshots.h"
#include "achievements/framework/AchievementState.h"
#include "data/records/PlayerState.h"
#include "data/records/RewardLedgerState.h"
#include "startup/ChildGame.h"

namespace {

namespace fs = std::filesystem;
using KillTest::Outcome;
using namespace Pebblefen;

constexpr const char* kRecords = "AchievementState:RewardLedgerState:PlayerState";
constexpr int kRewardCoins = 25;  // MergeApprentice pays 25 coins

// The claim as the list's button makes it, its popup skipped to the end.
constexpr const char* kSession = R"(wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
advance 2
command claim-achievement MergeApprentice
wait-object UiRoot/PebblefenMvp/UserInterface/Region/MultiRewardView/SkipButton 5
advance 1
click UiRoot/PebblefenMvp/UserInterface/Region/MultiRewardView/SkipButton
wait-gone UiRoot/PebblefenMvp/UserInterface/Region/MultiRewardView 5
advance 2
quit
)";

// The next start: a popup the kill cut short comes again; then the player taps claim once more
// (refused when the first claim went through).
constexpr const char* kRestart = R"(wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
advance 2
click-if UiRoot/PebblefenMvp/UserInterface/Region/MultiRewardView/SkipButton 3
advance 2
command claim-achievement MergeApprentice
click-if UiRoot/PebblefenMvp/UserInterface/Region/MultiRewardView/SkipButton 3
advance 2
quit
)";

class AchievementClaimKill : public ::testing::Test, protected KillTest::ChildGame {
protected:
    AchievementClaimKill() : ChildGame("achievement-claim-kill") {}

    static double Coins(const fs::path& data) { return TestSupport::SavedBalance(data, Data::CurrencyType::Coins); }
    static int ClaimRows(const fs::path& data) {
        return TestSupport::SavedClaimKeys(
            data, [](const std::string& key) { return key.rfind("achievement:MergeApprentice:", 0) == 0; });
    }
};

TEST_F(AchievementClaimKill, AKillAnywhereInAClaimPaysTheAchievementOnceAfterTheRestart) {
    const fs::path first = tmp / "first";
    ASSERT_EQ(RunGame(first, Script("first", KillTest::kFirstRun)).exitCode, 0);
    // The player at the minimum level, the merge achievement reached and not yet claimed.
    auto player = Read<Data::PlayerState>(first);
    ASSERT_TRUE(player);
    player->XpLevel = 1;
    Write(first, *player);
    auto state = Read<Achievements::AchievementState>(first);
    ASSERT_TRUE(state);
    state->AchievementStats["MergeTile"] = 10;
    state->SetNow([] { return Framework::Data::SaveTime(std::chrono::milliseconds(KillTest::kFirstRunClock * 1000)); });
    state->SetAchievementStatus("MergeApprentice", Data::AchievementStatus::Completed);
    auto snapshot = std::make_unique<Achievements::AchievementStatSnapshotLong>();
    state->AchievementSnapshots["MergeApprentice"] = std::move(snapshot);
    Write(first, *state);
    const double base = Coins(first);
    ASSERT_GE(base, 0);

    const fs::path session = Script("session", kSession);
    const fs::path restart = Script("restart", kRestart);
    const KillTest::Renames renames = CountRenames(first, session, kRecords);
    ASSERT_EQ(Coins(renames.folder), base + kRewardCoins) << renames.log;
    ASSERT_EQ(ClaimRows(renames.folder), 1) << renames.log;
    ASSERT_GE(renames.count, 4) << renames.log;

    KillBeforeEveryRename(first, session, restart, renames, 1, kRecords, 20,
                          [&](const fs::path& data, const Outcome& again) {
                              EXPECT_EQ(again.log.find("[exception]"), std::string::npos) << again.log;
                              EXPECT_EQ(Coins(data), base + kRewardCoins) << "paid once, never twice or lost";
                              EXPECT_EQ(ClaimRows(data), 1);
                              auto after = Read<Achievements::AchievementState>(data);
                              ASSERT_TRUE(after);
                              EXPECT_EQ(after->GetStatus("MergeApprentice"), Data::AchievementStatus::Claimed);
                          });
}

}  // namespace
