/*
 * Stands in for the services behind analytics and error reporting, so a test can choose what they
 * answer and read back what reached them. Calls from the code under test arrive through the
 * interface overrides, which copy their arguments into public fields. The test reads those fields
 * and sets others, such as ready, status or throwOnInit, to steer later answers. Adapters can also
 * share a journal owned by the test, which gives one order across several of them. Nothing here
 * locks, so calls from two threads at once would race on the vectors.
 */
#pragma once
// Doubles for the analytics and error-reporting tests: recording adapters, session data, a
// crash reporter, an analytics backend and a lifecycle whose events the test raises, plus a
// capture of log lines and a scratch folder.
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/IAnalyticsBackend.h"
#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/IApplicationLifecycle.h"
#include "framework/core/ICrashReporter.h"
#include "framework/core/IPlayerSessionData.h"
#include "platform/base/LogEntry.h"
#include "support/FakeLifecycle.h"
#include "support/LogCapture.h"

namespace AnalyticsTest {

// One recorded event, held as copies so it stays valid after the caller's views and parameters are
// gone.
struct Sent {
    std::string name;
    Pebblefen::Framework::Core::EventParameters parameters;

    // The value of a parameter; throws when it is missing, so a test names what it expected.
    const std::string& Get(std::string_view key) const {
        // A linear scan where the first match wins. The reference returned points into this Sent,
        // so it dies with it or when the events vector that holds it grows.
        for (const auto& [k, v] : parameters)
            if (k == key) return v;
        throw std::out_of_range("no parameter " + std::string(key) + " in " + name);
    }
};

// An adapter that writes down every call, in order, into a shared journal.
class RecordingAdapter : public Pebblefen::Framework::Core::IAnalyticsProvider {
public:
    // The journal is borrowed, not owned: it must outlive the adapter. With none given, only the
    // fields record anything, and calls such as SetUserId leave no trace.
    explicit RecordingAdapter(std::string name = "adapter", std::vector<std::string>* journal = nullptr)
        : name_(std::move(name)), journal_(journal) {}

    void SendEvent(std::string_view eventName, const Pebblefen::Framework::Core::EventParameters& parameters) override {
        Note("SendEvent " + std::string(eventName));
        // Recorded before onSend runs, so the hook already finds this event at the back of events,
        // even if it sends another one itself.
        events.push_back({std::string(eventName), parameters});
        if (onSend) onSend();
    }
    void SendDesignEvent(Pebblefen::Framework::Core::DesignEvent e) override {
        Note(std::string("SendDesignEvent ") + Pebblefen::Framework::Core::ToString(e));
        designEvents.push_back(e);
    }
    // Only the revenue is kept, in the six decimals of std::to_string: 0.25 is noted as
    // "SendAdRevenueEvent 0.250000".
    void SendAdRevenueEvent(std::string_view, std::string_view, std::string_view, std::string_view, std::string_view,
                            double revenue) override {
        Note("SendAdRevenueEvent " + std::to_string(revenue));
    }
    void SetUserId(std::string_view id) override { Note("SetUserId " + std::string(id)); }
    void SetGlobalParameter(std::string_view key, std::string_view value) override {
        Note("SetGlobalParameter " + std::string(key) + "=" + std::string(value));
    }
    // The call is noted and counted before the throw, so a failed start still shows up. Unlike
    // InitSynchronous it leaves ready alone: the test decides when an ordinary start has finished.
    void Init() override {
        Note("Init");
        ++initCalls;
        if (throwOnInit) throw std::runtime_error("no SDK");
    }
    void InitSynchronous() override {
        Note("InitSynchronous");
        ++initSynchronousCalls;
        ready = true;
    }
    // Leaves no journal entry, so polling for readiness does not disturb the order a test
    // compares.
    bool IsReady() const override { return ready; }

