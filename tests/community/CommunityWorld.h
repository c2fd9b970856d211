#pragma once
// A group event over doubles: a schedule the test scripts (and can stall), a backend whose
// "updateEventScore" places the caller in a group and writes its row into an in-memory document
// database with live listeners, the signed-in player, the task record with the trigger done,
// the ledger and its landing over records in memory, and a clock the test moves.
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "accounts/ServerFunctions.h"
#include "board/MergeArea.h"
#include "community/CommunityEvent.h"
#include "community/CommunityEventServices.h"
#include "community/CommunityEventSignals.h"
#include "data/records/CommunityEventState.h"
#include "data/records/TaskState.h"
#include "framework/core/ITimeProvider.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/IAuthentication.h"
#include "platform/backend/IDocumentDatabase.h"
#include "platform/backend/IFunctions.h"
#include "rewards/ISocialUserProvider.h"
#include "rewards/RewardsWorld.h"
#include "support/RecordStub.h"
#include "tasks/TaskMarker.h"
#include "ui/SignalView.h"

namespace CommunityTest {

using namespace std::chrono_literals;
namespace Community = Pebblefen::Community;
namespace Data = Pebblefen::Data;

// Midnight UTC of a fixed day, so instance ends and millisecond values are the same in every run.
inline const Engine::UtcTime kStart = Engine::UtcTime(std::chrono::sys_days(std::chrono::year(2026) / 12 / 28));
// The world's constructor enters this task as completed. A test that needs a locked event clears
// the completed set again.
inline constexpr const char* kTrigger = "Cafe-Zone01-04CafeLivingArea-001RepairFloor";

template <class T>
std::shared_ptr<T> Unowned(T& t) {
    // The deleter does nothing, so the pointer never ends the object's life. The object has to
    // outlive every copy; in CommunityWorld the wrapped members are therefore declared before the
    // services that hold them.
    return std::shared_ptr<T>(&t, [](T*) {});
}

class TestTime final : public Pebblefen::Framework::Core::ITimeProvider {
public:
    Engine::UtcTime Now() const override { return now; }
    float GameTime() const override { return 0; }
    int ModifierHours() const override { return 0; }
    void SetModifierHours(int) override {}
    int ModifierMinutes() const override { return 0; }
    // Moves only by assignment. Running frames does not bring an instance's end any closer.
    Engine::UtcTime now = kStart;
};

// Documents by path in memory; a live query answers at once and after every write under it.
class MemoryDocuments final : public Backend::IDocumentDatabase {
public:
    Async::Task<Backend::DocumentSnapshot> Get(std::string path) override {
        auto it = docs.find(path);
        // A missing document is an answer and no error: the snapshot carries the path and false
        // for its existence.
        if (it == docs.end()) co_return Backend::DocumentSnapshot(Document(path), false);
        co_return Backend::DocumentSnapshot(Document(path), true, it->second);
    }
    Async::Task<Backend::QuerySnapshot> RunQuery(Backend::DocumentQuery query) override {
        // Counted before the refusal, so a failed read is in the count too.
        ++reads;
        if (failReads) throw std::runtime_error("read refused");
        // Only the query's collection is used; the answer holds every document directly in it.
        co_return Snapshot(query.Collection);
    }
    Async::Task<void> Set(std::string path, Backend::Fields fields) override {
        Write(path, std::move(fields));
        co_return;
    }
    Async::Task<void> Update(std::string path, Backend::Fields fields) override {
        // Update and Merge store the given fields as the whole document, just as Set does, so a
        // test passes every field it wants to read back.
        Write(path, std::move(fields));
        co_return;
    }
    Async::Task<void> Merge(std::string path, Backend::Fields fields) override {
        Write(path, std::move(fields));
        co_return;
    }
    Async::Task<void> Delete(std::string path) override {
        docs.erase(path);
        co_return;
    }
    Backend::ListenerRegistration Listen(Backend::DocumentQuery query, Backend::SnapshotListener onSnapshot,
                                         Backend::ListenerFailure) override {
        // The flag is shared between the list entry and the returned registration. Write passes
        // over a listener whose flag is false, while its entry stays in the list.
        auto active = std::make_shared<bool>(true);
        listeners.push_back({query.Collection, active, onSnapshot});
        // The first answer comes inside this call, so the handler runs before the caller holds its
        // registration.
        onSnapshot(Snapshot(query.Collection));
        return Backend::ListenerRegistration(active);
    }

