// A game killed between a command's effect and its mark: a child process applies the command
// (its effect saved in a record of its own, the applied id in the commands' record, both on the
// real save files), is killed with SIGKILL while the mark is on its way to the backend, and the
// next start over the same data and server folders only marks the command: the effect stays
// single.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "data/command/RemoteCommandTestSupport.h"
#include "framework/core/ErrorEvents.h"
#include "framework/core/IExceptionHandler.h"
#include "framework/data/FileIO.h"
#include "framework/data/PauseFlushBudget.h"
#include "framework/data/SaveData.h"
#include "framework/data/SaveJson.h"
#include "framework/data/SaveManager.h"
#include "support/Lend.h"

namespace CommandTest {

// What the command changes: a count, saved at once as a currency change would be.
class EffectRecord final : public Pebblefen::Framework::Data::SaveData {
public:
    int Count = 0;
    void WriteFields(nlohmann::json& out) const override {
        Pebblefen::Framework::Data::WriteField(out, "Count", Count);
    }
    void ReadFields(const nlohmann::json& in) override { Pebblefen::Framework::Data::ReadField(in, "Count", Count); }
};

}  // namespace CommandTest

namespace {

using namespace CommandTest;
using Pebblefen::Framework::Data::SaveManager;
namespace fs = std::filesystem;

class NoErrors final : public Pebblefen::Framework::Core::IExceptionHandler {
public:
    void FatalErrorScreen(std::string_view, std::string_view) override {}
    void LogException(std::string_view, const std::exception&) override {}
};

// One start of the game over the data folder and the server folder: the backend, the save
// layer, the two records and the processor with its one handler, which counts in the record.
struct Start {
    Start(const fs::path& data, const fs::path& server, Backend::BackendConfig config)
        : backend(data / "backend", Backend::ServerFolder(server), scheduler, clock, std::move(config)),
          io(std::make_shared<Pebblefen::Framework::Data::FileIO>(1, data / "saves", scheduler)),
          state(Make<Pebblefen::Data::RemoteCommandState>()),
          effect(Make<EffectRecord>()),
          handler(std::make_shared<Handler>(Pebblefen::Data::RemoteCommandType::ModifyCurrency, "50 Gems")) {
        handler->effect = [this](const Pebblefen::Data::RemoteCommandData&) {
            ++effect->Data().Count;
            effect->ForceSave();
        };
        processor = std::make_shared<Pebblefen::Data::RemoteCommandProcessor>(
            TestSupport::Lend(backend.Documents()), TestSupport::Lend(backend.Auth()), std::make_shared<Settings>(),
            state, std::make_shared<Di::SignalBus>("GameStart"), TestSupport::Lend(scheduler),
            TestSupport::Lend<Engine::IClock>(clock), Di::All<Pebblefen::Data::RemoteCommand>({handler}));
    }
    template <class T>
    std::shared_ptr<Pebblefen::Framework::Data::SaveManager<T>> Make() {
        return std::make_shared<Pebblefen::Framework::Data::SaveManager<T>>(
            errors, io, Di::All<Pebblefen::Framework::Data::IDataFix<T>>{},
            std::make_shared<Pebblefen::Framework::Core::ErrorEvents>(), Di::Named<int, "saveSlot">{0},
            TestSupport::Lend<Engine::IClock>(clock), std::make_shared<Pebblefen::Framework::Data::PauseFlushBudget>());
    }
    void Frame() {
        time.gameTime += 0.25;
        time.realTime += 0.25;
        ++time.frame;
        scheduler.RunFrame(time);
    }

    Engine::ManualClock clock;
    Async::Scheduler scheduler;
    Async::FrameTime time;
    Backend::LocalBackend backend;
    std::shared_ptr<NoErrors> errors = std::make_shared<NoErrors>();
    std::shared_ptr<Pebblefen::Framework::Data::FileIO> io;
    std::shared_ptr<Pebblefen::Framework::Data::SaveManager<Pebblefen::Data::RemoteCommandState>> state;
    std::shared_ptr<Pebblefen::Framework::Data::SaveManager<EffectRecord>> effect;
    std::shared_ptr<Handler> handler;
    std::shared_ptr<Pebblefen::Data::RemoteCommandProcessor> processor;
};

// The child's start: applies the command, lets its writes land, says so and waits for the
// mark, which the backend holds back, until it is killed.
[[noreturn]] void ApplyAndHang(const fs::path& data, const fs::path& server, int ready) {
    Backend::BackendConfig config;
    config.operations[Backend::Operations::SetDocument].delaySeconds = 1e9;
    Start start(data, server, config);
    auto run = start.scheduler.Start(start.processor->Run());
    while (start.handler->calls.empty()) {
        if (run.IsDone()) ::_exit(2);
        start.Frame();
    }
    start.io->Drain();
    const char byte = 1;
    if (::write(ready, &byte, 1) != 1) ::_exit(3);
    for (;;) start.Frame();
}

TEST(RemoteCommandKillTest, AGameKilledBetweenTheEffectAndTheMarkNeverAppliesTheCommandTwice) {
    BackendTest::LogCapture log;
    TestSupport::TempFolder folder{"command-kill"};
    const fs::path data = folder.Path() / "phone", server = folder.Path() / "server";
    std::string commandPath;
    {
        Start first(data, server, {});
        auto signIn = first.scheduler.Start(first.backend.Auth().SignInAnonymously());
        while (!signIn.IsDone()) first.Frame();
        const std::string key = Backend::SupportIdentity::CreateKey(server);
        const std::string collection = "users/" + signIn.Result().UserId + "/commands";
        commandPath = collection + "/" +
                      first.backend.DocumentsServer().Support(key).Add(
                          collection, {{"CommandType", 2}, {"Id", "Gems"}, {"Quantity", 50}, {"IsProcessed", false}});
        first.io->Drain();
    }

    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipe[0]);
        ApplyAndHang(data, server, pipe[1]);
    }
    ::close(pipe[1]);
    char byte = 0;
    const bool applied = ::read(pipe[0], &byte, 1) == 1;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(pipe[0]);
    ASSERT_TRUE(applied) << "the child did not apply the command (exit " << WEXITSTATUS(status) << ")";
    ASSERT_TRUE(WIFSIGNALED(status));

    Start next(data, server, {});
    EXPECT_EQ(next.effect->Data().Count, 1) << "the effect the child saved";
    EXPECT_EQ(next.state->Data().AppliedCommands.size(), 1u);
    auto run = next.scheduler.Start(next.processor->Run());
    for (int i = 0; i < 100 && !run.IsDone(); ++i) next.Frame();
    ASSERT_TRUE(run.IsDone());
    EXPECT_TRUE(next.handler->calls.empty()) << "only marked";
    EXPECT_EQ(next.effect->Data().Count, 1);
    EXPECT_TRUE(next.state->Data().AppliedCommands.empty());
    const std::string key = Backend::SupportIdentity::CreateKey(server);
    EXPECT_EQ(next.backend.DocumentsServer().Support(key).Get(commandPath)->fields.at("IsProcessed"),
              Backend::DocumentValue(true));
}

}  // namespace
