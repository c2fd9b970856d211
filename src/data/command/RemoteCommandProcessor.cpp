/*
 * Runs the open support commands through their handlers in a coroutine on the scheduler.
 * Initialize starts Run, which passes the open documents one by one to ApplyRemoteCommand. That
 * method and Forget keep the saved AppliedCommands list in step with the work: an id enters it
 * before the effect, and leaves it when the mark is written or the handler throws. The handlers'
 * lines gather in lines_ across the run and end in a single popup.
 */
#include "data/command/RemoteCommandProcessor.h"

#include <algorithm>
#include <climits>
#include <set>

#include "data/command/IInitialEnergyRefresh.h"
#include "data/command/IRemoteCommandSettings.h"
#include "data/records/RemoteCommandState.h"
#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/ICrashReporter.h"
#include "framework/data/ISaveManager.h"
#include "framework/ui/QuestionPopupView.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/IAuthentication.h"
#include "platform/backend/IDocumentDatabase.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"

namespace Pebblefen::Data {

namespace {

constexpr const char* Tag = "[RemoteCommandProcessor] ";

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

RemoteCommandProcessor::RemoteCommandProcessor(
    std::shared_ptr<Backend::IDocumentDatabase> db, std::shared_ptr<Backend::IAuthentication> auth,
    std::shared_ptr<IRemoteCommandSettings> settings, std::shared_ptr<StateRecord> state,
    std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Async::Scheduler> scheduler,
    std::shared_ptr<Engine::IClock> clock, Di::All<RemoteCommand> handlers,
    std::shared_ptr<IInitialEnergyRefresh> energy, Di::Optional<Framework::Core::IAnalyticsProvider> analytics,
    std::shared_ptr<Framework::Core::ICrashReporter> crashReporter)
    : db_(std::move(db)),
      auth_(std::move(auth)),
      settings_(std::move(settings)),
      state_(std::move(state)),
      signals_(std::move(signals)),
      scheduler_(std::move(scheduler)),
      clock_(std::move(clock)),
      handlers_(std::move(handlers)),
      energy_(std::move(energy)),
      analytics_(std::move(analytics)),
      crashReporter_(std::move(crashReporter)) {
    // Null handlers are dropped once here, because GetCommandProcessor dereferences each entry
    // untested.
    std::erase(handlers_, nullptr);
}

RemoteCommandProcessor::~RemoteCommandProcessor() = default;

void RemoteCommandProcessor::Initialize() {
    // The coroutine uses this object's members across its waits, hence the lifetime token made
    // from alive_, which the processor owns.
    run_ = scheduler_->Start(Run(), Async::Lifetime(alive_), "remote commands");
}

RemoteCommand* RemoteCommandProcessor::GetCommandProcessor(RemoteCommandType type) const {
    for (const auto& handler : handlers_)
        if (handler->HandlesType() == type) return handler.get();
    return nullptr;
}

Async::Task<void> RemoteCommandProcessor::Run() {
    lines_.clear();
    // The predicate holds its own shared_ptr, so calling it doesn't depend on this object.
    auto settingsReady = [settings = settings_] { return settings->IsReady(); };
    co_await scheduler_->WaitUntil(settingsReady);
    if (!settings_->RemoteCommands()) co_return;
    // The constructor lets the energy service be left out; the run then skips this wait.
    if (energy_) {
        auto refreshed = [energy = energy_] { return energy->HasPerformedInitialRefresh(); };
        co_await scheduler_->WaitUntil(refreshed);
    }
    const auto user = auth_->CurrentUser();
    if (!user) {
        Engine::Log::Warning(std::string(Tag) + "Nobody is signed in: no commands");
        co_return;
    }
    userId_ = user->UserId;

    Backend::QuerySnapshot open;
    std::string failure;
    try {
        open = co_await db_->Collection(UsersCollection)
                   .Document(userId_)
                   .Collection(CommandsCollection)
                   .WhereEqualTo("IsProcessed", false)
                   .GetSnapshotAsync();
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty()) {
        Engine::Log::Warning(std::string(Tag) + "The commands could not be read: " + failure);
        co_return;
    }

    // An id listed whose command is no longer open was marked (its removal not saved) or taken
    // away by support: it is never found again.
    std::set<std::string> openIds;
    for (const auto& document : open.Documents) openIds.insert(document.Id());
    auto& applied = state_->Data().AppliedCommands;
    // An ordinary save is enough: if it is lost, the next run finds the same ids without an open
    // document and erases them again.
    if (std::erase_if(applied, [&](const std::string& id) { return !openIds.contains(id); }) > 0) state_->RequestSave();

    for (auto& document : open.Documents) co_await ApplyRemoteCommand(std::move(document));
    if (!lines_.empty()) ShowPopup();
}

Async::Task<void> RemoteCommandProcessor::ApplyRemoteCommand(Backend::DocumentSnapshot document) {
    const std::string id = document.Id();
    std::string failure;
    try {
        RemoteCommandData data = RemoteCommandData::FromDocument(document.Data);
        RemoteCommand* handler = GetCommandProcessor(data.CommandType);
        // Leaves before the id is listed or the document written, so the command is still open for
        // the next run.
        if (!handler) {
            Engine::Log::Error(std::string(Tag) + "No command processor found for " + ToString(data.CommandType));
            co_return;
        }
        data.DocumentId = id;
        auto& state = state_->Data();
        const bool listed = Contains(state.AppliedCommands, id);
        // Say a command's effect is given and SetAsync then fails: its id stays listed and its
        // document open. The next run finds it listed, so with AppliesOnce false it skips the
        // handler, adds no popup line and just writes the mark.
        if (!listed || handler->AppliesOnce()) {
            Engine::Log::Info(std::string(Tag) + (listed ? "Completing command: " : "Invoking command: ") +
                              data.ToString());
            if (!listed) {
                state.AppliedCommands.push_back(id);
                // Has to be on disk before Invoke: if the process ended after the effect with the
                // id in memory alone, the next start would take the command for a new one and
                // apply it again.
                state_->ForceSave();
            }
            std::string line;
            try {
                line = handler->Invoke(data);
            } catch (...) {
                // Catches every type of exception, since an id left listed would make the next run
                // mark the command without its effect, unless its handler has AppliesOnce. The
                // save is forced for the same reason, and the rethrow skips the mark below.
                Forget(id, true);
                throw;
            }
            // Kept before the mark is attempted, so the player is told of the grant even if
            // writing the mark fails.
            if (!line.empty()) lines_.push_back(std::move(line));
        } else {
            Engine::Log::Info(std::string(Tag) + "Command " + id +
                              " was applied before its mark was written; marking it");
        }
        data.IsProcessed = true;
        data.Updated = std::chrono::time_point_cast<std::chrono::microseconds>(clock_->UtcNow());
        co_await document.Reference.SetAsync(data.ToDocument());
        // Reached once SetAsync has succeeded. Should this removal not be saved, the clean-up in
        // Run makes up for it.
        Forget(id, false);
        SendAnalytics(data);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty()) {
        // The crash reporter may be null by the constructor's default. After logging, the
        // coroutine ends normally, and Run goes on to the next document.
        if (crashReporter_) crashReporter_->Log("Exception applying command " + failure);
        Engine::Log::Error(std::string(Tag) + "Exception applying command " + id + ": " + failure);
    }
}

void RemoteCommandProcessor::Forget(const std::string& id, bool force) {
    auto& applied = state_->Data().AppliedCommands;
    // Erases every equal entry; an id that isn't listed changes nothing, though a save is still
    // asked for.
    std::erase(applied, id);
    if (force)
        state_->ForceSave();
    else
        state_->RequestSave();
}

void RemoteCommandProcessor::ShowPopup() {
    std::string message = std::string(GrantedMessage) + "\n\n";
    // The line feed goes before each line but the first: "50 Gems" and "Item: hat" give the
    // heading, an empty line, then the two lines.
    for (std::size_t i = 0; i < lines_.size(); ++i) message += (i > 0 ? "\n" : "") + lines_[i];
    message += "\n";
    Framework::Ui::QuestionPopupView::ShowSignal popup;
    popup.Message = std::move(message);
    popup.YesCallback = &RemoteCommandProcessor::NoOp;
    popup.YesButtonText = "OK";
    popup.Priority = INT_MIN;
    signals_->Fire(popup);
}

void RemoteCommandProcessor::SendAnalytics(const RemoteCommandData& data) {
    // Called after the mark is written, so a command whose mark failed is reported by the later
    // run that marks it, not twice.
    if (!analytics_) return;
    analytics_->SendEvent(AnalyticsEvent, {{"Type", ToString(data.CommandType)},
                                           {"Id", data.Id.value_or("")},
                                           {"Level", std::to_string(data.Level)},
                                           {"Value", std::to_string(data.Quantity)}});
}

}  // namespace Pebblefen::Data
