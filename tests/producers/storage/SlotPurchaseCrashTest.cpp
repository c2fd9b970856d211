// Buying a storage slot, killed at every file operation: a child process opens the storage
// window over the real save layer, buys the next slot for gems and dies by SIGKILL at one
// changing file operation of the writes. After the restart the gems are paid and the slot is
// there, or neither: never paid for nothing, never a slot for free.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "core/framework/AnalyticsTestSupport.h"
#include "core/framework/IExceptionHandler.h"
#include "data/framework/FileIO.h"
#include "data/framework/PauseFlushBudget.h"
#include "data/framework/PosixFileSystem.h"
#include "data/framework/SaveManager.h"
#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "platform/async/Scheduler.h"
#include "producers/storage/DeprecatedStorageMonitor.h"
#include "producers/storage/MergeStorageRequirementMonitor.h"
#include "producers/storage/MergeStorageViewNew.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/DisplayShopCommand.h"
#include "rewards/SpendGemsCommand.h"
#include "rewards/WalletTestSupport.h"
#include "support/KillingFileSystem.h"
#include "support/TempFolder.h"

namespace {

using namespace Pebblefen;
namespace fs = std::filesystem;
namespace Save = Tesk::Core::Save;
using Producers::MergeStorageViewNew;

class Handler final : public Tesk::Core::Util::IExceptionHandler {
public:
    void FatalErrorScreen(std::string_view, std::string_view) override {}
    void LogException(std::string_view, const std::exception&) override {}
};

// One run of the game over the save folder: the two records, the wallet, the gem payment and
// the storage window.
struct Session {
    template <class T>
    std::shared_ptr<Save::SaveManager<T>> Manager() {
        return std::make_shared<Save::SaveManager<T>>(exceptions, io, Di::All<Save::IDataFix<T>>{}, errors,
                                                      Di::Named<int, "saveSlot">{0}, clock, budget);
    }

    Session(const fs::path& folder, std::shared_ptr<Save::IFileSystem> files)
        : io(std::make_shared<Save::FileIO>(1, folder, scheduler, nullptr, std::move(files))) {
        runtime.Scenes().CreateScene("Preloader");
        bus->DeclareSignal<Rewards::CurrencyTracker::CurrencySignal>().OptionalSubscriber();
        bus->DeclareSignal<WalletTest::WalletWorld::Stat>().OptionalSubscriber();
        bus->DeclareSignal<WalletTest::WalletWorld::CurrencyEvent>().OptionalSubscriber();
        bus->DeclareSignal<WalletTest::WalletWorld::Declined>().OptionalSubscriber();
        bus->DeclareSignal<Rewards::SpendGemsCommand::Signal>();
        bus->DeclareSignal<Rewards::DisplayShopCommand::Signal>().OptionalSubscriber();
        bus->DeclareSignal<MergeStorageViewNew::RemoveSignal>().OptionalSubscriber();
        bus->DeclareSignal<Producers::MergeStorageCommand::AddSignal>().OptionalSubscriber();
        bus->DeclareSignal<Producers::MergeStorageCommand::RefreshProducersSignal>().OptionalSubscriber();
        bus->DeclareSignal<Producers::MergeStorageRequirementMonitor::ItemsNeededSignal>().OptionalSubscriber();
        bus->DeclareSignal<Producers::DeprecatedStorageMonitor::AvailableProducerSlots>().OptionalSubscriber();
        player = Manager<Data::PlayerState>();
        grid = Manager<Scripts::Data::MergeGridState>();
        wallet =
            std::make_shared<Rewards::CurrencyTracker>(player, bus, command, aggregator, currencyData, walletSettings);
        payments = std::make_shared<Rewards::SpendGemsCommand>(bus, wallet);
        view->Construct({}, {}, {}, {}, {}, {}, {}, nullptr, nullptr, bus, nullptr, {});
        view->SetServices({grid, player, nullptr, nullptr, nullptr, nullptr, io});
        Settle();
    }
    ~Session() { Settle(); }
    void Settle() { io->Drain(); }

