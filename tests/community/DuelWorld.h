/*
 * Builds a world in which the real duel code runs against scripted neighbours. `DuelWorld` owns
 * everything. A call by the duel reaches `DuelBackend::Call`, which records the request, waits,
 * and then fails or replies, while `ScriptedDuel` feeds the duel its definition and active
 * instances from plain fields. The backend stamps its times from the world's clock plus a skew, so
 * a test can set the two clocks apart. A test changes the public fields first and then calls
 * `Start` or `Racing`, because the constructor leaves the duel uninitialized.
 */
#pragma once
// The duel over the group event doubles: a backend whose "updateEventScore" the test scripts
// (replies keyed as the real function's), a schedule listing the instance, the ledger over
// records in memory, key-value preferences in a file of its own and a clock the test moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CommunityWorld.h"
#include "community/DuelEvent.h"
#include "data/records/DuelEventState.h"
#include "platform/engine/Preferences.h"
#include "support/SettingsStub.h"

namespace CommunityTest {

inline constexpr const char* kDuel = "DuelEventDefault__1";
inline constexpr std::int64_t kSecond = 1000;

inline std::int64_t Ms(Engine::UtcTime t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

class ScriptedDuel final : public Pebblefen::Community::DuelEvent {
public:
    using Pebblefen::Community::DuelEvent::DuelEvent;
    // Returns a reference to the public field, so a test's change to `definition` shows at the
    // duel's next read.
    const Data::DuelEventData& Data() const override { return definition; }
    Async::Task<std::vector<Pebblefen::Events::ActiveEventRecord>> ScheduledInstances() override { co_return records; }
    bool HasEventView() const override { return false; }

    Data::DuelEventData definition = Data::DuelEventData::CreateDefault();
    std::vector<Pebblefen::Events::ActiveEventRecord> records;
};

// "updateEventScore" for duels: each call is answered by `answer` (the default opens a ghost
// duel for a new attempt and keeps it for the same one), after `delay` game seconds.
class DuelBackend final : public Backend::IFunctions {
public:
    DuelBackend(Async::Scheduler& s, TestTime& t) : scheduler(s), time(t) {}
    Async::Task<nlohmann::json> Call(std::string name, nlohmann::json payload) override {
        // Recorded before the wait and before a scripted failure, so refused calls and calls still
        // under way count in `names` and `payloads` too.
        names.push_back(name);
        payloads.push_back(payload);
        co_await scheduler.Delay(delay);
        if (failures > 0) {
            --failures;
            throw std::runtime_error("upload refused");
        }
        nlohmann::json reply = answer ? answer(payload) : Default(payload);
        // The reply goes out as a JSON string holding the serialized text, not as an object, so
        // the caller has to parse it once more.
        co_return nlohmann::json(reply.dump());
    }
    nlohmann::json Default(const nlohmann::json& payload) {
        const int attempt = payload.at("Attempt").get<int>();
        const int score = payload.at("Score").get<int>();
        // Only a changed attempt number opens a new duel. Repeating an attempt keeps its start
        // time, goal and finish, so a retried upload does not restart the ghost.
        if (!current || current->at("attempt").get<int>() != attempt) {
            // The goal is the backend's own, not the one the client sends.
            const int round = payload.at("Round").get<int>();
            // Rounds are 1-based and clamped to the goal list: with goals 20, 30 and 40, round 2
            // takes 30, round 5 takes 40 and round 0 takes 20.
            current =
                Ghost(attempt, round, goals[static_cast<std::size_t>(std::clamp<int>(round, 1, goals.size()) - 1)]);
        }
        // The finish is stamped once, by the first score that reaches the goal. Later uploads find
        // it non-null and leave the time as it was.
        if (score >= current->at("goal").get<int>() && current->at("finishedAtMs").is_null())
            (*current)["finishedAtMs"] = Ms(time.now) + skewMs;
        return {{"group", "d1"}, {"duel", *current}, {"updatedMs", Ms(time.now) + skewMs}, {"goals", goals}};
    }
    nlohmann::json Ghost(int attempt, int round, int goal) const {
        return {{"round", round},
                {"goal", goal},
                {"attempt", attempt},
                {"duelStartMs", Ms(time.now) + skewMs},
                {"finishedAtMs", nullptr},
                {"opponent",
                 {{"type", "ghost"},
                  {"source", "ghost-pool"},
                  {"username", "Wren"},
                  {"id", "g-7"},
                  {"avatarSeed", 11},
                  {"ghostDurationMs", ghostDurationMs}}}};
    }

    Async::Scheduler& scheduler;
    TestTime& time;
    // While this is set, `Default` is not run, so `current` changes only if the script changes it.
    std::function<nlohmann::json(const nlohmann::json&)> answer;
    std::optional<nlohmann::json> current;
    std::vector<int> goals = {20, 30, 40};
    // Added to the backend's times only. A positive value puts the backend's clock ahead of the
    // game's.
    std::int64_t skewMs = 0;
    std::int64_t ghostDurationMs = 600 * kSecond;
    int failures = 0;
    double delay = 0.2;
    std::vector<std::string> names;
    std::vector<nlohmann::json> payloads;
};

// Members are built in the order they are declared: the backend takes references into `w`, and the
// duel takes the services, the record and the preferences, so these have to stand above it.
struct DuelWorld {
    DuelWorld() {
        // The duel already holds `w.services` here, so the server and the settings have to be in
        // place before `Start` initializes it.
        w.services->server =
            std::make_shared<Pebblefen::Accounts::ServerFunctions>(Unowned<Backend::IFunctions>(backend));
        w.services->settings =
            Di::Optional<Pebblefen::Core::IServerSettings>(Unowned<Pebblefen::Core::IServerSettings>(settings));
        settings.values["CommunityEventTrigger"] = std::string(kTrigger);
        duel->records = {Instance(kDuel)};
        w.rewards.LandAtOnce();
    }
    ~DuelWorld() { duel->Dispose(); }

    void Start() {
        duel->Initialize();
        // One second outlasts the backend's default delay of 0.2, so a reply to a call made at
        // once has arrived when this returns.
        w.Run(1.0);
    }
    // Starts the event and its first duel.
    void Racing() {
        Start();
        duel->StartDuel();
        w.Run(1.0);
    }
    Data::DuelEventState& S() { return record->record; }
    int Rows(const std::optional<std::string>& key) {
        int n = 0;
        // An empty key counts no row, so a test can pass on a key that could not be built and get
        // 0.
        for (const auto& row : w.rewards.Rows()) n += key && row.HasClaimKey(*key);
        return n;
    }
    long long Energy() {
        return static_cast<long long>(w.rewards.record->record.Currencies[Data::CurrencyType::Energy]);
    }

    CommunityWorld w;
    TestSupport::SettingsStub settings;
    DuelBackend backend{*w.scheduler, w.time};
    std::shared_ptr<TestSupport::RecordStub<Data::DuelEventState>> record =
        std::make_shared<TestSupport::RecordStub<Data::DuelEventState>>();
    // Named after the running test so that tests do not share preferences. It also means a
    // `DuelWorld` can only be built inside a test, where gtest has a current test.
    std::filesystem::path preferencesFile =
        std::filesystem::path(testing::TempDir()) /
        (std::string("duel-") + testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
    std::shared_ptr<Engine::Preferences> preferences = [this] {
        // Preferences left behind by an earlier run of the same test would otherwise be read back
        // here.
        std::filesystem::remove(preferencesFile);
        return std::make_shared<Engine::Preferences>(preferencesFile);
    }();
    std::shared_ptr<ScriptedDuel> duel = std::make_shared<ScriptedDuel>(
        w.services, record, nullptr, Di::Optional<Pebblefen::Social::Social>{},
        Di::Optional<Pebblefen::Board::MergeArea>{}, Di::Optional<Engine::Preferences>(preferences));
};

}  // namespace CommunityTest
