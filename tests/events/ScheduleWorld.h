#pragma once
// The event schedule over a scripted feed: a backend function that answers with the records set
// here after a short wait (counting its calls and keeping their payloads), a clock the test
// moves, the schedule's record in memory and the configurations the test registers.
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "accounts/ServerFunctions.h"
#include "data/CommunityEventData.h"
#include "data/LinkedDefinitions.h"
#include "events/EventSchedule.h"
#include "framework/core/ITimeProvider.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/ActiveEventsFeed.h"
#include "platform/backend/BackendErrors.h"
#include "platform/backend/IFunctions.h"
#include "platform/di/SignalBus.h"
#include "support/RecordStub.h"

namespace EventsTest {

using namespace std::chrono_literals;
using Pebblefen::Events::ActiveEventRecord;
using Pebblefen::Events::EventSchedule;

inline const Engine::UtcTime kStart = Engine::UtcTime(std::chrono::sys_days(std::chrono::year(2026) / 12 / 28));

class TestTime final : public Pebblefen::Framework::Core::ITimeProvider {
public:
    Engine::UtcTime Now() const override { return now + std::chrono::hours(hours) + std::chrono::minutes(minutes); }
    float GameTime() const override { return 0; }
    int ModifierHours() const override { return hours; }
    void SetModifierHours(int h) override { hours = h; }
    int ModifierMinutes() const override { return minutes; }
    Engine::UtcTime now = kStart;
    int hours = 0, minutes = 0;
};

// The backend's feed as a script: each call waits `delay` game seconds, then answers with the
// text of `reply` (or throws `fault`).
class ScriptedFeed final : public Backend::IFunctions {
public:
    explicit ScriptedFeed(Async::Scheduler& s) : scheduler(s) {}
    Async::Task<nlohmann::json> Call(std::string name, nlohmann::json payload) override {
        names.push_back(name);
        payloads.push_back(payload);
        co_await scheduler.Delay(delay);
        if (fault) std::rethrow_exception(fault);
        co_return nlohmann::json(reply.dump());
    }
    void Set(const std::vector<ActiveEventRecord>& records) {
        reply = nlohmann::json{{"Events", nlohmann::json::array()}};
        for (const auto& r : records) {
            nlohmann::json j{{"Id", r.Id},
                             {"StartDate", Backend::ActiveEventsFeed::FormatUtc(r.StartDate)},
                             {"EndDate", Backend::ActiveEventsFeed::FormatUtc(r.EndDate)},
                             {"GrandOpening", nullptr}};
            if (r.GrandOpening) j["GrandOpening"] = *r.GrandOpening;
            reply["Events"].push_back(j);
        }
    }
    Async::Scheduler& scheduler;
    nlohmann::json reply = nlohmann::json{{"Events", nlohmann::json::array()}};
    std::exception_ptr fault;
    double delay = 0.2;
    std::vector<std::string> names;
    std::vector<nlohmann::json> payloads;
};

inline ActiveEventRecord Record(std::string id, Engine::UtcTime end = kStart + 24h,
                                std::optional<std::string> tag = std::nullopt) {
    return {std::move(id), kStart - 24h, end, std::move(tag)};
}

template <class T>
std::shared_ptr<T> Unowned(T& t) {
    return std::shared_ptr<T>(&t, [](T*) {});
}

// No grand opening: nobody is in it, the schedule works on the feed alone.
class NoGrandOpening final : public Pebblefen::Events::IGrandOpeningMode {
public:
    bool IsInGrandOpeningMode(Pebblefen::Events::GrandOpeningDays&) override { return false; }
    bool IsInGrandOpeningJourney() override { return false; }
    bool IsAwaitingGrandOpeningStart() override { return false; }
    bool IsGrandOpeningCohort() override { return false; }
    bool UseExclusiveEvents() override { return false; }
    std::vector<ActiveEventRecord> BuildGrandOpeningEvents(const Pebblefen::Events::GrandOpeningDays&) override {
        return {};
    }
    bool IsGrandOpeningPassthrough(const ActiveEventRecord&, bool) override { return false; }
    bool HasGrandOpeningEndedEarly() override { return false; }
    bool IsGrandOpeningEndingConfig(const std::string&) override { return false; }
    void MarkGrandOpeningEndedEarly() override {}
    void FireGrandOpeningAnalytics(const std::string&, const std::string&) override {}
};

struct ScheduleWorld {
    ScheduleWorld() {
        bus.DeclareSignal<Pebblefen::Events::EventCompletedSignal>().OptionalSubscriber();
        bus.DeclareSignal<EventSchedule::CompletionRecordedSignal>().OptionalSubscriber();
    }

    // Runs frames of `step` game seconds until the handle is done (at most `limit` frames).
    template <class T>
    void RunUntilDone(const Async::Handle<T>& handle, int limit = 200) {
        for (int i = 0; i < limit && !handle.IsDone(); ++i) Frame();
    }
    void Frame(double step = 0.1) {
        clockSeconds += step;
        scheduler.RunFrame({clockSeconds, clockSeconds, ++frame});
    }
    template <class T>
    T Await(Async::Task<T> task) {
        auto handle = scheduler.Start(std::move(task));
        RunUntilDone(handle);
        return handle.Result();
    }
    // Moves the schedule's clock on (game frames do not move it).
    void Advance(Engine::UtcTime::duration d) { time.now += d; }

    Async::Scheduler scheduler;
    Di::SignalBus bus{"UserInterface"};
    TestTime time;
    ScriptedFeed feed{scheduler};
    std::shared_ptr<Pebblefen::Accounts::ServerFunctions> server =
        std::make_shared<Pebblefen::Accounts::ServerFunctions>(Unowned<Backend::IFunctions>(feed));
    TestSupport::RecordStub<Pebblefen::Data::EventScheduleState> state;
    NoGrandOpening grandOpening;
    EventSchedule schedule{server,
                           Unowned<Pebblefen::Framework::Core::ITimeProvider>(time),
                           Unowned<EventSchedule::StateRecord>(state),
                           nullptr,
                           Unowned(scheduler),
                           Unowned(bus),
                           Unowned<Pebblefen::Events::IGrandOpeningMode>(grandOpening)};
    double clockSeconds = 0;
    std::uint64_t frame = 0;
};

}  // namespace EventsTest
