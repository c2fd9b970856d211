// The game binary, started as a child process, killed by SIGKILL while the season pass's VIP
// track is bought through the local store: the player opens the pass window from its strip
// button, its unlock button opens the purchase window, the VIP button buys through the store
// (headless, the store pays at once), the pipeline grants the track's bonus and the pass takes
// the track; the unlock window and its reward popup follow. A kill lands before each rename of
// the store's order file, the purchase record and the player record (the gems); the game then starts again on the same folder, where the store
// reports an unconfirmed order again. Whatever the moment, after the restart the track was
// bought once with its 25 gems, or, when the store never charged, not at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "achievements/framework/AchievementState.h"
#include "data/records/PlayerState.h"
#include "data/records/TaskState.h"
#include "purchases/framework/PlayerPurchases.h"
#include "startup/ChildGame.h"

namespace {

namespace fs = std::filesystem;
using KillTest::Outcome;
using namespace Pebblefen;
using Data::AchievementEventType;
using Data::AchievementStatus;

// The achievement record is left out of the kill's filter: it is written some twenty times in
// the session (the window's refreshes), and a kill before its track entry leaves what a kill just
// after the purchase record's Applied leaves.
constexpr const char* kRecords = "orders.json:PlayerPurchases:PlayerState";
// At the first run's clock (2027-01-15) the schedule runs the pass's 14th instance.
constexpr const char* kInstance = "GlimmercupPassEvent__s14";
constexpr const char* kTrack = "GlimmercupPassEvent";
constexpr int kVipBonusGems = 25;

constexpr const char* kSession = R"(wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
wait-log 10 Store successfully initialized
click Canvas/MainCanvas/BottomBar/BoardButton
wait-object MergeArea/BoardCanvas/TaskCardView/Scroll/Content/Events/MilestoneEventView 10
advance 1
drag MergeArea/BoardCanvas/TaskCardView/Scroll/Content/Events/BlackoutProducerTileEventView MergeArea/BoardCanvas/TaskCardView/Scroll/Content/Events/ThriftShopEventView
advance 1
click MergeArea/BoardCanvas/TaskCardView/Scroll/Content/Events/MilestoneEventView
wait-object UiRoot/PebblefenMvp/UserInterface/Region/GlimmercupPassEventView/Window/Header/UnlockButton 10
advance 1
click UiRoot/PebblefenMvp/UserInterface/Region/GlimmercupPassEventView/Window/Header/UnlockButton
wait-object UiRoot/PebblefenMvp/UserInterface/Region/GlimmercupPassEventPurchaseView/Window/Vip/BuyButton 10
advance 1
click UiRoot/PebblefenMvp/UserInterface/Region/GlimmercupPassEventPurchaseView/Window/Vip/BuyButton
wait-object UiRoot/PebblefenMvp/UserInterface/Region/GlimmercupPassEventUnlockVipView/Window/CloseButton 10
advance 1
click UiRoot/PebblefenMvp/UserInterface/Region/GlimmercupPassEventUnlockVipView/Window/CloseButton
wait-object UiRoot/PebblefenMvp/UserInterface/Region/MultiRewardView/SkipButton 10
click UiRoot/PebblefenMvp/UserInterface/Region/MultiRewardView/SkipButton
wait-gone UiRoot/PebblefenMvp/UserInterface/Region/MultiRewardView/SkipButton 5
advance 2
quit
)";

// The next start: the store connects and replays what is unconfirmed; what the pipeline shows
// then (the unlock window, the reward popup) is closed.
constexpr const char* kRestart = R"(wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
wait-log 10 Store successfully initialized
advance 4
click-if UiRoot/PebblefenMvp/UserInterface/Region/GlimmercupPassEventUnlockVipView/Window/CloseButton 3
advance 1
click-if UiRoot/PebblefenMvp/UserInterface/Region/MultiRewardView/SkipButton 3
advance 2
quit
)";

class PassTrackKill : public ::testing::Test, protected KillTest::ChildGame {
protected:
    PassTrackKill() : ChildGame("pass-track-kill") {}

