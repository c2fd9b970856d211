#pragma once
// The event pipeline's view of the remote settings: its switch "RawEvents", read from the one
// settings store.
//   Container.Bind<Pebblefen::Analytics::IRawEventsSettings>().To<Pebblefen::Analytics::RawEventsSetting>();
#include <memory>

#include "core/IRawEventsSettings.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Scripts {
class IServerSettings;
}

namespace Pebblefen::Analytics {

class RawEventsSetting final : public IRawEventsSettings {
public:
    using Deps = Di::Deps<Scripts::IServerSettings>;
    using Interfaces = Di::Interfaces<IRawEventsSettings>;

    explicit RawEventsSetting(std::shared_ptr<Scripts::IServerSettings> settings) : settings_(std::move(settings)) {}

    bool RawEvents() const override;

private:
    std::shared_ptr<Scripts::IServerSettings> settings_;
};

}  // namespace Pebblefen::Analytics
