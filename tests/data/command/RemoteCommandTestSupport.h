/*
 * Runs a RemoteCommandProcessor against a local backend and records what it does to everything
 * around it. Command documents are written with the support key under the signed-in player's path,
 * the processor reads them and calls the handlers, and the outcome is read back from the stored
 * documents, the popups, the events, the crash log lines and the saved record. The fakes are
 * shared with the processor, so a test can change their flags between or during runs. Handlers
 * must be added before the first call of Processor(), which builds the processor once from those
 * present.
 */
#pragma once
// The remote commands against a local backend in a scratch folder (BackendTest::BackendFixture):
// a signed-in player, support adding command documents with its key, handlers that write down
// what they were asked, and the processor over a record the test can look into.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/command/IInitialEnergyRefresh.h"
#include "data/command/IRemoteCommandSettings.h"
#include "data/command/RemoteCommand.h"
#include "data/command/RemoteCommandProcessor.h"
#include "data/records/RemoteCommandState.h"
#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/ICrashReporter.h"
#include "framework/data/ISaveManager.h"
#include "framework/ui/QuestionPopupView.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/BackendConfig.h"
#include "platform/backend/BackendTestSupport.h"
#include "platform/backend/DocumentServer.h"
#include "platform/backend/IAuthentication.h"
#include "platform/backend/IDocumentDatabase.h"
#include "platform/backend/LocalBackend.h"
#include "platform/base/Clock.h"
#include "platform/di/SignalBus.h"
#include "support/Lend.h"

namespace CommandTest {

using namespace Pebblefen::Data;
using Backend::Fields;

// Both answers default to true, so a test that does not touch them runs without waiting. They are
// read on each call, which lets a test turn them over while the processor is already waiting.
class Settings final : public IRemoteCommandSettings {
public:
    bool IsReady() const override { return ready; }
    bool RemoteCommands() override { return on; }
    bool ready = true;
    bool on = true;
};

class Energy final : public IInitialEnergyRefresh {
public:
    bool HasPerformedInitialRefresh() const override { return refreshed; }
    bool refreshed = true;
};

class Analytics final : public Pebblefen::Framework::Core::IAnalyticsProvider {
public:
    struct Event {
        std::string name;
        Pebblefen::Framework::Core::EventParameters parameters;
    };
    // The name arrives as a view and is copied into a string, since the text behind it need not
    // outlive the call.
    void SendEvent(std::string_view name, const Pebblefen::Framework::Core::EventParameters& parameters) override {
        events.push_back({std::string(name), parameters});
    }
    void InitSynchronous() override {}
    bool IsReady() const override { return true; }
    std::vector<Event> events;
};

// Only Log() is kept. Exceptions and user ids are dropped, so the number of lines is the number of
// Log() calls.
class CrashLog final : public Pebblefen::Framework::Core::ICrashReporter {
public:
    void RecordException(std::string_view, std::string_view, std::string_view) override {}
    void Log(std::string_view line) override { lines.emplace_back(line); }
    void SetUserId(std::string_view) override {}
    std::vector<std::string> lines;
};

// A handler of one kind: every command it is asked to apply, the line it returns, a failure on
// demand, and what it does besides.
class Handler final : public RemoteCommand {
public:
    Handler(RemoteCommandType type, std::string text = {}) : line(std::move(text)), type_(type) {}
    RemoteCommandType HandlesType() const override { return type_; }
    // The order matters to the tests: the call is noted first, then the effect runs, and only then
    // may it throw. A failing call is therefore counted and has had its effect. An empty line adds
    // nothing to the popup.
    std::string Invoke(const RemoteCommandData& data) override {
        calls.push_back(data);
        if (effect) effect(data);
        if (fails) throw std::runtime_error("the handler failed");
        return line;
    }
    bool AppliesOnce() const override { return appliesOnce; }
    std::vector<RemoteCommandData> calls;
    std::string line;
    bool fails = false;
    bool appliesOnce = false;
    std::function<void(const RemoteCommandData&)> effect;

private:
    RemoteCommandType type_;
};

// The record as the processor keeps it, and what was on disk when: every forced save copies it.
class StateRecord final : public Pebblefen::Framework::Data::ISaveManager<RemoteCommandState> {
public:
    void RequestSave() override { ++requested; }
    void RequestSave(int) override { ++requested; }
    // No listener is kept, because this record never announces a change. The returned id is a
    // placeholder that RemoveOnDataChanged() ignores.
    ListenerId AddOnDataChanged(std::function<void(RemoteCommandState&)>) override { return 1; }
    void RemoveOnDataChanged(ListenerId) override {}
    RemoteCommandState& Data() override { return record; }
    int SaveSlot() const override { return 0; }
    // Data() hands out the live record, which goes on changing, so the copy is what preserves its
    // content at this save. A plain RequestSave() is only counted and does not add to the forced
    // list.
    void ForceSave() override { forced.push_back(record); }

