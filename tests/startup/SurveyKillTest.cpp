// The game binary, started as a child process with the developer profile (surveys on), killed by
// SIGKILL before every write of the records a survey's gems touch (the ledger, the wallet, the
// survey record, the recorded links): once from an accepted reward link of the outside survey,
// once from Collect on the closing page of the in-game survey. After each kill the game starts
// again on the same folder, and whatever was left owed is finished the way a player would
// (the popup tapped, the survey collected again); then the gems were paid exactly once.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/records/PlayerState.h"
#include "data/records/RewardLedgerState.h"
#include "framework/data/CoreSettings.h"
#include "hud/survey/SurveyData.h"
#include "hud/survey/SurveyToken.h"
#include "startup/ChildGame.h"

namespace {

namespace fs = std::filesystem;
using Pebblefen::Data::CurrencyType;

constexpr const char* kPlayer = "5b0c6b8e-3f1d-4c7a-9e2b-7d4f1a2c3e55";
constexpr const char* kRecords = "RewardLedgerState:PlayerState:SurveyData:CoreSettings";
#define POPUP "UiRoot/PebblefenMvp/UserInterface/Region/MultiRewardView/SkipButton"

// What a player does with a reward popup that is open: taps it away.
constexpr const char* kTapPopup =
    "wait-scene Preloader 60\ncommand tutorials-off\nwait-scene GameHub 60\nwait-object " POPUP
    " 15\nadvance 1\nclick " POPUP "\nwait-gone " POPUP " 3\nadvance 2\nquit\n";
constexpr const char* kRestart =
    "wait-scene Preloader 60\ncommand tutorials-off\nwait-scene GameHub 60\nadvance 4\nquit\n";

// Answers the two questions of level 3 and collects, from the intro (the survey's start) or from
// the HUD tab (a survey that was already under way).
std::string CollectSteps(bool fromTab, bool popup) {
    std::string s = "wait-scene Preloader 60\ncommand tutorials-off\nwait-scene GameHub 60\n";
    if (fromTab)
        s += "wait-object Canvas/MainCanvas/SideTabs/UnderTheBar/Right/Tab_CafeTastes01 10\nadvance 1\n"
             "click Canvas/MainCanvas/SideTabs/UnderTheBar/Right/Tab_CafeTastes01\nwait-frames 2\n";
    s +=
        "wait-object pnlSurvey/Window/pnlIntro 10\nadvance 1\nclick pnlSurvey/Window/pnlIntro/btnStart\nwait-frames 2\n";
    for (int question = 0; question < 2; ++question)
        s += "click pnlSurvey/Window/pnlQuestions/pnlAnswers/Answer0/btnCheckbox\nwait-frames 2\n"
             "click pnlSurvey/Window/pnlQuestions/btnNext\nwait-frames 2\n";
    s += "wait-object pnlSurvey/Window/pnlOutro 2\nclick pnlSurvey/Window/pnlOutro/btnCollect\nwait-frames 2\n";
    if (popup) s += "wait-object " POPUP " 5\nadvance 1\nclick " POPUP "\nwait-gone " POPUP " 3\n";
    return s + "advance 3\nquit\n";
}

class SurveyKill : public ::testing::Test, protected KillTest::ChildGame {
protected:
    SurveyKill() : ChildGame("survey-kill") {}

    // A first run with the developer profile, then level 3 and a survey identity the link is for.
    fs::path PreparedFirst() {
        const fs::path first = tmp / "first";
        fs::create_directories(first / "backend");
        fs::copy_file(PF_DEVELOPER_PROFILE, first / "backend" / "remote-config.json");
        EXPECT_EQ(RunGame(first, Script("first", KillTest::kFirstRun)).exitCode, 0);
        const std::string level = std::string("python3 ") + PF_SAVES_SCRIPT + " set " + first.string() +
                                  " Pebblefen.Data.PlayerState XpLevel=2";
        EXPECT_EQ(std::system(level.c_str()), 0) << level;
        const fs::path prefsFile = first / "preferences.json";
        nlohmann::json prefs = nlohmann::json::parse(std::ifstream(prefsFile));
        prefs[Pebblefen::Hud::SurveyData::PlayerIdPreference] = kPlayer;
        std::ofstream(prefsFile) << prefs.dump();
        startGems_ = Gems(first);
        return first;
    }

    static int Gems(const fs::path& data) {
        auto player = Read<Pebblefen::Data::PlayerState>(data);
        return player ? static_cast<int>(player->Currencies[CurrencyType::Gems]) : -1;
    }

    static int Rows(const fs::path& data, const std::string& key, bool pendingOnly) {
        auto ledger = Read<Pebblefen::Data::RewardLedgerState>(data);
        if (!ledger) return -1;
        return static_cast<int>(std::count_if(ledger->Rows.begin(), ledger->Rows.end(), [&](const auto& row) {
            return row.HasClaimKey(key) && (!pendingOnly || row.IsPending());
        }));
    }

    // The link into the running game, its popup tapped away.
    static std::string LinkSession() {
        return "wait-scene Preloader 60\ncommand tutorials-off\nwait-scene GameHub 60\nadvance 2\ndeep-link " + Link() +
               "\nwait-object " POPUP " 10\nadvance 1\nclick " POPUP "\nwait-gone " POPUP " 3\nadvance 3\nquit\n";
    }

    static std::string Link() {
        const std::string key =
            nlohmann::json::parse(std::ifstream(PF_DEVELOPER_PROFILE))["values"]["TwelveTraitsApiKey"]
                .get<std::string>();
        return "brisquel://survey?token=" + Pebblefen::Hud::SurveyToken::MakeToken(kPlayer, key);
    }

