#pragma once
// The analytics backend's client (events, user id and properties, the installation's id),
// behind the facade's backend adapter and the event pipeline. Main thread only.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/async/Task.h"

namespace Pebblefen::Framework::Core {

// One event parameter: a text, or a number where the backend keeps numbers (ad revenue).
struct AnalyticsParameter {
    std::string name;
    std::string text;
    double number = 0;
    bool isNumber = false;

    static AnalyticsParameter Text(std::string name, std::string text) {
        return {std::move(name), std::move(text), 0, false};
    }
    static AnalyticsParameter Number(std::string name, double number) { return {std::move(name), {}, number, true}; }
    bool operator==(const AnalyticsParameter&) const = default;
};

// What the client's dependency check found; only Available lets it start.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther
};

const char* ToString(DependencyStatus status);

class IAnalyticsBackend {
public:
    virtual ~IAnalyticsBackend() = default;

    virtual void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) = 0;
    virtual void SetUserId(std::string_view userId) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
    // Whether the client can run on this device.
    virtual Async::Task<DependencyStatus> CheckDependencies() = 0;
    // This installation's id, stable across runs (the pipeline's user_pseudo_id).
    virtual Async::Task<std::string> GetAppInstanceId() = 0;
};

}  // namespace Pebblefen::Framework::Core
