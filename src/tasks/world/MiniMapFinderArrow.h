#pragma once
// The mini-map's arrow: one in the island's scene, held by the focus mode. It points at any focus
// target (a task marker, a walking character, a forage spot) and shows only while switched on
// (SetIsActive); the focus mode switches it off when it takes it, and nothing in the game switches
// it on, so it stays parked unless scene data does. Its icon is the target's own (a character's
// icon, else the arrow's first picture), with the ready badge for a task that has all it needs;
// a tap does nothing, its close button ends the focus on its target.
#include <memory>

#include "platform/di/Deps.h"
#include "tasks/world/FinderArrow.h"

namespace Engine {
class Object;
}

namespace Pebblefen::Tasks {

class IFocusTarget;
class TaskFocusMode;

class MiniMapFinderArrow final : public FinderArrowBase {
public:
    Engine::Ref<Engine::Button> CloseButton;

    void Construct(std::shared_ptr<Di::SignalBus> signals, Di::Optional<TaskFocusMode> focusMode,
                   Di::Optional<Engine::UiSystem> ui);
    void Start() override;

    // The target it points at (none: parked); its icon follows.
    void SetTarget(IFocusTarget* target);
    IFocusTarget* Target() const;
    bool IsActive() const { return isActive_; }
    void SetIsActive(bool active) { isActive_ = active; }
    // The icon for the target: the character's, else the first picture; the badge for a ready task.
    void UpdateIcon();
    // The close button: the focus on the target ends.
    void Close();

    bool IsHidden() override;
    Engine::Vec2 GetPosition() override;
    void Click() override {}
    std::shared_ptr<Engine::Sprite> ButtonSprite() override;

private:
    std::shared_ptr<TaskFocusMode> focusMode_;
    IFocusTarget* target_ = nullptr;
    // For a target that is a scene object: whether it is still there.
    std::weak_ptr<Engine::Object> targetObject_;
    bool targetIsObject_ = false;
    std::shared_ptr<Engine::Sprite> originalButtonSprite_;
    bool iconRemembered_ = false;
    bool isActive_ = false;
};

}  // namespace Pebblefen::Tasks
