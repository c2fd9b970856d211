/*
 * Lets the island tutorials read their text through a small interface, without knowing the
 * settings service or its key.
 */
#pragma once
// The island tutorials' settings over the remote settings ("MovePromptText").
#include <memory>

#include "platform/di/Deps.h"
#include "tutorial/definitions/island/IIslandTutorialSettings.h"

namespace Pebblefen::Core {
// A forward declaration is enough, as the header only holds a shared_ptr to it; the source file
// includes the full type.
class IServerSettings;
}

namespace Pebblefen::Tutorial::Island {

class RemoteIslandTutorialSettings final : public IIslandTutorialSettings {
public:
    using Interfaces = Di::Interfaces<IIslandTutorialSettings>;
    using Deps = Di::Deps<Core::IServerSettings>;
    // Takes exactly what Deps lists; change both together.
    explicit RemoteIslandTutorialSettings(std::shared_ptr<Core::IServerSettings> settings)
        : settings_(std::move(settings)) {}
    std::string MovePromptText() override;

private:
    std::shared_ptr<Core::IServerSettings> settings_;
};

}  // namespace Pebblefen::Tutorial::Island
