#pragma once
// The pipeline's switch read from the remote-settings service:
//   Container.Bind<Pebblefen::Analytics::IRawEventsSettings>().To<Pebblefen::Analytics::RawEventsSetting>();
#include <memory>

#include "core/IRawEventsSettings.h"
#include "platform/di/Deps.h"

namespace TeskCore::Util {
class FirebaseServerSettings;
}

namespace Pebblefen::Analytics {

class RawEventsSetting final : public IRawEventsSettings {
public:
    using Deps = Di::Deps<TeskCore::Util::FirebaseServerSettings>;
    using Interfaces = Di::Interfaces<IRawEventsSettings>;

    explicit RawEventsSetting(std::shared_ptr<TeskCore::Util::FirebaseServerSettings> settings)
        : settings_(std::move(settings)) {}

    bool RawEvents() const override;

private:
    std::shared_ptr<TeskCore::Util::FirebaseServerSettings> settings_;
};

}  // namespace Pebblefen::Analytics