    RemoteCommandState record;
    std::vector<RemoteCommandState> forced;
    int requested = 0;
};

class CommandFixture : public BackendTest::BackendFixture {
protected:
    // The sign-in comes first because the command path is made from uid, which keeps naming this
    // player even if a test signs in another. The popup signal is declared before it is subscribed
    // to.
    CommandFixture() {
        key = Backend::SupportIdentity::CreateKey(BackendFolder());
        uid = Await(Auth().SignInAnonymously()).UserId;
        bus->DeclareSignal<Popup>();
        popupSubscription = bus->Subscribe<Popup>([this](const Popup& p) { popups.push_back(p); });
    }

    using Popup = Pebblefen::Framework::Ui::QuestionPopupView::ShowSignal;

    // The test keeps the returned pointer to inspect the calls and change the flags, while the
    // processor shares the same object. A handler added after the first Processor() call is not
    // seen by it.
    std::shared_ptr<Handler> AddHandler(RemoteCommandType type, std::string line = {}) {
        auto handler = std::make_shared<Handler>(type, std::move(line));
        handlers.push_back(handler);
        return handler;
    }
    // Built on first use, so that a test can set up handlers, settings and sign-in beforehand.
    // Later calls return the same object, so a repeated RunCommands() is a second run and not a
    // newly built processor.
    RemoteCommandProcessor& Processor() {
        if (!processor) {
            std::vector<std::shared_ptr<RemoteCommand>> family(handlers.begin(), handlers.end());
            processor = std::make_shared<RemoteCommandProcessor>(
                TestSupport::Lend(backend->Documents()), TestSupport::Lend(Auth()), settings, state, bus,
                TestSupport::Lend(scheduler), TestSupport::Lend<Engine::IClock>(clock), Di::All<RemoteCommand>(family),
                Di::Optional<IInitialEnergyRefresh>(energy),
                Di::Optional<Pebblefen::Framework::Core::IAnalyticsProvider>(analytics),
                Di::Optional<Pebblefen::Framework::Core::ICrashReporter>(crashLog));
        }
        return *processor;
    }
    // One run of the processor, to its end.
    void RunCommands() { Await(Processor().Run()); }

    // ---- The backend's side ----
    std::string CommandsPath() const { return "users/" + uid + "/commands"; }
    // Returns the new document's id, which the tests use to read it back and to compare with the
    // applied list.
    std::string AddCommand(Fields fields) {
        return backend->DocumentsServer().Support(key).Add(CommandsPath(), fields);
    }
    // A missing document throws, so that a wrong id cannot pass for a command that is merely
    // unprocessed.
    Fields Stored(const std::string& id) {
        auto document = backend->DocumentsServer().Support(key).Get(CommandsPath() + "/" + id);
        if (!document) throw std::logic_error("no command " + id);
        return document->fields;
    }
    // at() throws if the document has no IsProcessed field. A test of such a document has to look
    // at Stored() instead.
    bool IsProcessed(const std::string& id) { return Stored(id).at("IsProcessed") == Backend::DocumentValue(true); }
    // An empty id is left out of the document instead of being stored as empty text. Command(type,
    // "Gems", 50) gives four fields, and Command(type) gives three with quantity 1.
    static Fields Command(RemoteCommandType type, std::string id = {}, int quantity = 1) {
        Fields fields{{"CommandType", static_cast<int>(type)}, {"Quantity", quantity}, {"IsProcessed", false}};
        if (!id.empty()) fields["Id"] = std::move(id);
        return fields;
    }

    // Whether a log entry contains `text`.
    bool Logged(const std::string& text) const {
        for (const auto& entry : log.Entries())
            if (entry.message.find(text) != std::string::npos) return true;
        return false;
    }

    std::string key;
    std::string uid;

    std::shared_ptr<Settings> settings = std::make_shared<Settings>();
    std::shared_ptr<Energy> energy = std::make_shared<Energy>();
    std::shared_ptr<StateRecord> state = std::make_shared<StateRecord>();
    std::shared_ptr<Analytics> analytics = std::make_shared<Analytics>();
    std::shared_ptr<CrashLog> crashLog = std::make_shared<CrashLog>();
    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("GameStart");
    std::vector<std::shared_ptr<Handler>> handlers;
    std::shared_ptr<RemoteCommandProcessor> processor;
    std::vector<Popup> popups;
    // Declared after popups and bus and therefore destroyed before them, since its callback adds
    // to popups.
    Di::Subscription popupSubscription;
};

}  // namespace CommandTest
