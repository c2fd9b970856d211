#pragma once
// An analytics entry that sends nothing, for compositions that want no analytics.
#include "core/ISendAnalyticsCommand.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Core {

class EmptySendAnalyticsCommand final : public ISendAnalyticsCommand {
public:
    using Deps = Di::Deps<>;
    using Interfaces = Di::Interfaces<ISendAnalyticsCommand>;

    using ISendAnalyticsCommand::Invoke;
    void Invoke(std::string_view, Framework::Core::EventParameters&) override {}
    void InvokeError(std::string_view, Framework::Core::EventParameters*) override {}
    void SetInGrandOpening(bool) override {}
};

}  // namespace Pebblefen::Core
