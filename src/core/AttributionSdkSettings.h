#pragma once
// The attribution service's app key and secret. They are configuration of the installation,
// never part of the code, the content or the repository, and never written to a log:
//
//   PEBBLEFEN_ATTRIBUTION_KEY     the app key the service issued
//   PEBBLEFEN_ATTRIBUTION_SECRET  its secret (optional for the service)
//
// Without a key the SDK is not started: the attribution adapter still runs and its calls are
// refused by the SDK.
#include <functional>
#include <string>
#include <utility>

#include "platform/di/Deps.h"

namespace Pebblefen::Core {

class AttributionSdkSettings {
public:
    using EnvLookup = std::function<const char*(const char*)>;
    using Deps = Di::Deps<>;

    static constexpr const char* KeyVariable = "PEBBLEFEN_ATTRIBUTION_KEY";
    static constexpr const char* SecretVariable = "PEBBLEFEN_ATTRIBUTION_SECRET";

    // From the process environment.
    AttributionSdkSettings();
    // From `env` (tests pass their own).
    explicit AttributionSdkSettings(const EnvLookup& env);
    AttributionSdkSettings(std::string apiKey, std::string secret)
        : apiKey_(std::move(apiKey)), secret_(std::move(secret)) {}

    const std::string& ApiKey() const { return apiKey_; }
    const std::string& Secret() const { return secret_; }
    bool HasKey() const { return !apiKey_.empty(); }

private:
    std::string apiKey_;
    std::string secret_;
};

}  // namespace Pebblefen::Core
