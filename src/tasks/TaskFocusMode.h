#pragma once
// The one thing on the island the player is being pointed at: a task marker, an interaction
// point, a walking character or a foraging spot. Whoever wants the camera on a target fires
// FocusTaskSignal (a task card's Go, a finder arrow, a tutorial step); the focus mode keeps the
// target and glides the island's camera there (0.25 s, 2.2 units below it, so the target shows
// above the middle of the screen). A clear for the focused target, or a clear of anything, ends
// the focus; the finder arrows stay parked while something is focused. The focus is not saved.
#include <memory>
#include <string_view>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Ref.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class Object;
}

namespace Pebblefen::Tasks {

class IFocusTarget;
class ITaskCamera;
class MiniMapFinderArrow;

class TaskFocusMode final : public Di::IInitializable, public Di::IDisposable {
public:
    struct FocusTaskSignal {
        bool Focus = false;                  // true: focus ActiveTask; false: clear
        bool ClearAny = false;               // with Focus false: clear whatever is focused
        IFocusTarget* ActiveTask = nullptr;  // the target to focus, or the one whose focus ends
        bool ShowMiniMap = true;             // carried for the mini-map; the focus does not read it
    };
    static constexpr float kCameraBelowTarget = 2.2f;
    static constexpr float kCameraSeconds = 0.25f;
    static constexpr std::string_view kCameraReason = "TaskFocus";

    using Deps = Di::Deps<Di::SignalBus, Di::Optional<ITaskCamera>>;
    explicit TaskFocusMode(std::shared_ptr<Di::SignalBus> signals, Di::Optional<ITaskCamera> camera = {});

    void Initialize() override;
    void Dispose() override;

    // Focuses `target` and glides the camera to it; a failure is logged and the focus stays.
    void SetFocus(IFocusTarget& target, bool showMiniMap);
    // Ends the focus when `target` holds it.
    void ClearFocus(const IFocusTarget* target);
    // Ends any focus (the player leaves the island).
    void ClearAnyFocus();
    // The focused target, or null (also once a focused scene object is gone).
    IFocusTarget* ActiveMarker() const;
    bool IsActive() const { return ActiveMarker() != nullptr; }
    // The island's mini-map arrow, when its scene has one: switched off as it is taken.
    void SetMiniMap(Engine::Ref<MiniMapFinderArrow> miniMap);
    MiniMapFinderArrow* MiniMap() const;

private:
    void OnFocusTask(const FocusTaskSignal& signal);

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<ITaskCamera> camera_;
    IFocusTarget* active_ = nullptr;
    // For a target that is a scene object: whether it is still there.
    std::weak_ptr<Engine::Object> activeObject_;
    bool activeIsObject_ = false;
    Engine::Ref<MiniMapFinderArrow> miniMap_;
    Di::Subscription subscription_;
};

}  // namespace Pebblefen::Tasks
