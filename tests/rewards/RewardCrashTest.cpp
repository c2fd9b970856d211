// A reward set granted with a claim key, killed at every moment: a child process grants it and
// lands its items through the real save layer, and dies by SIGKILL before the popup, during the
// flights, after some items landed, or at any single file operation of the writes (every step of
// each landing's commit included). The restart finishes or drops what the kill left, replays the
// pending row once the island is visible, and the feature asks for its set again (refused when
// the key is held). Afterwards every item is granted exactly once: never lost, never twice.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "ViewDoubles.h"
#include "WalletTestSupport.h"
#include "core/framework/AnalyticsTestSupport.h"
#include "core/framework/IExceptionHandler.h"
#include "data/framework/FileIO.h"
#include "data/framework/PauseFlushBudget.h"
#include "data/framework/PosixFileSystem.h"
#include "data/framework/SaveManager.h"
#include "data/records/MergeGridState.h"
#include "data/records/RewardLedgerState.h"
#include "platform/async/Scheduler.h"
#include "rewards/CurrencyRewardGranter.h"
#include "rewards/IBoxSelectorSource.h"
#include "rewards/IRewardQueue.h"
#include "rewards/RandomRewardBoxResolver.h"
#include "rewards/RewardLanding.h"
#include "rewards/RewardLedger.h"
#include "rewards/RewardSignalHandler.h"
#include "rewards/RewardSignals.h"
#include "rewards/TileRewardGranter.h"
#include "support/KillingFileSystem.h"
#include "support/TempFolder.h"

namespace {

using namespace Pebblefen;
using namespace Pebblefen::Rewards;
namespace fs = std::filesystem;
namespace Save = Tesk::Core::Save;

using TestSupport::KillingFileSystem;

class Handler final : public Tesk::Core::Util::IExceptionHandler {
public:
    void FatalErrorScreen(std::string_view, std::string_view) override {}
    void LogException(std::string_view, const std::exception&) override {}
};

// The board's reward queue: items kept in the board's record, saved at once.
class BoardQueue final : public IRewardQueue {
public:
    explicit BoardQueue(std::shared_ptr<Save::ISaveManager<Scripts::Data::MergeGridState>> grid)
        : grid_(std::move(grid)) {}
    void Push(TileType t, int l, int a, int b, std::string_view, int s) override { Add(t, l, a, b, s); }
    void Enqueue(TileType t, int l, int a, int b, std::string_view, int s) override { Add(t, l, a, b, s); }

private:
    void Add(TileType t, int l, int a, int b, int s) {
        grid_->Data().Grids[Scripts::Data::MergeGridState::InventoryKey].RewardQueue.push_back({t, l, b, a, s, "id"});
        grid_->ForceSave();
    }
    std::shared_ptr<Save::ISaveManager<Scripts::Data::MergeGridState>> grid_;
};

// A popup that lands its items one by one, and can die before it shows or after k landings.
class Popup final : public IRewardViewQueue {
public:
    Popup(std::shared_ptr<Di::SignalBus> bus, std::shared_ptr<RewardLanding> landing, std::function<void()> die)
        : immediate_(std::move(bus), std::move(landing)), die_(std::move(die)) {}
    void Invoke(Request request) override {
        if (dieBeforeShowing) die_();
        if (dieAfterLandings < 0) return immediate_.Invoke(std::move(request));
        // Land up to the kill, then die: the flights of the others are in the air.
        const auto order = RewardLanding::Order(*request.Data);
        for (int i = 0; i < static_cast<int>(order.size()); ++i) {
            if (i == dieAfterLandings) die_();
            landing_->Land(request.Data->LedgerRowId, i, [&] {
                bus_->Fire(RewardSignalHandler::GrantRewardSignal{order[i].Reward, order[i].Reason,
                                                                  request.Data->TransactionId, "", ""});
            });
        }
        die_();
    }
    void AddOnPresentFailed(PresentFailed) override {}
    std::shared_ptr<Di::SignalBus> bus_;
    std::shared_ptr<RewardLanding> landing_;
    bool dieBeforeShowing = false;
    int dieAfterLandings = -1;

private:
    RewardsTest::ImmediateViews immediate_;
    std::function<void()> die_;
};

class NoSelectors final : public IBoxSelectorSource {
public:
    std::vector<ProducerData::ProducedItem> RemainingItems(const ProducerData&) override { return {}; }
};

// One run of the game over the save folder: records loaded (a leftover commit finished or
// dropped first), the wallet, the ledger and the granters.
struct Session {
    template <class T>
    std::shared_ptr<Save::SaveManager<T>> Manager() {
        return std::make_shared<Save::SaveManager<T>>(exceptions, io, Di::All<Save::IDataFix<T>>{}, errors,
                                                      Di::Named<int, "saveSlot">{0}, clock, budget);
    }