    // A write as the backend makes it: every live query of its collection answers again.
    void Write(const std::string& path, Backend::Fields fields) {
        docs[path] = std::move(fields);
        // The collection is the path up to its last slash:
        // "event_instances/CommunityEvent__1/groups/g1/users/me" belongs to the collection ending
        // in "/users". The document is stored first, so the snapshots already hold it.
        const std::string collection = path.substr(0, path.rfind('/'));
        for (auto& l : listeners)
            if (*l.active && l.collection == collection) l.handler(Snapshot(collection));
    }
    Backend::QuerySnapshot Snapshot(const std::string& collection) {
        Backend::QuerySnapshot s;
        // Takes direct children only: the path must begin with the collection and a slash and have
        // no further slash after that. For "a/users" this takes "a/users/me" and leaves out
        // "a/users/me/b/c". The map's order makes the documents come sorted by path, not by score.
        for (const auto& [path, fields] : docs)
            if (path.rfind(collection + "/", 0) == 0 && path.find('/', collection.size() + 1) == std::string::npos)
                s.Documents.emplace_back(Document(path), true, fields);
        return s;
    }
    int ActiveListeners() const {
        int n = 0;
        // Entries are never taken out of the list, so the flags are added up instead of using its
        // size.
        for (const auto& l : listeners) n += *l.active;
        return n;
    }

    struct Listener {
        std::string collection;
        std::shared_ptr<bool> active;
        Backend::SnapshotListener handler;
    };
    std::map<std::string, Backend::Fields> docs;
    std::vector<Listener> listeners;
    int reads = 0;
    bool failReads = false;
};

// "updateEventScore" as the backend answers it: after `delay` game seconds the caller's row is
// written into `group` (the larger of stored and sent score) and the group named in the reply.
class ScoreBackend final : public Backend::IFunctions {
public:
    ScoreBackend(Async::Scheduler& s, MemoryDocuments& d) : scheduler(s), documents(d) {}
    Async::Task<nlohmann::json> Call(std::string name, nlohmann::json payload) override {
        // Noted before the wait and before a failure is thrown, so a test can see a request that
        // is still unanswered or was refused.
        names.push_back(name);
        payloads.push_back(payload);
        co_await scheduler.Delay(delay);
        // Counts down per call: with 1 the next call throws and the one after it is answered. A
        // refused call writes no row.
        if (failures > 0) {
            --failures;
            throw std::runtime_error("upload refused");
        }
        const std::string id = payload.at("EventId").get<std::string>();
        const std::string path = "event_instances/" + id + "/groups/" + group + "/users/" + uid;
        const int score = payload.at("Score").get<int>();
        Backend::Fields row{{"UserId", uid},
                            {"Group", group},
                            {"Score", score},
                            {"Username", payload.at("Username").get<std::string>()}};
        // The row is written before the reply is given, so a listener on the group sees it before
        // the caller learns its group.
        documents.Write(path, row);
        // The reply is a JSON string that holds the dumped object, not the object itself, so the
        // caller has to parse the text. With `replyGroup` set the row still lies in `group` and
        // only the reply names the other one.
        co_return nlohmann::json(nlohmann::json{{"group", replyGroup.value_or(group)}}.dump());
    }
    Async::Scheduler& scheduler;
    MemoryDocuments& documents;
    std::string uid = "me";
    std::string group = "g1";
    std::optional<std::string> replyGroup;  // set: the reply names this instead
    int failures = 0;
    double delay = 0.2;
    std::vector<std::string> names;
    std::vector<nlohmann::json> payloads;
};

class Player final : public Pebblefen::Rewards::ISocialUserProvider {
public:
    Data::SocialUser User() const override {
        Data::SocialUser u;
        u.Username = "Mira";
        u.AvatarId = 3;
        return u;
    }
    std::string Avatar(int) const override { return "avatar"; }
    std::string AvatarBackground(int) const override { return "background"; }
    // Keeps no handler and returns an empty subscription, so a change of user is never announced.
    Di::Subscription OnUserUpdated(std::function<void(const Data::SocialUser&)>) override { return {}; }
};

class SignedIn final : public Backend::IAuthentication {
public:
    std::optional<Backend::User> CurrentUser() const override {
        Backend::User u;
        // The same id as ScoreBackend's `uid`. The two must agree for the uploaded row to count as
        // the player's own.
        u.UserId = "me";
        return u;
    }
    // CurrentUser always returns a value here, so it can be dereferenced without a check in all
    // the sign-in calls.
    Async::Task<Backend::User> SignInAnonymously() override { co_return *CurrentUser(); }
    Async::Task<Backend::User> SignInWithCredential(Backend::Credential) override { co_return *CurrentUser(); }
    Async::Task<Backend::User> SignInWithCustomToken(std::string) override { co_return *CurrentUser(); }
    Async::Task<Backend::User> LinkWithCredential(Backend::Credential) override { co_return *CurrentUser(); }
    Async::Task<Backend::User> Unlink(std::string) override { co_return *CurrentUser(); }
    Async::Task<void> Reload() override { co_return; }
    Async::Task<void> Reauthenticate(Backend::Credential) override { co_return; }
    Async::Task<void> DeleteUser() override { co_return; }
    Async::Task<std::string> GetIdToken(bool) override { co_return std::string("token"); }
    void SignOut() override {}
    Backend::AuthStateSubscription OnStateChanged(std::function<void()>) override { return {}; }
};

// The co-operative event with the schedule and the definition the test sets; a stalled schedule
// answers only once `stalled` is cleared.
class ScriptedEvent final : public Community::CommunityEvent {
public:
    using CommunityEvent::CommunityEvent;
    const Data::CommunityEventData& Definition() const override { return definition; }
    Async::Task<std::vector<Pebblefen::Events::ActiveEventRecord>> GetScheduledActiveEvents() override {
        // Counted on entry, so a read that is still stalled is already in the count.
        ++scheduleReads;
        if (stalled) {
            auto* self = this;
            // Clearing `stalled` is not enough by itself: the scheduler must run frames to notice
            // it. The records are read after the wait, so a change made during the stall is what
            // the caller gets.
            co_await scheduler->WaitUntil([self] { return !self->stalled; });
        }
        co_return records;
    }
    using AbstractCommunityEvent::SendEventScore;

