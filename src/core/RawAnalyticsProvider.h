#pragma once
// The game's own event pipeline, one of the adapters behind the analytics facade. It keeps a
// chosen set of events (the names in its list, and any event that carries a "TransactionId"
// other than "None"), turns each into a self-describing record (EventPayload.h), keeps the
// unsent records in the save folder's "pending-events.json" so that they survive restarts (one
// write at a time: a burst of events costs one more write, not one each), and
// uploads them in batches through "sendAnalyticsEventBatch".
//
// Uploads: a check every 2 s of fixed-step time uploads once FLUSH_INTERVAL_SECONDS x
// BACKOFF_FACTOR^retries have passed since the last upload: 15, 26.25, 45.94 ... 1319.46 s
// (retries stop growing at MAX_RETRIES); a success goes back to 15 s. Priority events
// ("FirstOpen", purchases, ad revenue, memory warnings) upload at once unless an upload is
// running. One upload at a time; records added meanwhile wait behind the batch in flight. A
// failed batch goes back to the front, and at most MAX_PENDING_EVENTS (the newest) are kept.
//
// The remote setting "RawEvents" off: nothing is recorded, read, written or uploaded.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/EventPayload.h"
#include "core/IRawEventsSettings.h"
#include "framework/core/IAnalyticsBackend.h"
#include "framework/core/IAnalyticsBatchSender.h"
#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/ICrashReporter.h"
#include "platform/base/Clock.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Engine {
class DeviceInfo;
class Runtime;
}  // namespace Engine
namespace Pebblefen::Framework::Data {
class IFileIO;
}  // namespace Pebblefen::Framework::Data

namespace Pebblefen::Core {

class RawAnalyticsProvider final : public Framework::Core::IAnalyticsProvider, public Di::ITickable {
public:
    using Deps =
        Di::Deps<Framework::Core::IAnalyticsBatchSender, Framework::Data::IFileIO, Engine::DeviceInfo, Engine::Runtime,
                 Framework::Core::IAnalyticsBackend, Di::Optional<IRawEventsSettings>, Framework::Core::ICrashReporter>;
    using Parameters = std::vector<std::pair<std::string, RawValue>>;

    static constexpr float FLUSH_INTERVAL_SECONDS = 15.0f;
    static constexpr float BACKOFF_FACTOR = 1.75f;
    static constexpr std::int32_t MAX_RETRIES = 8;
    static constexpr std::size_t MAX_PENDING_EVENTS = 256;
    static constexpr double CheckIntervalSeconds = 2.0;
    static constexpr const char* PendingFileName = "pending-events.json";
    static constexpr const char* PackageId = "com.pebblefen.game";

    RawAnalyticsProvider(std::shared_ptr<Framework::Core::IAnalyticsBatchSender> serverFunctions,
                         std::shared_ptr<Framework::Data::IFileIO> fileIO, std::shared_ptr<Engine::DeviceInfo> device,
                         std::shared_ptr<Engine::Runtime> runtime,
                         std::shared_ptr<Framework::Core::IAnalyticsBackend> analyticsBackend,
                         Di::Optional<IRawEventsSettings> firebaseSettings = {},
                         std::shared_ptr<Framework::Core::ICrashReporter> crashReporter = {});
    ~RawAnalyticsProvider() override;
    RawAnalyticsProvider(const RawAnalyticsProvider&) = delete;
    RawAnalyticsProvider& operator=(const RawAnalyticsProvider&) = delete;

    // ---- Facade ----
    // The map's values are kept as texts.
    void SendEvent(std::string_view eventName, const Framework::Core::EventParameters& parameters) override;
    // "ad_impression": "ad_platform", "ad_source", "ad_unit_name", "ad_format", "value" (a
    // number), "currency".
    void SendAdRevenueEvent(std::string_view platform, std::string_view source, std::string_view unitId,
                            std::string_view format, std::string_view currency, double revenue) override;
    // "AdPlayed" with "Type".
    void SendPlayVideoEvent(std::string_view placementType) override;
    // "BeginCheckout", which is not kept.
    void SendBeginCheckoutEvent() override;
    // Starts set-up and returns at its first wait (for the installation id). Once only.
    void Init() override;
    void InitSynchronous() override {}
    void SetUserId(std::string_view userId) override { userId_ = std::string(userId); }
    bool IsReady() const override { return inited_; }

    // The upload check; the provider takes part in the container's tick.
    void Tick() override;

    // Records one event when it is kept (see the top of this file). Every kept event takes the
    // next "event_sequence" number, from 0 each run, even while the pipeline is off.
    void LogEvent(std::string_view name, Parameters parameters);

    // ---- State, for tests and the debug menu ----
    const std::vector<EventPayload>& PendingEvents() const { return pendingEvents_; }
    bool Enabled() const { return enabled_; }
    bool IsFlushing() const { return pendingFlush_; }
    std::int32_t Retries() const { return retries_; }
    // FLUSH_INTERVAL_SECONDS x BACKOFF_FACTOR^retries, in float arithmetic.
    float RetryIntervalSeconds() const;
    std::filesystem::path PendingFilePath() const;

    static bool IsSupported(std::string_view name);
    static bool IsPriority(std::string_view name);

private:
    Async::Task<void> InitAsync();
    Async::Task<void> Flush();
    void StartFlush();
    void LoadPendingFile();
    // Writes the pending list as it is now. While a write runs, further requests fold into one
    // more write of the newest list when it ends; `saved` runs once a write that began after
    // the request has ended (whether it succeeded or not).
    void SavePendingFile(std::function<void()> saved = {});
    EventPayload BuildRecord(std::string_view name, const Parameters& parameters) const;

    std::shared_ptr<Framework::Core::IAnalyticsBatchSender> serverFunctions_;
    std::shared_ptr<Framework::Data::IFileIO> fileIO_;
    std::shared_ptr<Engine::DeviceInfo> deviceSource_;
    std::shared_ptr<Engine::Runtime> runtime_;
    std::shared_ptr<Framework::Core::IAnalyticsBackend> analyticsBackend_;
    Di::Optional<IRawEventsSettings> firebaseSettings_;
    std::shared_ptr<Framework::Core::ICrashReporter> crashReporter_;

    bool initStarted_ = false;
    bool inited_ = false;
    bool enabled_ = false;
    std::int32_t sequence_ = 0;
    std::int32_t retries_ = 0;
    bool pendingFlush_ = false;
    std::optional<Engine::UtcTime> lastFlush_;  // none: longer ago than any interval
    std::optional<double> lastCheck_;           // fixed-step time of the last check
    std::vector<EventParameter> userProperties_;
    DeviceInfo deviceInfo_;
    AppInfo appInfo_;
    std::optional<std::string> pseudoId_;
    std::string userId_;
    std::vector<EventPayload> pendingEvents_;
    bool saveInFlight_ = false;
    bool saveAgain_ = false;
    std::vector<std::function<void()>> saveWaiters_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Core
