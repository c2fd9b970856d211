#pragma once
// The game's analytics entry (ISendAnalyticsCommand.h). The stamp, each key added only when
// the caller has not set it:
//   "IsGrandOpening"  "True" / "False"
//   "PlayTimePlayer"  the player record's total play time, seconds ("0" without a record)
//   "SessionId"       the session's id, 36 lower-case characters
//   "SessionTime"     game seconds since the session began
// Errors (InvokeError) go out as "ErrorLog" with the template under "reason" and the values
// under their own keys; at most MaxDistinctErrorsPerSession distinct filled-in messages are
// reported per run, each once.
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_set>

#include "core/IPlayTimeSource.h"
#include "core/ISendAnalyticsCommand.h"
#include "framework/core/IPlayerSessionData.h"
#include "platform/di/Deps.h"

namespace Engine {
class Runtime;
}

namespace Pebblefen::Core {

class SendAnalyticsCommand final : public ISendAnalyticsCommand {
public:
    using Deps = Di::Deps<Framework::Core::IAnalyticsProvider, Framework::Core::IPlayerSessionData, Engine::Runtime,
                          Di::Optional<IPlayTimeSource>>;
    using Interfaces = Di::Interfaces<ISendAnalyticsCommand>;

    static constexpr std::size_t MaxDistinctErrorsPerSession = 500;

    SendAnalyticsCommand(std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider,
                         std::shared_ptr<Framework::Core::IPlayerSessionData> sessionData,
                         std::shared_ptr<Engine::Runtime> runtime, Di::Optional<IPlayTimeSource> playerState = {});

    using ISendAnalyticsCommand::Invoke;
    void Invoke(std::string_view eventName, Framework::Core::EventParameters& parameters) override;
    void InvokeError(std::string_view messageTemplate, Framework::Core::EventParameters* parameters) override;
    void SetInGrandOpening(bool inGrandOpening) override { inGrandOpening_ = inGrandOpening; }

    std::size_t SentErrorCount() const { return sentErrors_.size(); }

private:
    std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider_;
    std::shared_ptr<Framework::Core::IPlayerSessionData> sessionData_;
    std::shared_ptr<Engine::Runtime> runtime_;
    Di::Optional<IPlayTimeSource> playerState_;
    bool inGrandOpening_ = false;
    std::unordered_set<std::string> sentErrors_;
};

}  // namespace Pebblefen::Core