    Engine::ManualClock manual;
    std::shared_ptr<Engine::IClock> clock{std::shared_ptr<Engine::IClock>(), &manual};
    Engine::Runtime runtime{manual};
    Async::Scheduler scheduler;
    std::shared_ptr<Handler> exceptions = std::make_shared<Handler>();
    std::shared_ptr<Tesk::Core::Util::ErrorEvents> errors = std::make_shared<Tesk::Core::Util::ErrorEvents>();
    std::shared_ptr<Save::PauseFlushBudget> budget = std::make_shared<Save::PauseFlushBudget>();
    std::shared_ptr<Save::FileIO> io;
    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("SlotCrash");
    std::shared_ptr<RewardsTest::RecordingCommand> command = std::make_shared<RewardsTest::RecordingCommand>();
    std::shared_ptr<AnalyticsTest::FakeLifecycle> lifecycle = std::make_shared<AnalyticsTest::FakeLifecycle>();
    std::shared_ptr<Engine::Timers> timers = std::make_shared<Engine::Timers>(runtime);
    std::shared_ptr<Commands::EventAggregator> aggregator =
        std::make_shared<Commands::EventAggregator>(command, lifecycle, timers);
    std::shared_ptr<CurrencyData> currencyData = std::make_shared<CurrencyData>();
    std::shared_ptr<WalletTest::Settings> walletSettings = std::make_shared<WalletTest::Settings>();
    std::shared_ptr<Save::SaveManager<Data::PlayerState>> player;
    std::shared_ptr<Save::SaveManager<Scripts::Data::MergeGridState>> grid;
    std::shared_ptr<Rewards::CurrencyTracker> wallet;
    std::shared_ptr<Rewards::SpendGemsCommand> payments;
    std::shared_ptr<MergeStorageViewNew> view = std::make_shared<MergeStorageViewNew>();
};

constexpr int kStartGems = 30;
constexpr int kPrice = 28;  // the sixth slot

// The child: the purchase, dying at `step` (a step that never comes lets it finish).
[[noreturn]] void RunChild(const fs::path& folder, int step) {
    auto files = std::make_shared<TestSupport::KillingFileSystem>();
    try {
        Session s(folder, files);
        s.view->Open();
        files->Arm(step);
        s.view->OnInventorySlotClicked(5, {});
        s.Settle();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "child: %s\n", e.what());
        ::_exit(2);
    }
    ::_exit(0);
}

class SlotPurchaseCrashTest : public ::testing::Test {
protected:
    bool Run(int step) {
        fs::remove_all(folder.Path() / "save");
        const pid_t child = ::fork();
        if (child == 0) RunChild(folder.Path() / "save", step);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (WIFEXITED(status)) {
            EXPECT_EQ(WEXITSTATUS(status), 0);
        }
        return WIFSIGNALED(status);
    }
    // Both or neither; returns whether the purchase is there.
    bool RestartAndCheck(const std::string& what) {
        Session again(folder.Path() / "save", std::make_shared<Save::PosixFileSystem>());
        const int gems = again.wallet->GemBalance();
        const int slots = again.grid->Data().MergeInventoryState.SlotsAvailable;
        const bool bought = slots == 6;
        EXPECT_TRUE(slots == 5 || slots == 6) << what;
        EXPECT_EQ(gems, bought ? kStartGems - kPrice : kStartGems) << what << " (slots " << slots << ")";
        return bought;
    }
    TestSupport::TempFolder folder;
};

TEST_F(SlotPurchaseCrashTest, AKillAtEveryFileOperationLeavesPaymentAndSlotBothOrNeither) {
    int killed = 0, boughtAfterKill = 0;
    for (int step = 0;; ++step) {
        ASSERT_LT(step, 200) << "the purchase never finished";
        if (!Run(step)) break;
        ++killed;
        if (RestartAndCheck("a kill at file step " + std::to_string(step))) ++boughtAfterKill;
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(killed, 0) << "the purchase writes";
    EXPECT_TRUE(RestartAndCheck("no kill"));
}

}  // namespace
