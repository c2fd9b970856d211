#pragma once
// The actions on one scene object that a finder gives when they run: switch it on or off, move
// it, close the tutorial screen on it, wake the character on it, highlight it, and move the fox.
// An object finder that allows a missing object may give none: the action then logs and does
// nothing (a finder's own error still reaches the runner).
#include <memory>

#include "tutorial/engine/TutorialAction.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class Runtime;
}

namespace Pebblefen::Tutorial {

class ObjectFinder;
class PositionFinder;

// Made directly (no factory, nothing injected): sets the found object's own active flag.
class ActivateAction final : public TutorialAction {
public:
    ActivateAction(std::shared_ptr<ObjectFinder> finder, bool isActive)
        : finder_(std::move(finder)), isActive_(isActive) {}
    Async::Task<void> Invoke() override;

private:
    std::shared_ptr<ObjectFinder> finder_;
    bool isActive_;
};

class MoveObjectAction final : public TutorialAction {
public:
    MoveObjectAction(std::shared_ptr<ObjectFinder> objectFinder, std::shared_ptr<PositionFinder> positionFinder)
        : objectFinder_(std::move(objectFinder)), positionFinder_(std::move(positionFinder)) {}
    Async::Task<void> Invoke() override;

private:
    std::shared_ptr<ObjectFinder> objectFinder_;
    std::shared_ptr<PositionFinder> positionFinder_;
};

class DeactivateScreenAction final : public TutorialAction {
public:
    explicit DeactivateScreenAction(std::shared_ptr<ObjectFinder> finder) : finder_(std::move(finder)) {}
    Async::Task<void> Invoke() override;

private:
    std::shared_ptr<ObjectFinder> finder_;
};

// Logs "Can't find NPC activator on " and the object's name when it has no NpcActivator.
class ActivateNpcAction final : public TutorialAction {
public:
    static constexpr const char* NoActivator = "Can't find NPC activator on ";
    explicit ActivateNpcAction(std::shared_ptr<ObjectFinder> finder) : finder_(std::move(finder)) {}
    Async::Task<void> Invoke() override;

private:
    std::shared_ptr<ObjectFinder> finder_;
};

// Only an element of the interface (a rectangle) is highlighted; anything else is left alone.
class HighlightAction final : public TutorialAction {
public:
    HighlightAction(std::shared_ptr<ObjectFinder> finder, std::shared_ptr<Di::SignalBus> signals)
        : finder_(std::move(finder)), signals_(std::move(signals)) {}
    Async::Task<void> Invoke() override;

private:
    std::shared_ptr<ObjectFinder> finder_;
    std::shared_ptr<Di::SignalBus> signals_;
};

// The fox's faded teleport there; the action does not wait for it.
class MovePlayerAction final : public TutorialAction {
public:
    MovePlayerAction(std::shared_ptr<PositionFinder> finder, std::shared_ptr<Engine::Runtime> runtime)
        : finder_(std::move(finder)), runtime_(std::move(runtime)) {}
    Async::Task<void> Invoke() override;

private:
    std::shared_ptr<PositionFinder> finder_;
    std::shared_ptr<Engine::Runtime> runtime_;
};

}  // namespace Pebblefen::Tutorial
