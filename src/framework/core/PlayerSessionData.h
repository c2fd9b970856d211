#pragma once
// The current session's id and start, and the facts that error reports and cloud saves carry.
// A new session (new id, start = the current game time) begins when the container starts and at
// every resume from the background; there is no idle time-out. The app-wide and the global
// containers each bind one, so each keeps its own sessions.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/IApplicationLifecycle.h"
#include "framework/core/IPlayerSessionData.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Engine {
class Runtime;
}

namespace Pebblefen::Framework::Core {

class PlayerSessionData final : public IPlayerSessionData, public Di::IInitializable {
public:
    using Interfaces = Di::Interfaces<IPlayerSessionData>;
    using Deps = Di::Deps<IApplicationLifecycle, Engine::Runtime>;

    PlayerSessionData(std::shared_ptr<IApplicationLifecycle> appLifecycle, std::shared_ptr<Engine::Runtime> runtime);
    ~PlayerSessionData() override;
    PlayerSessionData(const PlayerSessionData&) = delete;
    PlayerSessionData& operator=(const PlayerSessionData&) = delete;

    void Initialize() override;
    // A resume (false) begins a new session; a pause does nothing.
    void OnPaused(bool paused);

    // Sends the session-start event ("SessionStart" with "Value" = the session id) once per
    // session; later calls in the same session send nothing. Additional parameters follow
    // "Value" in their order; one named "Value" throws std::invalid_argument, and the session
    // then counts as logged.
    void LogSessionStart(Framework::Core::IAnalyticsProvider& analytics,
                         const Framework::Core::EventParameters* additional = nullptr);

    void SetLastIncidentId(const Framework::Core::Guid& id) override { lastIncidentId_ = id; }
    const Framework::Core::Guid& LastIncidentId() const { return lastIncidentId_; }
    const MetadataMap& Metadata() const override { return metadata_; }
    void SetMetadata(MetadataMap metadata) override { metadata_ = std::move(metadata); }
    Engine::UtcTime LastInterstitialTime() const override { return lastInterstitialTime_; }
    Engine::UtcTime LastRewardedAdWatchedTime() const override { return lastRewardedAdWatchedTime_; }
    void SetLastRewardedAdWatchedTime(Engine::UtcTime time) override { lastRewardedAdWatchedTime_ = time; }
    const Framework::Core::Guid& SessionGuid() const override { return sessionGuid_; }
    float SessionStartTime() const override { return sessionStartTime_; }
    void IncrementLowMemoryWarning() override { ++lowMemoryCount_; }
    int LowMemoryCount() const override { return lowMemoryCount_; }

    // Kept for the store and world features; nothing reads them yet.
    int BiomeSwitchCount = 0;
    int StoreViewOpenCount = 0;
    std::map<std::int32_t, std::int32_t> PurchaseCountsFromLastStoreVisit;

private:
    void StartSession();
    float CurrentGameTime() const;

    std::shared_ptr<IApplicationLifecycle> appLifecycle_;
    std::shared_ptr<Engine::Runtime> runtime_;
    IApplicationLifecycle::ListenerId pausedListener_ = 0;
    Engine::UtcTime lastInterstitialTime_;
    Engine::UtcTime lastRewardedAdWatchedTime_ = Engine::UtcTime::min();
    Framework::Core::Guid sessionGuid_;
    float sessionStartTime_ = 0;
    Framework::Core::Guid lastIncidentId_;
    int lowMemoryCount_ = 0;
    std::optional<Framework::Core::Guid> loggedSession_;
    MetadataMap metadata_;
};

}  // namespace Pebblefen::Framework::Core
