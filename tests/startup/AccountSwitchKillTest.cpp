// A Play Games account that belongs to another player, linked on this device, end to end with the
// game binary as a child process: taking the account's cloud progress restarts into it; keeping
// this device's progress is killed by SIGKILL at every write of the preferences or of a cloud
// save, and after each kill the game starts again on the same folder: this device's progress is
// always still there, and the choice is either finished (the device plays the other account,
// whose cloud save is this device's) or asked again, and finished then.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/records/PlayerState.h"
#include "framework/data/RecordType.h"
#include "framework/data/SaveManagerBase.h"
#include "platform/base/Value.h"
#include "startup/ChildGame.h"
#include "support/Files.h"

namespace {

namespace fs = std::filesystem;

#define POPUP "UiRoot/PebblefenMvp/UserInterface/Region/"
#define ACCOUNT POPUP "SettingsView/Window/Account/"
#define CONSENT                                    \
    "wait-object Canvas/PrivacyPanel/btnOk 20\n"   \
    "click Canvas/PrivacyPanel/AgeToggle/Box\n"    \
    "click Canvas/PrivacyPanel/PolicyToggle/Box\n" \
    "click Canvas/PrivacyPanel/btnOk\n"

// A first player links Play Games and signs out (the sign-out uploads the progress first): the
// Play Games account and its cloud save belong to someone else now, and a new game starts.
constexpr const char* kPrepare = "wait-scene Preloader 60\ncommand tutorials-off\n" CONSENT
                                 "wait-scene Preloader 60\ncommand tutorials-off\nwait-scene GameHub 30\n"
                                 "advance 1\n"
                                 "click Canvas/MainCanvas/TopBar/Settings\n"
                                 "wait-object " ACCOUNT
                                 "SignIn/Google 5\n"
                                 "advance 1\n"
                                 "click " ACCOUNT
                                 "SignIn/Google\n"
                                 "advance 1\n"
                                 "expect-text " POPUP
                                 "MessageView/Window/Title \"Link Completed\"\n"
                                 "click " POPUP
                                 "MessageView/Window/btnClose\n"
                                 "advance 1\n"
                                 "click " ACCOUNT
                                 "SignOut\n"
                                 "wait-object UiRoot/pnlQuestionPopup/Window/btnYes 5\n"
                                 "click UiRoot/pnlQuestionPopup/Window/btnYes\n"
                                 "wait-scene Bootstrap 20\n"
                                 "wait-scene Preloader 60\ncommand tutorials-off\n" CONSENT
                                 "wait-scene Preloader 60\ncommand tutorials-off\nwait-scene GameHub 60\n"
                                 "advance 2\n"
                                 "quit\n";

// The new player (past the offers' level: the chain's popup opens by itself on the hub, closed
// here) taps Play Games in the settings popup and waits for the question...
#define TAP_PLAY_GAMES                                                        \
    "wait-scene Preloader 60\ncommand tutorials-off\nwait-scene GameHub 60\n" \
    "advance 1\n"                                                             \
    "click-if " POPUP                                                         \
    "RollingOffersView/Window/btnClose 3\n"                                   \
    "click Canvas/MainCanvas/TopBar/Settings\n"                               \
    "wait-object " ACCOUNT                                                    \
    "SignIn/Google 5\n"                                                       \
    "advance 1\n"                                                             \
    "click " ACCOUNT                                                          \
    "SignIn/Google\n"                                                         \
    "wait-object " POPUP "SaveConflictView/Window/btnUseLocal 20\n"

// ... and keeps this device's progress.
constexpr const char* kSession = TAP_PLAY_GAMES "click " POPUP
                                                "SaveConflictView/Window/btnUseLocal\n"
                                                "advance 3\n"
                                                "quit\n";

// After a kill: the island, past the cloud-save policy's first check (which asks again while the
// switch is open), and a clean quit.
constexpr const char* kRestart =
    "wait-scene Preloader 60\ncommand tutorials-off\nwait-scene GameHub 60\n"
    "advance 8\n"
    "quit\n";

// A switch still open after the restart: the question, answered.
constexpr const char* kFinish =
    "wait-scene Preloader 60\ncommand tutorials-off\nwait-scene GameHub 60\n"
    "wait-object " POPUP
    "SaveConflictView/Window/btnUseLocal 20\n"
    "click " POPUP
    "SaveConflictView/Window/btnUseLocal\n"
    "advance 3\n"
    "quit\n";

// The same, taking the cloud's progress instead: the game restarts into it.
constexpr const char* kTakeCloud =
    TAP_PLAY_GAMES "click " POPUP
                   "SaveConflictView/Window/btnUseCloud\n"
                   "wait-scene Bootstrap 20\n"
                   "wait-scene Preloader 60\ncommand tutorials-off\nwait-scene GameHub 60\n"
                   "advance 2\n"
                   "quit\n";

constexpr int kLocalLevel = 7;  // this device's progress; the other account's cloud save has level 1
constexpr const char* kWatched = "preferences.json:latest.zip";

class AccountSwitchKill : public ::testing::Test, public KillTest::ChildGame {
protected:
    AccountSwitchKill() : KillTest::ChildGame("account-switch-kill") {}

