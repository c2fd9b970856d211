#pragma once
// What the rewards ask of the event schedule: which instance of an event configuration runs.
// The schedule, above the rewards, serves it from the feed as last fetched.
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Clock.h"

namespace Pebblefen::Rewards {

class IRunningEventInstances {
public:
    virtual ~IRunningEventInstances() = default;
    // The first instance of the configuration `configName` whose end lies after `now`
    // ("DailyChallengeEvent__d1" for "DailyChallengeEvent"); none when none runs.
    virtual std::optional<std::string> RunningInstanceId(std::string_view configName, Engine::UtcTime now) const = 0;
};

}  // namespace Pebblefen::Rewards
