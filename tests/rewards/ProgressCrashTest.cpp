// The welcome-back gift and the state-reset award, killed at every moment: a child process
// holds the gift's row with the popup open, or pays the reset's currencies through the real
// save layer, and dies by SIGKILL while the popup is open, at the popup's landings, or at any
// single file operation (the resetter's own file included, between paying a currency and
// clearing it). The restart replays what the ledger holds once the island is visible, the
// tracker opens the gift again for the same absence and the award is collected again while
// owed. Afterwards every reward has arrived exactly once.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>

#include "ViewDoubles.h"
#include "WalletTestSupport.h"
#include "data/records/RewardLedgerState.h"
#include "data/resetter/DataResetter.h"
#include "data/resetter/LegacyFolder.h"
#include "framework/core/AnalyticsTestSupport.h"
#include "framework/core/IExceptionHandler.h"
#include "framework/data/FileIO.h"
#include "framework/data/PauseFlushBudget.h"
#include "framework/data/PosixFileSystem.h"
#include "framework/data/SaveManager.h"
#include "platform/async/Scheduler.h"
#include "platform/engine/Runtime.h"
#include "rewards/CrashSession.h"
#include "rewards/CurrencyRewardGranter.h"
#include "rewards/IBoxSelectorSource.h"
#include "rewards/RandomRewardBoxResolver.h"
#include "rewards/RewardClaimKeys.h"
#include "rewards/RewardLanding.h"
#include "rewards/RewardLedger.h"
#include "rewards/RewardSignalHandler.h"
#include "rewards/RewardSignals.h"
#include "rewards/ShowFancyUnlockCommand.h"
#include "rewards/StateResetAwarder.h"
#include "rewards/WelcomeBackGiftView.h"
#include "support/FileStepKills.h"
#include "support/KillingFileSystem.h"
#include "support/TempFolder.h"
#include "ui/SignalView.h"

namespace {

using namespace Pebblefen;
using namespace Pebblefen::Rewards;
namespace fs = std::filesystem;
namespace Save = Pebblefen::Framework::Data;

using TestSupport::KillingFileSystem;

// The reward popup: lands every item of the row it is shown, or dies after k landings.
class Popup final : public IRewardViewQueue {
public:
    Popup(std::shared_ptr<Di::SignalBus> bus, std::shared_ptr<RewardLanding> landing, std::function<void()> die)
        : bus_(std::move(bus)), landing_(std::move(landing)), die_(std::move(die)) {}
    void Invoke(Request request) override {
        const auto order = RewardLanding::Order(request.Set);
        for (int i = 0; i < static_cast<int>(order.size()); ++i) {
            if (i == dieAfterLandings) die_();
            landing_->Land(request.LedgerRowId, i, [&] {
                bus_->Fire(RewardSignalHandler::GrantRewardSignal{order[i].Reward, order[i].Reason,
                                                                  request.Set.TransactionId, "", ""});
            });
        }
        if (request.OnClose) request.OnClose();
    }
    void AddOnPresentFailed(PresentFailed) override {}
    int dieAfterLandings = -1;

private:
    std::shared_ptr<Di::SignalBus> bus_;
    std::shared_ptr<RewardLanding> landing_;
    std::function<void()> die_;
};

Data::RewardData Currency(Data::CurrencyType c, int amount) {
    Data::RewardData r;
    r.Type = Data::RewardType::Currency;
    r.Currency = c;
    r.Value = std::to_string(amount);
    return r;
}

// One run of the game over the save folder: the records, the wallet, the ledger, the currency
// granter, the reset's file and its awarder.
struct Session : CrashTest::LedgerSession {
    Session(const fs::path& folder, std::shared_ptr<Framework::Data::IFileSystem> files)
        : LedgerSession(folder, files, "GameStart") {
        bus->DeclareSignal<ShowFancyUnlockCommand::InvokeSignal>().OptionalSubscriber();
        bus->DeclareSignal<Ui::SignalView::ShowViewSignal>().OptionalSubscriber();
        popup = std::make_shared<Popup>(bus, landing, [this] { Die(); });
        StartLedger(popup);
        StartGranters();
        resetter = std::make_shared<Data::DataResetter>(folder, files, io);
        awarder = std::make_shared<StateResetAwarder>(resetter, player, wallet, ledger, landing, bus, runtime);
        Settle();
    }
    std::shared_ptr<Popup> popup;
    std::shared_ptr<Data::DataResetter> resetter;
    std::shared_ptr<StateResetAwarder> awarder;
};

const std::string kAbsence = *RewardClaimKeys::WelcomeBack(1767225600000);

// What the welcome-back popup does for the absence: holds its row when it opens, presents it
// when it closes.
void WelcomeBackGift(Session& s, bool closeIt) {
    RewardSet set;
    set.Rewards = {Currency(Data::CurrencyType::Energy, 50), Currency(Data::CurrencyType::Gems, 10),
                   Currency(Data::CurrencyType::Coins, 200)};
    set.Reason = WelcomeBackGiftView::Reason;
    const auto row = WelcomeBackGiftView::HoldGift(*s.ledger, kAbsence, set);
    if (row && closeIt) s.ledger->PresentOpened(*row);
}

struct KillPoint {
    int fileStep = -1;       // die at this changing file operation after the start
    bool whileOpen = false;  // the welcome-back popup stays open, then the process dies
    int afterLandings = -1;  // the reward popup dies after this many landings
};

class ProgressCrashTest : public ::testing::Test {
protected:
    // Runs `work` in a child; true when it was killed, false when it finished.
    bool Run(KillPoint point, const std::function<void(Session&)>& work) {
        std::filesystem::remove_all(Folder());
        fs::create_directories(Folder());
        prepare();
        return TestSupport::KilledInChild([&] {
            auto files = std::make_shared<KillingFileSystem>();
            Session first(Folder(), files);
            first.popup->dieAfterLandings = point.afterLandings;
            files->Arm(point.fileStep);
            work(first);
            if (point.whileOpen) first.Die();
            first.Settle();
        });
    }
    fs::path Folder() const { return folder.Path() / "save"; }