    Data::CommunityEventData definition;
    std::vector<Pebblefen::Events::ActiveEventRecord> records;
    // Must be set before a stalled read. CommunityWorld does this in its constructor.
    std::shared_ptr<Async::Scheduler> scheduler;
    bool stalled = false;
    int scheduleReads = 0;
};

inline Pebblefen::Events::ActiveEventRecord Instance(std::string id, Engine::UtcTime end = kStart + 24h) {
    // Starts a day before kStart, so the instance is already running when a test begins, and by
    // default it ends a day after.
    return {std::move(id), kStart - 24h, end, std::nullopt};
}

inline Data::CommunityRewardItem Tier(int target, int coins) {
    Data::CommunityRewardItem t;
    t.TargetValue = target;
    t.Reward = RewardsTest::RewardsWorld::Coins(coins);
    // The same reward is entered in both the single and the list field, so a reader of either
    // finds it.
    t.MultiReward = {t.Reward};
    return t;
}

struct CommunityWorld {
    CommunityWorld() {
        auto& bus = *rewards.bus;
        // Each signal is declared before anything here subscribes to it.
        bus.DeclareSignal<Community::CommunityEventSignals::EventActivityChangedSignal>().OptionalSubscriber();
        bus.DeclareSignal<Community::CommunityEventSignals::LeaderboardUpdated>().OptionalSubscriber();
        bus.DeclareSignal<Community::CommunityEvent::ShowEventViewSignal>().OptionalSubscriber();
        bus.DeclareSignal<Community::CommunityEvent::ClaimCommunityRewardSignal>().OptionalSubscriber();
        bus.DeclareSignal<Pebblefen::Tasks::TaskMarker::TaskCompletedSignal>().OptionalSubscriber();
        bus.DeclareSignal<Pebblefen::Ui::SignalView::ShowViewSignal>().OptionalSubscriber();
        subs.push_back(bus.Subscribe<Pebblefen::Ui::SignalView::ShowViewSignal>(
            [this](const Pebblefen::Ui::SignalView::ShowViewSignal& s) { shown.push_back(s); }));
        bus.DeclareSignal<Pebblefen::Board::MergeArea::ShowInventorySignal>().OptionalSubscriber();
        subs.push_back(bus.Subscribe<Community::CommunityEventSignals::EventActivityChangedSignal>(
            [this](const Community::CommunityEventSignals::EventActivityChangedSignal& s) {
                activity.push_back(s.IsActive);
            }));
        subs.push_back(
            bus.Subscribe<Community::CommunityEventSignals::LeaderboardUpdated>([this] { ++leaderboardUpdates; }));
        tasks->record.CompletedTasksHash.insert(kTrigger);
        rewards.Handler();
        event->scheduler = scheduler;
        event->definition.CachedName = "CommunityEvent";
        event->definition.GroupRegistrationScore = 10;
        // The first personal tier and the registration score are both 10, so a score of 10 reaches
        // both at once. The shared tiers need a group total of 30, 100 and 300.
        event->definition.PersonalRewardTrack = {Tier(10, 1), Tier(20, 2), Tier(50, 3)};
        event->definition.SharedRewardTrack = {Tier(30, 10), Tier(100, 20), Tier(300, 30)};
        event->records = {Instance("CommunityEvent__1")};
    }
    // Disposes the event while the doubles and the bus it works with still exist.
    ~CommunityWorld() { event->Dispose(); }

