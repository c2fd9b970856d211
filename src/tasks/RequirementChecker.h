#pragma once
// The family of requirement checkers: one per requirement kind (tiles, currencies), each
// registered with PF_PLUGIN(RequirementChecker, ...) and found by the container's scan.
#include <functional>
#include <string>

#include "data/TaskRequirement.h"

namespace Engine {
class Image;
}

namespace Pebblefen::Tasks {

class RequirementChecker {
public:
    using SpriteCallback = std::function<void(const std::string&)>;

    virtual ~RequirementChecker() = default;
    virtual Data::RequirementType HandlesType() const = 0;
    virtual bool CurrentRequirementMet(const Data::TaskRequirement& requirement, float multiplier) = 0;
    virtual int GetCurrentCount(const Data::TaskRequirement& requirement) = 0;
    // Puts the requirement's icon on the image (a loading icon first when it comes later).
    virtual void SetIcon(Engine::Image& target, const Data::TaskRequirement& requirement) = 0;
    // The icon now, or a placeholder with `onLoaded` called once the icon arrives.
    virtual std::string GetIconOrPlaceholder(const Data::TaskRequirement& requirement, SpriteCallback onLoaded) = 0;
};

}  // namespace Pebblefen::Tasks