    std::function<void()> prepare = [] {};
    TestSupport::TempFolder folder;
};

TEST_F(ProgressCrashTest, AWelcomeBackGiftKilledWhileOpenOrLandingArrivesOnceAfterTheRestart) {
    auto check = [&](const std::string& what) {
        Session again(Folder(), std::make_shared<Framework::Data::PosixFileSystem>());
        again.ledger->ReplayUndelivered();  // the island shows
        WelcomeBackGift(again, true);       // the same absence opens the popup again and closes it
        again.Settle();
        EXPECT_EQ(again.Balance(Data::CurrencyType::Coins), 200) << what;
        EXPECT_EQ(again.Balance(Data::CurrencyType::Gems), 30 + 10) << what;
        EXPECT_EQ(again.Balance(Data::CurrencyType::Energy), 100 + 50) << what;
        const auto& rows = again.ledgerRecord->Data().Rows;
        EXPECT_LE(rows.size(), 1u) << what;
        for (const auto& row : rows) EXPECT_FALSE(row.IsPending()) << what;
    };
    EXPECT_TRUE(Run({-1, true, -1}, [](Session& s) { WelcomeBackGift(s, false); }));
    check("killed with the popup open");
    for (int landed = 0; landed < 3; ++landed) {
        EXPECT_TRUE(Run({-1, false, landed}, [](Session& s) { WelcomeBackGift(s, true); }));
        check("after " + std::to_string(landed) + " landings");
    }
    TestSupport::KillAtEveryFileStep(
        {.work = "the gift", .limit = 300, .minimumKills = 6, .writes = "the gift's row and its landings write"},
        [&](int step) {
            return Run({step, false, -1}, [](Session& s) { WelcomeBackGift(s, true); });
        },
        [&](const std::string& what, bool) { check(what); });
}

TEST_F(ProgressCrashTest, AResetAwardKilledAtAnyFileStepPaysEachCurrencyOnce) {
    // An old-layout folder reset at the previous start: 755 gems and 3500 coins owed.
    prepare = [this] {
        LegacyTest::CopyFixture(Folder());
        Data::DataResetter(Folder(), std::make_shared<Framework::Data::PosixFileSystem>());
    };
    auto check = [&](const std::string& what) {
        Session again(Folder(), std::make_shared<Framework::Data::PosixFileSystem>());
        again.ledger->ReplayUndelivered();
        // The notice shows again while anything is owed; its collect pays what is.
        if (again.resetter->PendingGemAward() > 0 || again.resetter->PendingCoinAward() > 0)
            again.awarder->CollectAward();
        again.Settle();
        EXPECT_EQ(again.Balance(Data::CurrencyType::Gems), 30 + 755) << what;
        EXPECT_EQ(again.Balance(Data::CurrencyType::Coins), 3500) << what;
        EXPECT_EQ(again.resetter->PendingGemAward(), 0) << what;
        EXPECT_EQ(again.resetter->PendingCoinAward(), 0) << what;
        Data::DataResetter reread(Folder(), std::make_shared<Framework::Data::PosixFileSystem>());
        EXPECT_EQ(reread.PendingCoinAward(), 0) << what << ": the cleared award is in the file";
    };
    TestSupport::KillAtEveryFileStep(
        {.work = "the award",
         .limit = 300,
         .minimumKills = 7,
         .writes = "each currency: its row, its landing commit and the resetter's file"},
        [&](int step) {
            return Run({step, false, -1}, [](Session& s) { s.awarder->CollectAward(); });
        },
        [&](const std::string& what, bool) { check(what); });
}

TEST_F(ProgressCrashTest, AnAwardOfOnlyCoinsPaysOnlyTheCoins) {
    fs::create_directories(Folder());
    LegacyTest::Write(Folder() / Data::DataResetter::DataResetterStateFileName,
                      R"({"LastResetVersion":"3.6.0","PendingGemAward":0,"PendingCoinAward":500})");
    Session s(Folder(), std::make_shared<Framework::Data::PosixFileSystem>());
    int splashes = 0;
    auto heard = s.bus->Subscribe<ShowFancyUnlockCommand::InvokeSignal>(
        [&splashes](const ShowFancyUnlockCommand::InvokeSignal& splash) {
            ++splashes;
            EXPECT_EQ(splash.Description, "500 COINS");
        });
    s.awarder->CollectAward();
    s.awarder->CollectAward();
    EXPECT_EQ(splashes, 1);
    EXPECT_EQ(s.Balance(Data::CurrencyType::Coins), 500);
    EXPECT_EQ(s.Balance(Data::CurrencyType::Gems), 30);
    ASSERT_EQ(s.ledgerRecord->Data().Rows.size(), 1u);
    EXPECT_EQ(s.ledgerRecord->Data().Rows[0].ClaimKeys, std::vector<std::string>{"reset:3.6.0:Coins"});
}

}  // namespace
