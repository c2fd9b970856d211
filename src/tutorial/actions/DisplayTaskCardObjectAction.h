#pragma once
// Scrolls the task-card strip to the found card: to its place along the strip (its x over the
// strip content's width), or right to the start for the first cards (under 15% of the way),
// which would otherwise stop a little short of the edge. Nothing for a missing card, one that
// is not an element of the interface, or when no strip is loaded.
#include <memory>

#include "tutorial/engine/TutorialAction.h"

namespace Engine {
class Runtime;
class UiSystem;
}  // namespace Engine

namespace Pebblefen::Tutorial {

class ObjectFinder;

class DisplayTaskCardObjectAction final : public TutorialAction {
public:
    static constexpr float StartRatio = 0.15f;
    // `ui` (may be none) lays the canvases out first, so a card just added has its place.
    DisplayTaskCardObjectAction(std::shared_ptr<ObjectFinder> finder, std::shared_ptr<Engine::Runtime> runtime,
                                std::shared_ptr<Engine::UiSystem> ui)
        : finder_(std::move(finder)), runtime_(std::move(runtime)), ui_(std::move(ui)) {}
    Async::Task<void> Invoke() override;

private:
    std::shared_ptr<ObjectFinder> finder_;
    std::shared_ptr<Engine::Runtime> runtime_;
    std::shared_ptr<Engine::UiSystem> ui_;
};

}  // namespace Pebblefen::Tutorial
