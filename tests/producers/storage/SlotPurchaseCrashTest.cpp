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

#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "framework/core/AnalyticsTestSupport.h"
#include "framework/core/IExceptionHandler.h"
#include "framework/data/FileIO.h"
#include "framework/data/PauseFlushBudget.h"
#include "framework/data/PosixFileSystem.h"
#include "framework/data/SaveManager.h"
#include "platform/async/Scheduler.h"
#include "producers/storage/MergeStorageRequirementMonitor.h"
#include "producers/storage/MergeStorageView.h"
#include "producers/storage/ProducerSlotMonitor.h"
#include "rewards/CrashSession.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/SpendGemsCommand.h"
#include "rewards/WalletTestSupport.h"
#include "support/FileStepKills.h"
#include "support/KillingFileSystem.h"
#include "support/TempFolder.h"

namespace {

using namespace Pebblefen;
namespace fs = std::filesystem;
namespace Save = Pebblefen::Framework::Data;
using Producers::MergeStorageView;

// One run of the game over the save folder: the two records, the wallet, the gem payment and
// the storage window.
struct Session : CrashTest::WalletSession {
    Session(const fs::path& folder, std::shared_ptr<Framework::Data::IFileSystem> files)
        : WalletSession(folder, std::move(files)) {
        bus->DeclareSignal<Rewards::SpendGemsCommand::Signal>();
        bus->DeclareSignal<MergeStorageView::RemoveSignal>().OptionalSubscriber();
        bus->DeclareSignal<Producers::MergeStorage::ItemStoredSignal>().OptionalSubscriber();
        bus->DeclareSignal<Producers::MergeStorageView::RefreshProducersSignal>().OptionalSubscriber();
        bus->DeclareSignal<Producers::MergeStorageRequirementMonitor::ItemsNeededSignal>().OptionalSubscriber();
        bus->DeclareSignal<Producers::ProducerSlotMonitor::AvailableProducerSlots>().OptionalSubscriber();
        grid = Manager<Data::MergeGridState>();
        payments = std::make_shared<Rewards::SpendGemsCommand>(bus, wallet);
        view->Construct({}, {}, {}, {}, {}, {}, {}, nullptr, nullptr, bus, nullptr, {});
        view->SetServices({grid, player, nullptr, nullptr, nullptr, nullptr, io});
        Settle();
    }

    std::shared_ptr<Framework::Data::SaveManager<Data::MergeGridState>> grid;
    std::shared_ptr<Rewards::SpendGemsCommand> payments;
    std::shared_ptr<MergeStorageView> view = std::make_shared<MergeStorageView>();
};

constexpr int kStartGems = 30;
constexpr int kPrice = 28;  // the sixth slot

// The child: the purchase, dying at `step` (a step that never comes lets it finish).
void RunChild(const fs::path& folder, int step) {
    auto files = std::make_shared<TestSupport::KillingFileSystem>();
    Session s(folder, files);
    s.view->Open();
    files->Arm(step);
    s.view->OnInventorySlotClicked(5, {});
    s.Settle();
}

class SlotPurchaseCrashTest : public ::testing::Test {
protected:
    bool Run(int step) {
        fs::remove_all(folder.Path() / "save");
        return TestSupport::KilledInChild([&] { RunChild(folder.Path() / "save", step); });
    }
    // Both or neither; returns whether the purchase is there.
    bool RestartAndCheck(const std::string& what) {
        Session again(folder.Path() / "save", std::make_shared<Framework::Data::PosixFileSystem>());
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
    TestSupport::KillAtEveryFileStep(
        {.work = "the purchase", .limit = 200, .minimumKills = 1, .writes = "the purchase writes"},
        [&](int step) { return Run(step); },
        [&](const std::string& what, bool killed) {
            const bool bought = RestartAndCheck(what);
            if (!killed) {
                EXPECT_TRUE(bought) << "a purchase that got through has its slot";
            }
        });
}

}  // namespace
