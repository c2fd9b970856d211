// The support commands on the local backend: fetching and applying 20 open commands (the query,
// each handler, each mark written back to the document database), and the query for the open
// commands among many documents, at the server and through the client with its ID token.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "data/command/IRemoteCommandSettings.h"
#include "data/command/RemoteCommand.h"
#include "data/command/RemoteCommandProcessor.h"
#include "data/records/RemoteCommandState.h"
#include "framework/data/ISaveManager.h"
#include "framework/ui/QuestionPopupView.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/BackendConfig.h"
#include "platform/backend/DocumentServer.h"
#include "platform/backend/IAuthentication.h"
#include "platform/backend/IDocumentDatabase.h"
#include "platform/backend/LocalBackend.h"
#include "platform/base/Clock.h"
#include "platform/di/SignalBus.h"
#include "support/Lend.h"

namespace {

using namespace Pebblefen::Data;
namespace fs = std::filesystem;

// Times remote commands from support's write to the player's handler, on a real local backend with
// stubs around it. Backend signs a player in, writes commands with the support key and drives the
// scheduler by hand until a task is done. One benchmark runs the processor over open commands and
// checks the handler's sum. The other runs only the query, directly on the server's store or
// through the client. The settings stub here keeps remote commands ready and switched on.
class On final : public IRemoteCommandSettings {
public:
    bool IsReady() const override { return true; }
    bool RemoteCommands() override { return true; }
};

// Sums the quantities it is given, so the benchmark can prove afterwards that the commands
// arrived. A quantity of 5 returns "5 Gems".
class Count final : public RemoteCommand {
public:
    RemoteCommandType HandlesType() const override { return RemoteCommandType::ModifyCurrency; }
    std::string Invoke(const RemoteCommandData& data) override {
        total += data.Quantity;
        return std::to_string(data.Quantity) + " Gems";
    }
    long total = 0;
};

// Keeps the processor's record in memory. Save requests do nothing and change listeners are
// dropped, so the measured writes are those to the document database.
class InMemory final : public Pebblefen::Framework::Data::ISaveManager<RemoteCommandState> {
public:
    void RequestSave() override {}
    void RequestSave(int) override {}
    ListenerId AddOnDataChanged(std::function<void(RemoteCommandState&)>) override { return 1; }
    void RemoveOnDataChanged(ListenerId) override {}
    RemoteCommandState& Data() override { return record; }
    int SaveSlot() const override { return 0; }
    void ForceSave() override {}
    RemoteCommandState record;
};

using TestSupport::Lend;

// A signed-in player on a backend in a scratch folder, and support's key.
struct Backend {
    // The process id keeps runs at the same time in separate folders, and remove_all clears what
    // an earlier process with the same id left behind.
    Backend() : folder(fs::temp_directory_path() / ("pebblefen-bench-commands-" + std::to_string(::getpid()))) {
        fs::remove_all(folder);
        backend = std::make_unique<::Backend::LocalBackend>(folder, scheduler, clock, ::Backend::BackendConfig{});
        key = ::Backend::SupportIdentity::CreateKey(folder);
        // Await can be used here because the scheduler and the time are members, built before the
        // constructor body runs. The commands path needs the uid, so signing in comes first.
        uid = Await(backend->Auth().SignInAnonymously()).UserId;
        commands = "users/" + uid + "/commands";
    }
    ~Backend() {
        // The backend must go before its folder. Left to the member destructors, it would outlive
        // the removal, since those run after this body.
        backend.reset();
        fs::remove_all(folder);
    }
    template <class T>
    T Await(Async::Task<T> task) {
        // Runs frames without sleeping until the task is done, so a task that never finishes would
        // hang the benchmark. Result is called for void tasks too.
        auto handle = scheduler.Start(std::move(task));
        while (!handle.IsDone()) Frame();
        if constexpr (std::is_void_v<T>)
            handle.Result();
        else
            return handle.Result();
    }
    // Moves scheduler time on by 16 ms without waiting: 100 frames are 1.6 seconds to a task but
    // take only their own work. The ManualClock is not moved.
    void Frame() {
        ++time.frame;
        time.gameTime += 0.016;
        time.realTime += 0.016;
        scheduler.RunFrame(time);
    }
    // Writes as support straight to the server, not as the signed-in player. Each command carries
    // quantity 5, so 20 of them add 100 to the handler's total.
    void Add(int count, bool processed) {
        auto support = backend->DocumentsServer().Support(key);
        for (int i = 0; i < count; ++i)
            support.Add(commands, {{"CommandType", 2}, {"Id", "Gems"}, {"Quantity", 5}, {"IsProcessed", processed}});
    }

    fs::path folder;
    Engine::ManualClock clock;
    Async::Scheduler scheduler;
    Async::FrameTime time;
    // Declared after the folder, clock and scheduler it is built with, so it is also destroyed
    // before them.
    std::unique_ptr<::Backend::LocalBackend> backend;
    std::string key, uid, commands;
};

void BM_FetchAndApply20Commands(benchmark::State& state) {
    Backend b;
    auto handler = std::make_shared<Count>();
    auto record = std::make_shared<InMemory>();
    auto bus = std::make_shared<Di::SignalBus>("GameStart");
    bus->DeclareSignal<Pebblefen::Framework::Ui::QuestionPopupView::ShowSignal>().OptionalSubscriber();
    // Built once for all iterations, and after b, so it is destroyed before the backend and
    // scheduler it was lent.
    RemoteCommandProcessor processor(Lend(b.backend->Documents()), Lend(b.backend->Auth()), std::make_shared<On>(),
                                     record, bus, Lend(b.scheduler), Lend<Engine::IClock>(b.clock),
                                     Di::All<RemoteCommand>({handler}));
    for (auto _ : state) {
        state.PauseTiming();
        // The commands of earlier passes stay in the collection, which grows by 20 each time. They
        // must no longer count as open, or a pass would have more than 20 to apply.
        b.Add(20, false);
        state.ResumeTiming();
        b.Await(processor.Run());
    }
    // Two iterations must give 200. A lower sum means commands were lost, a higher one that some
    // were applied twice.
    if (handler->total != 5L * 20 * static_cast<long>(state.iterations()))
        state.SkipWithError("not every command was applied");
    // Adds a rate of commands per second to the time per batch of 20.
    state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_FetchAndApply20Commands)->Unit(benchmark::kMillisecond);

// 20 open commands among 1000 that were processed before.
void BM_QueryOpenCommands(benchmark::State& state) {
    Backend b;
    b.Add(1000, true);
    b.Add(20, false);
    // Argument 0 asks the server's store directly. Argument 1 goes through the client and includes
    // the scheduler frames Await runs.
    const bool throughClient = state.range(0) != 0;
    auto query = b.backend->Documents().Collection(b.commands).WhereEqualTo("IsProcessed", false);
    const auto path = ::Backend::DocumentPath::Parse(b.commands);
    for (auto _ : state) {
        std::size_t found = 0;
        if (throughClient)
            found = b.Await(query.GetSnapshotAsync()).Documents.size();
        else
            found = b.backend->DocumentsServer()
                        .Store()
                        .Query(*path, ::Backend::DocumentFilter{"IsProcessed", false})
                        .size();
        // Nothing is written during the loop, so each pass must find the same 20.
        if (found != 20) state.SkipWithError("the query found another number of commands");
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_QueryOpenCommands)->Arg(0)->Arg(1)->ArgName("client")->Unit(benchmark::kMicrosecond);

}  // namespace
