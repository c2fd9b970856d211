#pragma once
// Applies the support commands that the backend holds for the player: once per start of the
// game scene, every document of "users/{uid}/commands" whose IsProcessed is false, in the order
// the query gives (the documents' id order, which is the order support added them), one after
// another. Each command's handler (RemoteCommand.h) gives it its effect; the document is then
// written back whole with IsProcessed true and Updated the current UTC time, and one popup lists
// the lines the handlers returned.
//
// Each command is applied once, also when its mark can't be written: its id goes into the
// RemoteCommandState record, saved at once, before the effect, and out again once the mark is
// written. A command found while its id is listed is only marked, unless its handler applies
// its effect once by itself (RemoteCommand::AppliesOnce): then it is invoked again to complete it. So a mark that fails (no
// network) or a game killed between effect and mark never gives the effect twice; a handler
// that throws takes the id out again, and the command is tried at the next start. Kinds with no
// handler (or whose services this game lacks) wait, unprocessed, and are logged at every start.
//
// Off unless the remote setting "RemoteCommands" is on. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "data/command/RemoteCommand.h"
#include "platform/async/Handle.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Async {
class Scheduler;
}  // namespace Async
namespace Backend {
class DocumentSnapshot;
class IAuthentication;
class IDocumentDatabase;
}  // namespace Backend
namespace Di {
class SignalBus;
}  // namespace Di
namespace Engine {
class IClock;
}  // namespace Engine
namespace Pebblefen::Framework::Core {
class IAnalyticsProvider;
class ICrashReporter;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data

namespace Pebblefen::Data {

class IInitialEnergyRefresh;
class IRemoteCommandSettings;
class RemoteCommandState;

class RemoteCommandProcessor final : public Di::IInitializable {
public:
    static constexpr const char* UsersCollection = "users";
    static constexpr const char* CommandsCollection = "commands";
    static constexpr const char* GrantedMessage = "You have been granted:";
    static constexpr const char* AnalyticsEvent = "RemoteCommand";

    using StateRecord = Framework::Data::ISaveManager<RemoteCommandState>;
    using Deps =
        Di::Deps<Backend::IDocumentDatabase, Backend::IAuthentication, IRemoteCommandSettings, StateRecord,
                 Di::SignalBus, Async::Scheduler, Engine::IClock, Di::All<RemoteCommand>, IInitialEnergyRefresh,
                 Di::Optional<Framework::Core::IAnalyticsProvider>, Framework::Core::ICrashReporter>;

    RemoteCommandProcessor(std::shared_ptr<Backend::IDocumentDatabase> db,
                           std::shared_ptr<Backend::IAuthentication> auth,
                           std::shared_ptr<IRemoteCommandSettings> settings, std::shared_ptr<StateRecord> state,
                           std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Async::Scheduler> scheduler,
                           std::shared_ptr<Engine::IClock> clock, Di::All<RemoteCommand> handlers,
                           std::shared_ptr<IInitialEnergyRefresh> energy = {},
                           Di::Optional<Framework::Core::IAnalyticsProvider> analytics = {},
                           std::shared_ptr<Framework::Core::ICrashReporter> crashReporter = {});
    ~RemoteCommandProcessor() override;

    // Starts one run (below), which goes on by itself.
    void Initialize() override;
    // The run Initialize started (invalid before).
    const Async::Handle<void>& CurrentRun() const { return run_; }

    // One run: waits for the remote settings (and stops when the feature is off), then for the
    // energy service's first refresh; queries the open commands, applies each, shows the popup.
    // A failing query ends the run without a popup.
    Async::Task<void> Run();
    // The first handler of that type; null when there is none.
    RemoteCommand* GetCommandProcessor(RemoteCommandType type) const;
    // Applies one command document; a failure is logged and reported and ends only this one.
    Async::Task<void> ApplyRemoteCommand(Backend::DocumentSnapshot document);
    // The popup's button.
    static void NoOp() {}

    const std::string& UserId() const { return userId_; }
    // The lines the handlers returned in the current run.
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    // Takes the id out of the record; forced when the record must be on disk at once.
    void Forget(const std::string& id, bool force);
    void ShowPopup();
    void SendAnalytics(const RemoteCommandData& data);

    std::shared_ptr<Backend::IDocumentDatabase> db_;
    std::shared_ptr<Backend::IAuthentication> auth_;
    std::shared_ptr<IRemoteCommandSettings> settings_;
    std::shared_ptr<StateRecord> state_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Engine::IClock> clock_;
    std::vector<std::shared_ptr<RemoteCommand>> handlers_;
    std::shared_ptr<IInitialEnergyRefresh> energy_;
    Di::Optional<Framework::Core::IAnalyticsProvider> analytics_;
    std::shared_ptr<Framework::Core::ICrashReporter> crashReporter_;

    std::string userId_;
    std::vector<std::string> lines_;
    Async::Handle<void> run_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Data
