#pragma once
// What orders and cards ask of the task requirements (the requirements checker of the tasks,
// which implements this): whether requirements are met, how many of an item the player holds
// (board and storage together, or the wallet's balance), and the icon of a requirement.
#include <functional>
#include <string>
#include <vector>

#include "data/TaskRequirement.h"

namespace Engine {
class Image;
}

namespace Pebblefen::Orders {

class IRequirementsChecker {
public:
    using SpriteCallback = std::function<void(const std::string&)>;

    virtual ~IRequirementsChecker() = default;
    // True when every requirement is met; an empty list is met.
    virtual bool IsMet(const std::vector<Data::TaskRequirement>& requirements, float multiplier) = 0;
    // The positions of the met requirements, in list order. The list is the checker's own and
    // the next call refills it: a caller that keeps it copies it.
    virtual const std::vector<int>& CountCurrentRequirementsMet(const std::vector<Data::TaskRequirement>& requirements,
                                                                float multiplier) = 0;
    virtual bool CurrentRequirementMet(const Data::TaskRequirement& requirement, float multiplier) = 0;
    virtual int GetCurrentCount(const Data::TaskRequirement& requirement) = 0;
    // The count still free for requirement `index` after the earlier requirements of the list that
    // name the same item (or currency) took what they still need; `completed` (may be null) holds
    // per position what was already handed in.
    virtual int GetCurrentCount(const std::vector<Data::TaskRequirement>& requirements, int index,
                                const std::vector<int>* completed) = 0;
    virtual void SetIcon(Engine::Image& target, const Data::TaskRequirement& requirement) = 0;
    virtual std::string GetIconOrPlaceholder(const Data::TaskRequirement& requirement, SpriteCallback onLoaded) = 0;
};

}  // namespace Pebblefen::Orders
