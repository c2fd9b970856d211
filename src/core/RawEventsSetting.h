#pragma once
// The event pipeline's view of the remote settings: its switch "RawEvents", read from the one
// settings store.
//   Container.Bind<Pebblefen::Core::IRawEventsSettings>().To<Pebblefen::Core::RawEventsSetting>();
#include <memory>

#include "core/IRawEventsSettings.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Core {
class IServerSettings;
}  // namespace Pebblefen::Core

namespace Pebblefen::Core {

class RawEventsSetting final : public IRawEventsSettings {
public:
    using Deps = Di::Deps<Core::IServerSettings>;
    using Interfaces = Di::Interfaces<IRawEventsSettings>;

    explicit RawEventsSetting(std::shared_ptr<Core::IServerSettings> settings) : settings_(std::move(settings)) {}

    bool RawEvents() const override;

private:
    std::shared_ptr<Core::IServerSettings> settings_;
};

}  // namespace Pebblefen::Core