    static double Gems(const fs::path& data) { return TestSupport::SavedBalance(data, Data::CurrencyType::Gems); }
    // The settled store rows (Granted, Delivered), or -1 when the record does not read.
    static int SettledRows(const fs::path& data) {
        auto record = Read<Purchases::PlayerPurchases>(data);
        if (!record) return -1;
        return static_cast<int>(std::count_if(record->Rows().begin(), record->Rows().end(),
                                              [](const auto& row) { return row.IsSettled(); }));
    }
    static int Orders(const fs::path& data) {
        const fs::path file = data / "backend" / "appstore" / "orders.json";
        if (!fs::exists(file)) return 0;
        try {
            std::ifstream in(file);
            return static_cast<int>(nlohmann::json::parse(in).at("orders").size());
        } catch (const std::exception&) {
            return -1;
        }
    }
    static bool OwnsTrack(const Achievements::AchievementState& state) {
        const auto& tracks = state.PremiumEventTracks;
        return std::find(tracks.begin(), tracks.end(), kTrack) != tracks.end();
    }

    // The first run's folder with the pass's trigger done, the player at level 1 and the running
    // instance started with 30 pass points.
    fs::path Prepare() {
        const fs::path first = tmp / "first";
        KeepBonusButtonOut(first);
        EXPECT_EQ(RunGame(first, Script("first", KillTest::kFirstRun)).exitCode, 0);
        auto player = Read<Data::PlayerState>(first);
        EXPECT_TRUE(player);
        player->XpLevel = 1;
        Write(first, *player);
        auto tasks = Read<Data::TaskState>(first);
        EXPECT_TRUE(tasks);
        tasks->CompletedTasksHash.insert("Cafe-Zone01-03CafeKitchen-001CleanDebris");
        tasks->CompletedTasksHash.insert("Cafe-Zone01-06Beach-001ClearPathway");
        Write(first, *tasks);
        auto state = Read<Achievements::AchievementState>(first);
        EXPECT_TRUE(state);
        state->SetNow(
            [] { return Framework::Data::SaveTime(std::chrono::milliseconds(KillTest::kFirstRunClock * 1000)); });
        state->SetActiveEventInstance(AchievementEventType::Milestone, kInstance);
        state->AchievementStats["PassPoints_Earned"] = 30;
        for (const char* id : {"GlimmercupPass1", "GlimmercupPass2", "GlimmercupPassVip1", "GlimmercupPassVip2"})
            state->SetAchievementStatus(id, AchievementStatus::Completed);
        for (const char* id : {"GlimmercupPass3", "GlimmercupPassVip3"}) {
            state->SetAchievementStatus(id, AchievementStatus::Unlocked);
            state->AchievementSnapshots[id] = std::make_unique<Achievements::AchievementStatSnapshotLong>();
        }
        Write(first, *state);
        return first;
    }
};

TEST_F(PassTrackKill, AKillAnywhereInAVipPurchaseBuysTheTrackOnceAfterTheRestart) {
    const fs::path first = Prepare();
    const double base = Gems(first);
    ASSERT_GE(base, 0);
    const fs::path session = Script("session", kSession);
    const fs::path restart = Script("restart", kRestart);
    const KillTest::Renames renames = CountRenames(first, session, kRecords);
    ASSERT_EQ(SettledRows(renames.folder), 1) << renames.log;
    ASSERT_EQ(Gems(renames.folder), base + kVipBonusGems) << renames.log;
    ASSERT_GE(renames.count, 5) << renames.log;

    // Before the charge, the order saved, Pending, Granted, the bonus with Applied, Delivered:
    // every rename in turn.
    KillBeforeEveryRename(first, session, restart, renames, 1, kRecords, 12,
                          [&](const fs::path& data, const Outcome& again) {
                              EXPECT_EQ(again.log.find("[exception]"), std::string::npos) << again.log;
                              const int settled = SettledRows(data);
                              ASSERT_TRUE(settled == 0 || settled == 1) << settled;
                              EXPECT_EQ(Gems(data), base + kVipBonusGems * settled) << "granted once, or never";
                              auto after = Read<Achievements::AchievementState>(data);
                              ASSERT_TRUE(after);
                              EXPECT_EQ(OwnsTrack(*after), settled == 1) << "the track comes with its purchase";
                              EXPECT_EQ(Orders(data), 0) << "a paid order left unconfirmed after the restart";
                          });
}

}  // namespace
