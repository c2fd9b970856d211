// Costs of the reward ledger on the real save layer (a temporary folder, fsync included):
//   BM_Grant          a set granted: its row opened and force-saved, its showing counted and saved
//   BM_Landing        one item landed: the claim and the coins, one commit of two records
//   BM_RawWrite/N     a plain write + fsync of the same bytes (N files), the yardstick (goal <= 2x)
//   BM_Replay50       50 pending rows presented again after a restart
//   BM_HistoryItems   the history read back with a full log and 200 delivered ledger rows
//   BM_HistoryViewOpen  the history popup's lines on that log: headers, relative times, icons
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "core/ISendAnalyticsCommand.h"
#include "data/records/PlayerState.h"
#include "data/records/RewardHistoryState.h"
#include "data/records/RewardLedgerState.h"
#include "framework/core/ErrorEvents.h"
#include "framework/core/IExceptionHandler.h"
#include "framework/data/FileIO.h"
#include "framework/data/PauseFlushBudget.h"
#include "framework/data/PosixFileSystem.h"
#include "framework/data/SaveEncoding.h"
#include "framework/data/SaveManager.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Clock.h"
#include "rewards/IBoxSelectorSource.h"
#include "rewards/IRewardViewQueue.h"
#include "rewards/RandomRewardBoxResolver.h"
#include "rewards/RewardHistory.h"
#include "rewards/RewardHistoryView.h"
#include "rewards/RewardLanding.h"
#include "rewards/RewardLedger.h"

