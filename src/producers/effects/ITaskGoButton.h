#pragma once
// What an item's information button asks of the task view it sits in: whether the task's
// requirements are met, and its Go button. A task view implements it on its own object; the
// information button finds it among its ancestors and, when the task is ready, presses Go instead
// of opening the item's chain.
namespace Engine {
class Button;
}

namespace Pebblefen::Producers {

class ITaskGoButton {
public:
    virtual ~ITaskGoButton() = default;
    virtual bool RequirementsMet() const = 0;
    // None when the view has no Go button.
    virtual Engine::Button* GoButton() const = 0;
};

}  // namespace Pebblefen::Producers
