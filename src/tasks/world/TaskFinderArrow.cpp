/*
 * Offers one marker's task to the player by an arrow, taking all its state from the marker and its
 * button. IsHidden decides from the focus mode, the scene and the task's requirements. GetPosition
 * and ButtonSprite read the place and the picture afresh on each call, and Click sends the focus
 * request as a signal instead of calling the focus mode.
 */
#include "tasks/world/TaskFinderArrow.h"

#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WorldTransform.h"
#include "tasks/TaskData.h"
#include "tasks/TaskFocusMode.h"
#include "tasks/TaskMarker.h"
#include "tasks/TaskMarkerButton.h"

namespace Pebblefen::Tasks {

namespace {
using Arrow = TaskFinderArrow;
using GameObjectRef = Engine::Ref<Engine::GameObject>;
}  // namespace

PF_INJECTABLE_COMPONENT(TaskFinderArrow, "TaskFinderArrow",
                        .Field("Target", static_cast<Engine::Ref<TaskMarker> Arrow::*>(&Arrow::Target))
                            .Field("ArrowSprite", static_cast<GameObjectRef Arrow::*>(&Arrow::ArrowSprite))
                            .Field("Button", static_cast<Engine::Ref<Engine::Button> Arrow::*>(&Arrow::Button))
                            .Field("Icon", static_cast<Engine::Ref<Engine::Image> Arrow::*>(&Arrow::Icon))
                            .Field("Inner", static_cast<GameObjectRef Arrow::*>(&Arrow::Inner)));

void TaskFinderArrow::Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<TaskFocusMode> focusMode,
                                Di::Optional<Engine::UiSystem> ui) {
    ConstructArrow(std::move(signals), std::move(ui));
    focusMode_ = std::move(focusMode);
}

// A missing button image is only logged: the arrow still starts, and ButtonSprite then returns
// null.
void TaskFinderArrow::Start() {
    auto* marker = Target.Get();
    auto* button = marker ? marker->Button() : nullptr;
    if (button && !button->InnerButtonImage.Get()) Engine::Log::Error("Target button has no Image component");
    FinderArrowBase::Start();
}

bool TaskFinderArrow::IsHidden() {
    // Any focused marker hides the arrow, not just its own Target.
    if (focusMode_ && focusMode_->ActiveMarker()) return true;
    auto* marker = Target.Get();
    // From here on each test relies on the one before: the button is asked for only once the
    // marker is known to exist and to be active in the scene.
    if (!marker || !marker->Owner() || !marker->Owner()->ActiveInHierarchy()) return true;
    auto* button = marker->Button();
    if (!button || !button->IsActiveAndEnabled()) return true;
    // A finished task's button takes no tap: nothing to point at.
    auto* tap = button->Button.Get();
    if (!tap || !tap->Owner() || !tap->Owner()->ActiveInHierarchy()) return true;
    // A marker without data is not treated as secret and goes on to the requirements test.
    if (marker->Data() && marker->Data()->IsSecret) return true;
    return !marker->HasAllRequirements();
}

Engine::Vec2 TaskFinderArrow::GetPosition() {
    auto* marker = Target.Get();
    // The zero vector stands for "no marker", a case in which IsHidden is true as well.
    return marker && marker->Owner() ? Engine::WorldPositionOf(*marker->Owner()) : Engine::Vec2{};
}

void TaskFinderArrow::Click() {
    auto* marker = Target.Get();
    if (!marker || !signals_) return;
    signals_->Fire(TaskFocusMode::FocusTaskSignal{.Focus = true, .ClearAny = false, .ActiveTask = marker});
}

std::shared_ptr<Engine::Sprite> TaskFinderArrow::ButtonSprite() {
    auto* marker = Target.Get();
    auto* button = marker ? marker->Button() : nullptr;
    auto* image = button ? button->InnerButtonImage.Get() : nullptr;
    if (!image) return nullptr;
    // A sprite set at run time wins over the image's named one, so the arrow shows what the button
    // shows now.
    if (image->OverrideSprite()) return image->OverrideSprite();
    if (!image->sprite.empty() && ui_) return ui_->Sprites().Get(image->sprite);
    return nullptr;
}

}  // namespace Pebblefen::Tasks