namespace {

using namespace Pebblefen;
using namespace Pebblefen::Rewards;
namespace fs = std::filesystem;
namespace Save = Pebblefen::Framework::Data;

// Times granting, landing, replaying and reading back rewards, with real save managers writing to
// a temporary folder. Bench joins one ledger, its landing and the player's record over a shared
// FileIO, while errors, analytics and views are stubs that do nothing. The writing benchmarks call
// the ledger or the landing, then drain the FileIO inside the timing so that disk work counts, and
// put the record back with the timer stopped. The history benchmarks fill both sources once and
// then only read.
class NoErrors final : public Framework::Core::IExceptionHandler {
public:
    void FatalErrorScreen(std::string_view, std::string_view) override {}
    void LogException(std::string_view, const std::exception&) override {}
};
class NoAnalytics final : public Core::ISendAnalyticsCommand {
public:
    using Core::ISendAnalyticsCommand::Invoke;
    void Invoke(std::string_view, Framework::Core::EventParameters&) override {}
    void InvokeError(std::string_view, Framework::Core::EventParameters*) override {}
    void SetInGrandOpening(bool) override {}
};
// Drops each request and each failure callback, so no view opens and nothing lands unless a
// benchmark lands it itself.
class NoViews final : public IRewardViewQueue {
public:
    void Invoke(Request) override {}
    void AddOnPresentFailed(PresentFailed) override {}
};

// Members are initialised in the order they are declared, and that order matters: Manager uses io
// and clock, so both stand above the records, and the landing and ledger come last because they
// take the records.
struct Bench {
    // The folder is created after the members are built, since their initialisers run before this
    // body.
    Bench() { fs::create_directories(folder); }
    ~Bench() {
        // Queued writes must finish before the folder is removed, or they would run against a path
        // that is gone.
        io->Drain();
        fs::remove_all(folder);
    }
    template <class T>
    std::shared_ptr<Framework::Data::SaveManager<T>> Manager() {
        // The managers made here share one FileIO and slot 0. The shared FileIO is what lets a
        // landing commit the ledger and the player together.
        return std::make_shared<Framework::Data::SaveManager<T>>(
            std::make_shared<NoErrors>(), io, Di::All<Framework::Data::IDataFix<T>>{},
            std::make_shared<Framework::Core::ErrorEvents>(), Di::Named<int, "saveSlot">{0}, clock,
            std::make_shared<Framework::Data::PauseFlushBudget>());
    }
    fs::path folder = fs::temp_directory_path() / ("rewards-bench-" + std::to_string(::getpid()));
    Async::Scheduler scheduler;
    std::shared_ptr<Framework::Data::FileIO> io = std::make_shared<Framework::Data::FileIO>(1, folder, scheduler);
    std::shared_ptr<Engine::IClock> clock = std::make_shared<Engine::SystemClock>();
    std::shared_ptr<Framework::Data::SaveManager<Data::RewardLedgerState>> ledgerRecord =
        Manager<Data::RewardLedgerState>();
    std::shared_ptr<Framework::Data::SaveManager<Data::PlayerState>> player = Manager<Data::PlayerState>();
    // Gets the ledger record and the FileIO as its commit source, but not the player's record. The
    // player is saved from the callback given to Land.
    std::shared_ptr<RewardLanding> landing =
        std::make_shared<RewardLanding>(ledgerRecord, Di::Optional<Framework::Data::ISaveCommits>(io));
    // The box resolver has no loader and no selector source. That is enough here because the sets
    // granted hold only currency.
    std::shared_ptr<RewardLedger> ledger = std::make_shared<RewardLedger>(
        ledgerRecord, std::make_shared<NoViews>(),
        std::make_shared<RandomRewardBoxResolver>(nullptr, Di::Optional<IBoxSelectorSource>()), landing, clock,
        std::make_shared<NoAnalytics>());
};

// Three separate lines of 10 coins, 30 in all, so a row has several items that can land one by
// one.
RewardSet Set() {
    RewardSet set;
    for (int i = 0; i < 3; ++i) {
        Data::RewardData coins;
        coins.Type = Data::RewardType::Currency;
        coins.Currency = Data::CurrencyType::Coins;
        coins.Value = "10";
        set.Rewards.push_back(coins);
    }
    set.Reason = "Bench";
    return set;
}

void BM_Grant(benchmark::State& state) {
    Bench b;
    // Finishes writes left from the setup, so the first iteration does not pay for them.
    b.io->Drain();
    for (auto _ : state) {
        b.ledger->Grant(Set());
        // Inside the timing on purpose: without it only the queuing of the saves would be
        // measured, not the writes.
        b.io->Drain();
        state.PauseTiming();
        // Each grant then writes a ledger of one row. Without this, the hundredth grant would
        // encode a hundred rows.
        b.ledgerRecord->Data().Rows.clear();
        state.ResumeTiming();
    }
    state.counters["bytes"] =
        static_cast<double>(Framework::Data::SaveEncoding::Encode(b.ledgerRecord->Data(), 1).size());
}
BENCHMARK(BM_Grant)->Unit(benchmark::kMicrosecond);

void BM_Landing(benchmark::State& state) {
    Bench b;
    b.ledger->Grant(Set());
    b.io->Drain();
    // A copy of the id of the only row, good for the whole loop because this benchmark never
    // removes the row.
    const std::string row = b.ledgerRecord->Data().Rows[0].Id;
    for (auto _ : state) {
        // Lands item 0 of the row. The callback adds the coins and saves the player, so both
        // records go into the same commit.
        b.landing->Land(row, 0, [&] {
            b.player->Data().Currencies[Data::CurrencyType::Coins] += 10;
            b.player->ForceSave();
        });
        b.io->Drain();
        state.PauseTiming();
        // Makes item 0 unclaimed again; otherwise the next pass would meet an item that has
        // already landed. The reset is in memory only and is not saved here.
        b.ledgerRecord->Data().Rows[0].GrantedCount = 0;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Landing)->Unit(benchmark::kMicrosecond);

// The yardstick: the same record bytes written and flushed, one file per record, no rename.
void BM_RawWrite(benchmark::State& state) {
    Bench b;
    b.ledger->Grant(Set());
    b.io->Drain();
    // Both records are encoded once before the loop, so only the writing is timed. The ledger
    // holds one granted row, like the one BM_Landing works on.
    const std::string ledgerBytes = Framework::Data::SaveEncoding::Encode(b.ledgerRecord->Data(), 1);
    const std::string playerBytes = Framework::Data::SaveEncoding::Encode(b.player->Data(), 1);
    Framework::Data::PosixFileSystem files;
    for (auto _ : state) {
        // Goes straight to the file system, past the FileIO queue, so there is nothing to drain.
        files.WriteDurably(b.folder / "raw-ledger", ledgerBytes);
        if (state.range(0) > 1) files.WriteDurably(b.folder / "raw-player", playerBytes);
    }
}
// Argument 1 writes the ledger alone. Argument 2 adds the player and so matches the two records of
// a landing.
BENCHMARK(BM_RawWrite)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_Replay50(benchmark::State& state) {
    Bench b;
    // With no views to land them, the 50 rows stay undelivered and are there to replay on each
    // pass.
    for (int i = 0; i < 50; ++i) b.ledger->Grant(Set());
    b.io->Drain();
    for (auto _ : state) {
        state.PauseTiming();
        // A new ledger on the same record stands for the restart: it knows the rows only from the
        // record, not from having granted them.
        auto fresh = std::make_shared<RewardLedger>(
            b.ledgerRecord, std::make_shared<NoViews>(),
            std::make_shared<RandomRewardBoxResolver>(nullptr, Di::Optional<IBoxSelectorSource>()), b.landing, b.clock,
            std::make_shared<NoAnalytics>());
        // Clears what earlier grants or replays counted, so each pass starts from the same rows.
        for (auto& row : b.ledgerRecord->Data().Rows) row.PresentAttempts = 0;
        state.ResumeTiming();
        fresh->ReplayUndelivered();
        b.io->Drain();
    }
}
BENCHMARK(BM_Replay50)->Unit(benchmark::kMillisecond);

// A full history: 100 log entries and 200 delivered ledger rows of the last minutes.
std::shared_ptr<Framework::Data::SaveManager<Data::RewardHistoryState>> FullHistory(Bench& b,
                                                                                    Framework::Data::SaveTime now) {
    auto history = b.Manager<Data::RewardHistoryState>();
    for (int i = 0; i < 100; ++i) {
        Framework::Data::LedgerReward coins{"Currency", "10", "Coins", 0, 1, 0, ""};
        // Runs from 1000 seconds ago for the first entry to 10 seconds ago for the last, so the
        // log is oldest first.
        history->Data().Add(RewardHistoryKind::Received, "LevelUp", coins, now - std::chrono::seconds(10 * (100 - i)));
        // Puts a further reward line on the entry just added, which has to be the last one.
        history->Data().Entries.back().Rewards.push_back(coins);
    }
    for (int i = 0; i < 200; ++i) {
        b.ledger->Grant(Set());
        // Relies on Grant adding its row at the end. The row is then marked as delivered in
        // memory, without a landing.
        auto& row = b.ledgerRecord->Data().Rows.back();
        row.State = Data::RewardLedgerRowState::Delivered;
        // Runs the other way from the log: the first row is delivered now, the last 199 seconds
        // ago. The two time ranges overlap, so the reader gets sources that interleave.
        row.DeliveredUtc = now - std::chrono::seconds(i);
    }
    return history;
}

void BM_HistoryItems(benchmark::State& state) {
    Bench b;
    // Taken once and used for both the data and the reading, so ages stay fixed however long the
    // benchmark runs. It is cut to whole milliseconds.
    const auto now = std::chrono::floor<std::chrono::milliseconds>(b.clock->UtcNow());
    auto history = FullHistory(b, now);
    RewardHistory reader(history, b.ledgerRecord, b.clock);
    for (auto _ : state) benchmark::DoNotOptimize(reader.GetItems(now));
}
BENCHMARK(BM_HistoryItems)->Unit(benchmark::kMicrosecond);

// What the history popup builds when it opens, on a full history: the items, the day headers by
// the local date, and each row's relative time and icon candidates.
void BM_HistoryViewOpen(benchmark::State& state) {
    Bench b;
    const auto now = std::chrono::floor<std::chrono::milliseconds>(b.clock->UtcNow());
    auto history = FullHistory(b, now);
    RewardHistory reader(history, b.ledgerRecord, b.clock);
    // Stands in for the text table: a key comes back with a {0} after it, leaving a place for a
    // number.
    const RewardHistoryView::Texts texts = [](const std::string& key) { return key + " {0}"; };
    std::size_t lines = 0;
    for (auto _ : state) {
        const auto built =
            RewardHistoryView::BuildLines(reader.GetItems(now), now, &RewardHistoryView::DeviceLocalDay, texts);
        for (const auto& line : built) {
            // Lines without an item are the day headers, which have no time or icon to work out.
            if (!line.Item) continue;
            benchmark::DoNotOptimize(RewardHistoryView::Ago(line.Item->Utc, now, texts));
            benchmark::DoNotOptimize(RewardHistoryView::IconCandidates(*line.Item));
        }
        // Kept outside the loop because built is gone after each pass. The data is fixed, so the
        // last count stands for them all.
        lines = built.size();
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_HistoryViewOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
