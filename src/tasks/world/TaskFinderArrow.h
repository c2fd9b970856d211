#pragma once
// The finder arrow of one island task: it shows while nothing is focused, the task's marker and
// its button are out, and every requirement of the task is there (never for a secret task), so
// it points only at tasks the player can complete now. Its icon is the marker button's picture;
// a tap focuses the camera on the marker. Made from "Templates/TaskFinderArrow", placed in the
// island's scene with its Target set to a marker.
#include <memory>

#include "platform/di/Deps.h"
#include "tasks/world/FinderArrow.h"

namespace Pebblefen::Tasks {

class TaskFocusMode;
class TaskMarker;

class TaskFinderArrow final : public FinderArrow<TaskMarker> {
public:
    static constexpr const char* Template = "Templates/TaskFinderArrow";

    void Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<TaskFocusMode> focusMode,
                   Di::Optional<Engine::UiSystem> ui);
    void Start() override;

    bool IsHidden() override;
    Engine::Vec2 GetPosition() override;
    void Click() override;
    std::shared_ptr<Engine::Sprite> ButtonSprite() override;

private:
    std::shared_ptr<TaskFocusMode> focusMode_;
};

}  // namespace Pebblefen::Tasks