    explicit Session(const fs::path& folder, std::shared_ptr<Save::IFileSystem> files)
        : io(std::make_shared<Save::FileIO>(1, folder, scheduler, nullptr, std::move(files))) {
        runtime.Scenes().CreateScene("Preloader");
        bus->DeclareSignal<CurrencyTracker::CurrencySignal>().OptionalSubscriber();
        bus->DeclareSignal<WalletTest::WalletWorld::Stat>().OptionalSubscriber();
        bus->DeclareSignal<WalletTest::WalletWorld::CurrencyEvent>().OptionalSubscriber();
        bus->DeclareSignal<WalletTest::WalletWorld::Declined>().OptionalSubscriber();
        bus->DeclareSignal<RewardSignalHandler::GrantRewardSignal>();
        bus->DeclareSignal<RewardSignalHandler::GrantSpriteRewardSignal>();
        bus->DeclareSignal<RewardSignalHandler::GrantFancyRewardSignal>();
        bus->DeclareSignal<RewardSignalHandler::GrantRemoteCommandRewardSignal>();
        bus->DeclareSignal<SendCurrencySignal>().OptionalSubscriber();
        player = Manager<Data::PlayerState>();
        grid = Manager<Scripts::Data::MergeGridState>();
        ledgerRecord = Manager<Scripts::Data::RewardLedgerState>();
        wallet = std::make_shared<CurrencyTracker>(player, bus, command, aggregator, currencyData, walletSettings);
        landing = std::make_shared<RewardLanding>(ledgerRecord, Di::Optional<Save::ISaveCommits>(io));
        popup = std::make_shared<Popup>(bus, landing, [this] { Die(); });
        popup->bus_ = bus;
        popup->landing_ = landing;
        auto boxes = std::make_shared<RandomRewardBoxResolver>(
            nullptr, Di::Optional<IBoxSelectorSource>(std::make_shared<NoSelectors>()));
        ledger = std::make_shared<RewardLedger>(ledgerRecord, popup, boxes, landing, clock, command);
        ledger->Initialize();
        auto services = std::make_shared<RewardGranterServices>(bus, std::make_shared<RewardsTest::InstantParticles>());
        handler = std::make_shared<RewardSignalHandler>(
            bus, Di::All<RewardGranter>({std::make_shared<CurrencyRewardGranter>(services, wallet, currencyData),
                                         std::make_shared<TileRewardGranter>(
                                             services, std::make_shared<BoardQueue>(grid), ledger, command)}));
        handler->Initialize();
        Settle();
    }
    ~Session() { Settle(); }
    void Settle() { io->Drain(); }
    // Everything asked of the disk so far is there; then the process ends at once.
    [[noreturn]] void Die() {
        Settle();
        ::kill(::getpid(), SIGKILL);
        ::_exit(9);
    }