    std::vector<Sent> events;
    std::vector<Pebblefen::Framework::Core::DesignEvent> designEvents;
    std::function<void()> onSend;
    bool ready = false;
    bool throwOnInit = false;
    int initCalls = 0;
    int initSynchronousCalls = 0;

private:
    void Note(const std::string& what) {
        // The name prefix tells adapters apart in a shared journal, as in "adapter: Init".
        if (journal_) journal_->push_back(name_ + ": " + what);
    }
    std::string name_;
    std::vector<std::string>* journal_;
};

class FakeSessionData : public Pebblefen::Framework::Core::IPlayerSessionData {
public:
    void SetLastIncidentId(const Pebblefen::Framework::Core::Guid& id) override { lastIncidentId = id; }
    const MetadataMap& Metadata() const override { return metadata; }
    // Replaces the whole map rather than merging into it. A reference obtained earlier from
    // Metadata() refers to the same field and so sees the new content.
    void SetMetadata(MetadataMap m) override { metadata = std::move(m); }
    Engine::UtcTime LastInterstitialTime() const override { return lastInterstitial; }
    Engine::UtcTime LastRewardedAdWatchedTime() const override { return lastRewarded; }
    void SetLastRewardedAdWatchedTime(Engine::UtcTime t) override { lastRewarded = t; }
    const Pebblefen::Framework::Core::Guid& SessionGuid() const override { return sessionGuid; }
    float SessionStartTime() const override { return sessionStart; }
    void IncrementLowMemoryWarning() override { ++lowMemory; }
    int LowMemoryCount() const override { return lowMemory; }

    Pebblefen::Framework::Core::Guid lastIncidentId;
    // A new id for each object, so two sessions in one test can be told apart.
    Pebblefen::Framework::Core::Guid sessionGuid = Pebblefen::Framework::Core::Guid::NewGuid();
    MetadataMap metadata;
    // The interface shown here has no setter for this time, so a test writes the field directly.
    Engine::UtcTime lastInterstitial{};
    // Starts at the type's minimum, not at the default value lastInterstitial has, so it sorts
    // before the times a test would set.
    Engine::UtcTime lastRewarded = Engine::UtcTime::min();
    float sessionStart = 0;
    int lowMemory = 0;
};

// Reports and log lines go to separate vectors: each keeps its own order, but the order between
// the two is not recorded.
class FakeCrashReporter : public Pebblefen::Framework::Core::ICrashReporter {
public:
    struct Report {
        std::string name, message, stackTrace;
    };
    void RecordException(std::string_view name, std::string_view message, std::string_view trace) override {
        reports.push_back({std::string(name), std::string(message), std::string(trace)});
    }
    void Log(std::string_view line) override { lines.emplace_back(line); }
    void SetUserId(std::string_view id) override { userId = std::string(id); }

    std::vector<Report> reports;
    std::vector<std::string> lines;
    std::string userId;
};

class FakeAnalyticsBackend : public Pebblefen::Framework::Core::IAnalyticsBackend {
public:
    struct Logged {
        std::string name;
        std::vector<Pebblefen::Framework::Core::AnalyticsParameter> parameters;
    };
    void LogEvent(std::string_view name,
                  const std::vector<Pebblefen::Framework::Core::AnalyticsParameter>& p) override {
        logged.push_back({std::string(name), p});
    }
    void SetUserId(std::string_view id) override { userId = std::string(id); }
    void SetUserProperty(std::string_view name, std::string_view value) override {
        userProperties.emplace_back(std::string(name), std::string(value));
    }
    // The body never awaits, so once it runs it finishes without waiting for a frame. The status
    // is read at that point, so a test sets it beforehand.
    Async::Task<Pebblefen::Framework::Core::DependencyStatus> CheckDependencies() override { co_return status; }
    Async::Task<std::string> GetAppInstanceId() override {
        // The co_return below makes this function a coroutine, so the exception is raised inside
        // the task's body and handled by its promise instead of leaving the call as a plain throw.
        if (instanceIdFails) throw std::runtime_error("no installation id");
        co_return instanceId;
    }

    std::vector<Logged> logged;
    std::vector<std::pair<std::string, std::string>> userProperties;
    std::string userId;
    Pebblefen::Framework::Core::DependencyStatus status = Pebblefen::Framework::Core::DependencyStatus::Available;
    std::string instanceId = "pseudo-1";
    bool instanceIdFails = false;
};
using TestSupport::FakeLifecycle;

using TestSupport::LogCapture;

// A folder of its own, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder() {
        std::random_device device;
        // Two random numbers in the name make a clash between test processes running side by side
        // very unlikely.
        path_ = std::filesystem::temp_directory_path() /
                ("pf-analytics-" + std::to_string(device()) + std::to_string(device()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        // The error_code overload reports a failed removal through its argument. Without it, a
        // file still held open could throw out of a destructor and end the process.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would share the path, and the first of the two to be destroyed would delete the
    // folder under the other.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace AnalyticsTest
