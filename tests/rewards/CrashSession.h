#pragma once
// What the in-process crash tests of the rewards share: one run of the game's save layer with
// the wallet over a save folder (and, for the tests of granted rewards, the reward ledger with its
// landings and the reward handler), which each test's own session extends with its records and
// services, run in a child killed where the test arranges it (support/ChildProcess.h,
// support/FileStepKills.h).
//
//   const bool killed = TestSupport::KilledInChild([&] {
//       MySession first(folder, files);   // derived from CrashTest::WalletSession or LedgerSession
//       files->Arm(step);
//       first.Pay();
//       first.Settle();
//   });
#include <signal.h>
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "ViewDoubles.h"
#include "core/EventAggregator.h"
#include "data/CurrencyData.h"
#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "data/records/RewardLedgerState.h"
#include "framework/core/AnalyticsTestSupport.h"
#include "framework/core/ErrorEvents.h"
#include "framework/core/IExceptionHandler.h"
#include "framework/data/FileIO.h"
#include "framework/data/PauseFlushBudget.h"
#include "framework/data/SaveManager.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Clock.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/tween/Timers.h"
#include "rewards/CurrencyRewardGranter.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/IBoxSelectorSource.h"
#include "rewards/IRewardQueue.h"
#include "rewards/IRewardViewQueue.h"
#include "rewards/RandomRewardBoxResolver.h"
#include "rewards/RewardLanding.h"
#include "rewards/RewardLedger.h"
#include "rewards/RewardSignalHandler.h"
#include "rewards/RewardSignals.h"
#include "rewards/RewardsTestDoubles.h"
#include "rewards/WalletTestSupport.h"
#include "support/ChildProcess.h"

namespace CrashTest {

class NoExceptionHandler final : public Pebblefen::Framework::Core::IExceptionHandler {
public:
    void FatalErrorScreen(std::string_view, std::string_view) override {}
    void LogException(std::string_view, const std::exception&) override {}
};

// The board's reward queue: items kept in the board's record, saved at once.
class BoardQueue final : public Pebblefen::Rewards::IRewardQueue {
public:
    using GridRecord = Pebblefen::Framework::Data::ISaveManager<Pebblefen::Data::MergeGridState>;
    explicit BoardQueue(std::shared_ptr<GridRecord> grid) : grid_(std::move(grid)) {}
    void Push(Pebblefen::Data::TileType t, int l, int a, int b, std::string_view, int s) override {
        Add(t, l, a, b, s);
    }
    void Enqueue(Pebblefen::Data::TileType t, int l, int a, int b, std::string_view, int s) override {
        Add(t, l, a, b, s);
    }

private:
    void Add(Pebblefen::Data::TileType t, int l, int a, int b, int s) {
        using Pebblefen::Data::MergeGridState;
        grid_->Data().Grids[MergeGridState::InventoryKey].RewardQueue.push_back({t, l, b, a, s, "id"});
        grid_->ForceSave();
    }
    std::shared_ptr<GridRecord> grid_;
};

// One run of the game over the save folder: the file layer (a commit a kill left is finished
// or dropped as the records load), the player record and the wallet with its signals.
struct WalletSession {
    WalletSession(const std::filesystem::path& folder, std::shared_ptr<Pebblefen::Framework::Data::IFileSystem> files,
                  const char* scene = "Preloader")
        : io(std::make_shared<Pebblefen::Framework::Data::FileIO>(1, folder, scheduler, nullptr, std::move(files))) {
        runtime->Scenes().CreateScene(scene);
        bus->DeclareSignal<Pebblefen::Rewards::CurrencyTracker::CurrencySignal>().OptionalSubscriber();
        bus->DeclareSignal<WalletTest::WalletWorld::BalanceChanged>().OptionalSubscriber();
        bus->DeclareSignal<WalletTest::WalletWorld::CurrencyEvent>().OptionalSubscriber();
        player = Manager<Pebblefen::Data::PlayerState>();
        wallet = std::make_shared<Pebblefen::Rewards::CurrencyTracker>(player, bus, command, aggregator, currencyData,
                                                                       walletSettings);
    }
    virtual ~WalletSession() { Settle(); }
    WalletSession(const WalletSession&) = delete;
    WalletSession& operator=(const WalletSession&) = delete;

    template <class T>
    std::shared_ptr<Pebblefen::Framework::Data::SaveManager<T>> Manager() {
        namespace Save = Pebblefen::Framework::Data;
        return std::make_shared<Pebblefen::Framework::Data::SaveManager<T>>(
            exceptions, io, Di::All<Pebblefen::Framework::Data::IDataFix<T>>{}, errors, Di::Named<int, "saveSlot">{0},
            clock, budget);
    }
    // The signals the reward granters fire.
    void DeclareGrantSignals() {
        using Pebblefen::Rewards::RewardSignalHandler;
        bus->DeclareSignal<RewardSignalHandler::GrantRewardSignal>();
        bus->DeclareSignal<RewardSignalHandler::GrantSpriteRewardSignal>();
        bus->DeclareSignal<RewardSignalHandler::GrantFancyRewardSignal>();
        bus->DeclareSignal<RewardSignalHandler::GrantRemoteCommandRewardSignal>();
        bus->DeclareSignal<Pebblefen::Rewards::SendCurrencySignal>().OptionalSubscriber();
    }
    void Settle() { io->Drain(); }
    // Everything asked of the disk so far is there; then the process ends at once.
    [[noreturn]] void Die() {
        Settle();
        ::kill(::getpid(), SIGKILL);
        ::_exit(9);
    }
    int Balance(Pebblefen::Data::CurrencyType c) const {
        const auto& balances = player->Data().Currencies;
        const auto it = balances.find(c);
        return it == balances.end() ? 0 : static_cast<int>(it->second);
    }

    Engine::ManualClock manual;
    std::shared_ptr<Engine::IClock> clock{std::shared_ptr<Engine::IClock>(), &manual};
    std::shared_ptr<Engine::Runtime> runtime = std::make_shared<Engine::Runtime>(manual);
    Async::Scheduler scheduler;
    std::shared_ptr<NoExceptionHandler> exceptions = std::make_shared<NoExceptionHandler>();
    std::shared_ptr<Pebblefen::Framework::Core::ErrorEvents> errors =
        std::make_shared<Pebblefen::Framework::Core::ErrorEvents>();
    std::shared_ptr<Pebblefen::Framework::Data::PauseFlushBudget> budget =
        std::make_shared<Pebblefen::Framework::Data::PauseFlushBudget>();
    std::shared_ptr<Pebblefen::Framework::Data::FileIO> io;
    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("Crash");
    std::shared_ptr<RewardsTest::RecordingCommand> command = std::make_shared<RewardsTest::RecordingCommand>();
    std::shared_ptr<AnalyticsTest::FakeLifecycle> lifecycle = std::make_shared<AnalyticsTest::FakeLifecycle>();
    std::shared_ptr<Engine::Timers> timers = std::make_shared<Engine::Timers>(*runtime);
    std::shared_ptr<Pebblefen::Core::EventAggregator> aggregator =
        std::make_shared<Pebblefen::Core::EventAggregator>(command, lifecycle, timers);
    std::shared_ptr<Pebblefen::Data::CurrencyData> currencyData = std::make_shared<Pebblefen::Data::CurrencyData>();
    std::shared_ptr<WalletTest::Settings> walletSettings = std::make_shared<WalletTest::Settings>();
    std::shared_ptr<Pebblefen::Framework::Data::SaveManager<Pebblefen::Data::PlayerState>> player;
    std::shared_ptr<Pebblefen::Rewards::CurrencyTracker> wallet;
};

// No producer's selectors: a box holds what its data lists.
class NoSelectors final : public Pebblefen::Rewards::IBoxSelectorSource {
public:
    std::vector<Pebblefen::Data::ProducerData::ProducedItem> RemainingItems(
        const Pebblefen::Data::ProducerData&) override {
        return {};
    }
};

// A wallet session with the reward ledger over its record, its landings in the file layer's
// commits, and the reward handler with the currency granter: the derived session makes its
// records and its popup, starts the ledger with the popup, then the granters with its own.
struct LedgerSession : WalletSession {
    LedgerSession(const std::filesystem::path& folder, std::shared_ptr<Pebblefen::Framework::Data::IFileSystem> files,
                  const char* scene = "Preloader")
        : WalletSession(folder, std::move(files), scene) {
        DeclareGrantSignals();
        ledgerRecord = Manager<Pebblefen::Data::RewardLedgerState>();
        landing = std::make_shared<Pebblefen::Rewards::RewardLanding>(
            ledgerRecord, Di::Optional<Pebblefen::Framework::Data::ISaveCommits>(io));
    }

    // The ledger, presenting through `popup`.
    void StartLedger(std::shared_ptr<Pebblefen::Rewards::IRewardViewQueue> popup) {
        using namespace Pebblefen::Rewards;
        auto boxes = std::make_shared<RandomRewardBoxResolver>(
            nullptr, Di::Optional<IBoxSelectorSource>(std::make_shared<NoSelectors>()));
        ledger = std::make_shared<RewardLedger>(ledgerRecord, std::move(popup), boxes, landing, clock, command);
        ledger->Initialize();
    }
    // The reward handler: the currency granter and `more`; then the start's writes land.
    void StartGranters(std::vector<std::shared_ptr<Pebblefen::Rewards::RewardGranter>> more = {}) {
        using namespace Pebblefen::Rewards;
        more.insert(more.begin(), std::make_shared<CurrencyRewardGranter>(granterServices, wallet, currencyData));
        handler = std::make_shared<RewardSignalHandler>(bus, Di::All<RewardGranter>(std::move(more)));
        handler->Initialize();
        Settle();
    }

    std::shared_ptr<Pebblefen::Framework::Data::SaveManager<Pebblefen::Data::RewardLedgerState>> ledgerRecord;
    std::shared_ptr<Pebblefen::Rewards::RewardLanding> landing;
    std::shared_ptr<Pebblefen::Rewards::RewardGranterServices> granterServices =
        std::make_shared<Pebblefen::Rewards::RewardGranterServices>(bus,
                                                                    std::make_shared<RewardsTest::InstantParticles>());
    std::shared_ptr<Pebblefen::Rewards::RewardLedger> ledger;
    std::shared_ptr<Pebblefen::Rewards::RewardSignalHandler> handler;
};

}  // namespace CrashTest