    void Frame(double step = 0.1) {
        seconds += step;
        // Only scheduler time moves here; TestTime keeps its value.
        scheduler->RunFrame({seconds, seconds, ++frame});
    }
    void Run(double gameSeconds) {
        // Runs at least the given time in steps of 0.1. Ten sums of 0.1 stay just below 1.0 in a
        // double, so Run(1.0) makes 11 frames; allow for one extra frame when counting.
        for (double t = 0; t < gameSeconds; t += 0.1) Frame();
    }
    // Starts the event and lets its first refresh finish.
    void Start() {
        event->Initialize();
        // Well above the backend's delay of 0.2 s, so an upload started by the first refresh is
        // answered too.
        Run(1.0);
    }
    Data::CommunityEventState::ActiveEventEntry& Entry(const std::string& id = "CommunityEvent__1") {
        return state->record.ActiveEvents[id];
    }
    // A row of another player written into the group by the backend.
    void OtherRow(const std::string& uid, int score, const std::string& id = "CommunityEvent__1",
                  const std::string& group = "g1") {
        // Goes past ScoreBackend: no delay, no recorded call, and the listeners have run when this
        // returns.
        documents.Write("event_instances/" + id + "/groups/" + group + "/users/" + uid,
                        {{"UserId", uid}, {"Group", group}, {"Score", score}, {"Username", uid}});
    }

    RewardsTest::RewardsWorld rewards;
    std::shared_ptr<Async::Scheduler> scheduler = std::make_shared<Async::Scheduler>();
    TestTime time;
    MemoryDocuments documents;
    ScoreBackend backend{*scheduler, documents};
    Player player;
    SignedIn auth;
    std::shared_ptr<TestSupport::RecordStub<Data::TaskState>> tasks =
        std::make_shared<TestSupport::RecordStub<Data::TaskState>>();
    std::shared_ptr<TestSupport::RecordStub<Data::CommunityEventState>> state =
        std::make_shared<TestSupport::RecordStub<Data::CommunityEventState>>();
    // Built from the members above, so it has to stay below them, and the event below it. The
    // event schedule is left empty because ScriptedEvent answers that question itself.
    std::shared_ptr<Community::CommunityEventServices> services = std::make_shared<Community::CommunityEventServices>(
        rewards.bus, scheduler, Unowned<Pebblefen::Framework::Core::ITimeProvider>(time),
        std::make_shared<Pebblefen::Accounts::ServerFunctions>(Unowned<Backend::IFunctions>(backend)),
        Unowned<Backend::IDocumentDatabase>(documents), Unowned<Pebblefen::Rewards::ISocialUserProvider>(player), tasks,
        std::shared_ptr<Pebblefen::Rewards::RewardLedger>(&rewards.Ledger(), [](auto*) {}), rewards.landing,
        Di::Optional<Backend::IAuthentication>(Unowned<Backend::IAuthentication>(auth)),
        Di::Optional<Pebblefen::Events::EventSchedule>(), Di::Optional<Pebblefen::Core::IServerSettings>(),
        Di::Optional<Pebblefen::Core::ISendAnalyticsCommand>(rewards.command));
    std::shared_ptr<ScriptedEvent> event = std::make_shared<ScriptedEvent>(services, state, rewards.data);
    std::vector<bool> activity;
    std::vector<Pebblefen::Ui::SignalView::ShowViewSignal> shown;
    int leaderboardUpdates = 0;
    double seconds = 0;
    std::uint64_t frame = 0;
    std::vector<Di::Subscription> subs;
};

}  // namespace CommunityTest