    Engine::ManualClock manual;
    std::shared_ptr<Engine::IClock> clock{std::shared_ptr<Engine::IClock>(), &manual};
    Engine::Runtime runtime{manual};
    Async::Scheduler scheduler;
    std::shared_ptr<Handler> exceptions = std::make_shared<Handler>();
    std::shared_ptr<Tesk::Core::Util::ErrorEvents> errors = std::make_shared<Tesk::Core::Util::ErrorEvents>();
    std::shared_ptr<Save::PauseFlushBudget> budget = std::make_shared<Save::PauseFlushBudget>();
    std::shared_ptr<Save::FileIO> io;
    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("Crash");
    std::shared_ptr<RewardsTest::RecordingCommand> command = std::make_shared<RewardsTest::RecordingCommand>();
    std::shared_ptr<AnalyticsTest::FakeLifecycle> lifecycle = std::make_shared<AnalyticsTest::FakeLifecycle>();
    std::shared_ptr<Engine::Timers> timers = std::make_shared<Engine::Timers>(runtime);
    std::shared_ptr<Commands::EventAggregator> aggregator =
        std::make_shared<Commands::EventAggregator>(command, lifecycle, timers);
    std::shared_ptr<CurrencyData> currencyData = std::make_shared<CurrencyData>();
    std::shared_ptr<WalletTest::Settings> walletSettings = std::make_shared<WalletTest::Settings>();
    std::shared_ptr<Save::SaveManager<Data::PlayerState>> player;
    std::shared_ptr<Save::SaveManager<Scripts::Data::MergeGridState>> grid;
    std::shared_ptr<Save::SaveManager<Scripts::Data::RewardLedgerState>> ledgerRecord;
    std::shared_ptr<CurrencyTracker> wallet;
    std::shared_ptr<RewardLanding> landing;
    std::shared_ptr<Popup> popup;
    std::shared_ptr<RewardLedger> ledger;
    std::shared_ptr<RewardSignalHandler> handler;
};

RewardData Currency(CurrencyType c, int amount) {
    RewardData r;
    r.Type = RewardType::Currency;
    r.Currency = c;
    r.Value = std::to_string(amount);
    return r;
}

// What the feature grants: coins, gems, energy and an item, once, under its key.
bool GrantQuestReward(RewardLedger& ledger) {
    MultiRewardView::DisplayAndRewardData set;
    RewardData wood;
    wood.Type = RewardType::Tile;
    wood.Value = "Wood";
    wood.Level = 1;
    set.Rewards = {Currency(CurrencyType::Coins, 10), Currency(CurrencyType::Gems, 3), wood,
                   Currency(CurrencyType::Energy, 7)};
    set.Reason = "QuestReward";
    return ledger.Grant(set, {std::string("quest:1")});
}

struct KillPoint {
    int fileStep = -1;  // die at this changing file operation after the set is asked for
    bool beforeShowing = false;
    int afterLandings = -1;
};

// The child: a first start, then the grant, dying where told. Exits 0 when it got through.
[[noreturn]] void RunChild(const fs::path& folder, KillPoint point) {
    auto files = std::make_shared<KillingFileSystem>();
    try {
        Session first(folder, files);
        first.popup->dieBeforeShowing = point.beforeShowing;
        first.popup->dieAfterLandings = point.afterLandings;
        files->Arm(point.fileStep);
        GrantQuestReward(*first.ledger);
        first.Settle();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "child: %s\n", e.what());
        ::_exit(2);
    }
    ::_exit(0);
}

class RewardCrashTest : public ::testing::Test {
protected:
    // Runs the child; true when it was killed, false when it finished.
    bool Run(KillPoint point) {
        std::filesystem::remove_all(folder.Path() / "save");
        const pid_t child = ::fork();
        if (child == 0) RunChild(folder.Path() / "save", point);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (WIFEXITED(status)) {
            EXPECT_EQ(WEXITSTATUS(status), 0);
        }
        return WIFSIGNALED(status);
    }
    // The restart: the replay once the island is visible, then the feature asks again.
    void RestartAndCheck(const std::string& what) {
        Session again(folder.Path() / "save", std::make_shared<Save::PosixFileSystem>());
        again.ledger->ReplayUndelivered();
        GrantQuestReward(*again.ledger);
        again.Settle();
        const auto& balances = again.player->Data().Currencies;
        EXPECT_EQ(balances.at(CurrencyType::Coins), 10) << what;
        EXPECT_EQ(balances.at(CurrencyType::Gems), 33) << what;
        EXPECT_EQ(balances.at(CurrencyType::Energy), 107) << what;
        const auto& grids = again.grid->Data().Grids;
        const auto board = grids.find(Scripts::Data::MergeGridState::InventoryKey);
        EXPECT_EQ(board == grids.end() ? 0u : board->second.RewardQueue.size(), 1u) << what;
        const auto& rows = again.ledgerRecord->Data().Rows;
        ASSERT_EQ(rows.size(), 1u) << what;
        EXPECT_FALSE(rows[0].IsPending()) << what;
    }
    TestSupport::TempFolder folder;
};

TEST_F(RewardCrashTest, AKillBeforeThePopupOrDuringTheFlightsLosesNothingAndGrantsNothingTwice) {
    EXPECT_TRUE(Run({-1, true, -1}));
    RestartAndCheck("before the popup");
    for (int landed = 0; landed <= 4; ++landed) {
        EXPECT_TRUE(Run({-1, false, landed}));
        RestartAndCheck("after " + std::to_string(landed) + " landings");
    }
}

TEST_F(RewardCrashTest, AKillAtEveryFileOperationOfTheGrantAndItsLandingsLeavesEachItemGrantedOnce) {
    int killed = 0;
    for (int step = 0;; ++step) {
        ASSERT_LT(step, 400) << "the grant never finished";
        if (!Run({step, false, -1})) break;  // got through: every step was tried
        ++killed;
        RestartAndCheck("a kill at file step " + std::to_string(step));
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(killed, 20) << "the row, its showing and four landing commits all write";
    RestartAndCheck("no kill");
}

}  // namespace
