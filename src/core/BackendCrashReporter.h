#pragma once
// The crash reporter over the backend stand-in: reports and breadcrumb lines are recorded by
// BackendRecorder.
#include <memory>

#include "framework/core/ICrashReporter.h"
#include "platform/di/Deps.h"

namespace Backend {
class BackendRecorder;
}

namespace Pebblefen::Core {

class BackendCrashReporter final : public Framework::Core::ICrashReporter {
public:
    using Deps = Di::Deps<Backend::BackendRecorder>;
    using Interfaces = Di::Interfaces<Framework::Core::ICrashReporter>;

    explicit BackendCrashReporter(std::shared_ptr<Backend::BackendRecorder> recorder);

    void RecordException(std::string_view name, std::string_view message, std::string_view stackTrace) override;
    void Log(std::string_view line) override;
    void SetUserId(std::string_view userId) override;

private:
    std::shared_ptr<Backend::BackendRecorder> recorder_;
};

}  // namespace Pebblefen::Core
