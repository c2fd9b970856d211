#pragma once
// The task triggers' dialog setting over the game's remote settings.
#include <memory>

#include "platform/di/Deps.h"
#include "tasks/IDialogSettings.h"

namespace Pebblefen::Core {
class IServerSettings;
}

namespace Pebblefen::Tasks {

class RemoteDialogSettings final : public IDialogSettings {
public:
    using Deps = Di::Deps<Core::IServerSettings>;
    using Interfaces = Di::Interfaces<IDialogSettings>;
    explicit RemoteDialogSettings(std::shared_ptr<Core::IServerSettings> settings) : settings_(std::move(settings)) {}
    bool IsDialogEnabled() override;

private:
    std::shared_ptr<Core::IServerSettings> settings_;
};

}  // namespace Pebblefen::Tasks
