#pragma once
// A full-screen tutorial panel: the template at its address is made on the canvas (injected, so
// its components get their services), sorted on the "Top" layer at the given order (a higher
// order lies on top) and able to take taps. The task ends once it is made; the panel stays until
// its TutorialScreen closes it (a tap) or a DeactivateScreen action does. A template that does
// not load faults the task and leaves nothing behind.
#include <memory>
#include <string>

#include "tutorial/engine/TutorialAction.h"

namespace Di {
class Container;
}
namespace Engine {
class GameObject;
class Runtime;
}  // namespace Engine

namespace Pebblefen::Tutorial {

class ShowScreenAction final : public TutorialAction {
public:
    static constexpr const char* CanvasTag = "Canvas";
    static constexpr const char* SortingLayer = "Top";

    ShowScreenAction(std::string assetPath, int sortingOrder, Di::Container& container,
                     std::shared_ptr<Engine::Runtime> runtime);
    Async::Task<void> Invoke() override;

    const std::string& AssetPath() const { return assetPath_; }
    int SortingOrder() const { return sortingOrder_; }
    // The panel of the last run while it is up (null before, or once it is closed).
    Engine::GameObject* Screen() const;

private:
    std::string assetPath_;
    int sortingOrder_;
    Di::Container* container_;
    std::shared_ptr<Engine::Runtime> runtime_;
    std::weak_ptr<Engine::GameObject> screen_;
};

}  // namespace Pebblefen::Tutorial