    // Finishes what a kill left owed as a player would, then restarts once more: the gems of
    // `surveyId` were paid exactly once, and the survey is recorded completed.
    void FinishAndCheck(const fs::path& data, const std::string& surveyId, bool inGame) {
        const std::string key = "survey:" + surveyId;
        const int paid = Gems(data) - startGems_;
        EXPECT_TRUE(paid == 0 || paid == 30) << paid << " gems after the restart";
        if (!inGame) {
            const auto core = Read<Pebblefen::Framework::Data::CoreSettings>(data);
            ASSERT_TRUE(core);
            if (core->ReceivedLinks.empty()) {
                // Killed before the link was recorded: nothing is owed; the player opens it again.
                EXPECT_EQ(paid, 0);
                EXPECT_EQ(RunGame(data, Script("link-again", LinkSession().c_str())).exitCode, 0);
            }
        }
        if (Rows(data, key, true) > 0) {
            EXPECT_EQ(RunGame(data, Script("tap", kTapPopup)).exitCode, 0) << "the owed popup shows again";
        }
        if (inGame && Rows(data, key, false) > 0) {
            // Paid, but killed before the survey was recorded completed: it is still under way, and
            // collecting it again records it without a second grant (no popup).
            const auto record = Read<Pebblefen::Hud::SurveyData>(data);
            ASSERT_TRUE(record);
            if (!record->IsCompleted(surveyId)) {
                EXPECT_EQ(RunGame(data, Script("collect-paid", CollectSteps(true, false).c_str())).exitCode, 0);
            }
        } else if (inGame && Rows(data, key, false) == 0) {
            const auto record = Read<Pebblefen::Hud::SurveyData>(data);
            ASSERT_TRUE(record);
            EXPECT_FALSE(record->IsCompleted(surveyId)) << "completed but never paid";
            EXPECT_EQ(RunGame(data, Script("collect", CollectSteps(true, true).c_str())).exitCode, 0);
        }
        EXPECT_EQ(RunGame(data, Script("again", kRestart)).exitCode, 0);
        EXPECT_EQ(Gems(data) - startGems_, 30);
        EXPECT_EQ(Rows(data, key, false), 1) << "one grant";
        EXPECT_EQ(Rows(data, key, true), 0) << "delivered";
        const auto record = Read<Pebblefen::Hud::SurveyData>(data);
        ASSERT_TRUE(record);
        EXPECT_TRUE(record->IsCompleted(surveyId));
        if (!inGame) {
            // A grant a kill left before its survey was recorded is recorded when the owed link is
            // settled at the next start; the link ends Processed.
            const auto core = Read<Pebblefen::Framework::Data::CoreSettings>(data);
            ASSERT_TRUE(core);
            ASSERT_EQ(core->ReceivedLinks.size(), 1u);
            EXPECT_EQ(core->ReceivedLinks[0].status, Pebblefen::Framework::Core::LinkStatus::Processed);
        }
    }

    int startGems_ = 0;
};

TEST_F(SurveyKill, AKillAtAnyWriteFromAnAcceptedRewardLinkPaysItsGemsExactlyOnce) {
    const fs::path first = PreparedFirst();
    ASSERT_FALSE(HasFailure());
    const std::string session =
        "wait-scene Preloader 60\ncommand tutorials-off\nwait-scene GameHub 60\nadvance 2\ndeep-link " + Link() +
        "\nwait-object " POPUP " 10\nadvance 1\nclick " POPUP "\nwait-gone " POPUP " 3\nadvance 3\nquit\n";
    const fs::path sessionFile = Script("link-session", session.c_str());
    const fs::path restart = Script("restart", kRestart);
    const KillTest::Renames renames = CountRenames(first, sessionFile, kRecords);
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(Gems(renames.folder) - startGems_, 30) << "the session is paid";
    ASSERT_GE(renames.count, 4) << renames.log;
    KillBeforeEveryRename(
        first, sessionFile, restart, renames, 1, kRecords, 4,
        [this](const fs::path& data, const KillTest::Outcome&) { FinishAndCheck(data, "IslandVoices", false); });
}

TEST_F(SurveyKill, AKillAtAnyWriteFromCollectToTheSavedCompletionPaysTheGemsExactlyOnce) {
    const fs::path first = PreparedFirst();
    ASSERT_FALSE(HasFailure());
    // The survey starts in this run; its start is written first, so the kills begin at Collect:
    // the session before it is run whole on the folder the kills start from.
    const fs::path opened = tmp / "opened";
    fs::copy(first, opened, fs::copy_options::recursive);
    const std::string open =
        "wait-scene Preloader 60\ncommand tutorials-off\nwait-scene GameHub 60\nwait-object pnlSurvey/Window/pnlIntro 10\nadvance 1\n"
        "click pnlSurvey/Window/pnlIntro/btnLater\nwait-frames 2\nadvance 1\nquit\n";
    ASSERT_EQ(RunGame(opened, Script("open", open.c_str())).exitCode, 0);
    const fs::path sessionFile = Script("collect-session", CollectSteps(true, true).c_str());
    const fs::path restart = Script("restart", kRestart);
    const KillTest::Renames renames = CountRenames(opened, sessionFile, kRecords);
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(Gems(renames.folder) - startGems_, 30) << "the session is paid";
    ASSERT_GE(renames.count, 3) << renames.log;
    KillBeforeEveryRename(
        opened, sessionFile, restart, renames, 1, kRecords, 3,
        [this](const fs::path& data, const KillTest::Outcome&) { FinishAndCheck(data, "CafeTastes01", true); });
}

}  // namespace