    static Engine::Value Preferences(const fs::path& data) {
        return Engine::ParseJson(TestSupport::ReadText(data / "preferences.json"), "preferences.json");
    }
    static std::string Preference(const fs::path& data, const char* key) { return Preferences(data).GetString(key); }
    // The custom metadata value of the account's latest cloud save, as the server keeps it.
    static std::string CloudSaveValue(const fs::path& data, const std::string& userId, const char* key) {
        for (const auto& bucket : fs::directory_iterator(data / "backend" / "storage-metadata")) {
            const fs::path meta = bucket.path() / "SaveData" / userId / "latest.zip.json";
            if (!fs::exists(meta)) continue;
            return Engine::ParseJson(TestSupport::ReadText(meta), meta.string()).At("metadata").GetString(key);
        }
        return {};
    }
    // This device's progress, written as the save layer writes the player's record.
    static void LevelUp(const fs::path& data, int level) {
        const fs::path record = Pebblefen::Framework::Data::SaveManagerBase::GetDataFilePath(
            data, Pebblefen::Framework::Data::RecordTypeOf<Pebblefen::Data::PlayerState>(), 0);
        std::ofstream(record) << R"({"$type":"Pebblefen.Data.PlayerState","LastSaveTime":1800000100000,)"
                              << R"("Version":0,"XpLevel":)" << level << "}";
        std::ofstream(record.string() + ".version") << "0";
    }
    static int Level(const fs::path& data) { return Read<Pebblefen::Data::PlayerState>(data)->XpLevel; }
    // A first player's Play Games account with its cloud save, and a new player on this device
    // with progress of its own; gives that player's id.
    std::string Prepare(const fs::path& first) {
        fs::create_directories(first / "backend");
        std::ofstream(first / "backend" / "remote-config.json")
            << R"({"values": {"CloudSaveEnabled": true, "IdentityEnabled": true, "CloudRestoreEnabled": true}})";
        EXPECT_EQ(RunGame(first, Script("prepare", kPrepare)).exitCode, 0);
        LevelUp(first, kLocalLevel);
        return Preference(first, "LocalUserId");
    }
};

TEST_F(AccountSwitchKill, TakingTheCloudsProgressRestartsIntoIt) {
    const fs::path data = tmp / "data";
    const std::string mine = Prepare(data);
    ASSERT_FALSE(HasFailure());
    const KillTest::Outcome taken = RunGame(data, Script("take-cloud", kTakeCloud));
    ASSERT_EQ(taken.exitCode, 0) << taken.log;
    EXPECT_NE(Preference(data, "LocalUserId"), mine) << "the device plays the Play Games account";
    EXPECT_TRUE(Preference(data, "AccountSwitchFrom").empty());
    EXPECT_NE(Level(data), kLocalLevel) << "the account's progress replaced this device's";
}

TEST_F(AccountSwitchKill, AKillAnywhereInTheSwitchKeepsThisDevicesProgressAndTheChoiceIsFinishedOrAskedAgain) {
    const fs::path first = tmp / "first";
    const std::string mine = Prepare(first);
    ASSERT_FALSE(HasFailure());
    ASSERT_FALSE(mine.empty());
    const fs::path session = Script("session", kSession);
    const fs::path restart = Script("restart", kRestart);
    const fs::path finish = Script("finish", kFinish);

    // The whole session once: the device plays the Play Games account with this device's progress.
    const KillTest::Renames renames = CountRenames(first, session, kWatched);
    ASSERT_FALSE(HasFailure());
    const std::string other = Preference(renames.folder, "LocalUserId");
    ASSERT_NE(other, mine) << "keeping this device's progress moves it to the Play Games account";
    const std::string install = Preference(renames.folder, "CloudSaveInstallId");
    ASSERT_EQ(CloudSaveValue(renames.folder, other, "InstallId"), install);
    ASSERT_EQ(CloudSaveValue(renames.folder, other, "PlayerLevel"), std::to_string(kLocalLevel));
    ASSERT_EQ(Level(renames.folder), kLocalLevel);
    ASSERT_GE(renames.count, 4) << renames.log;

    KillBeforeEveryRename(
        first, session, restart, renames, 1, kWatched, 4, [&](const fs::path& data, const KillTest::Outcome&) {
            EXPECT_EQ(Level(data), kLocalLevel) << "this device's progress after the restart";
            if (!Preference(data, "AccountSwitchFrom").empty()) {
                // Still open: the restart asked again; answered now, it finishes.
                EXPECT_EQ(RunGame(data, finish, {}, renames.endedClock + 60).exitCode, 0);
                EXPECT_TRUE(Preference(data, "AccountSwitchFrom").empty());
                EXPECT_EQ(Level(data), kLocalLevel);
            }
            const std::string local = Preference(data, "LocalUserId");
            if (local == other)
                EXPECT_EQ(CloudSaveValue(data, other, "InstallId"), install) << "finished: the cloud save is ours";
            else
                EXPECT_EQ(local, mine) << "or the switch never happened";
        });
}

}  // namespace
