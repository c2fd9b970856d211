/*
 * Keeps an edge-of-view arrow on one focus target and ends the focus on it when the close button
 * is tapped. SetTarget stores the target and redraws the icon. IsHidden, GetPosition, Close and
 * the icon code then read it back through Target(), which yields null once a target that is a
 * scene object is gone. Start registers the arrow with the focus mode, if there is one.
 */
#include "tasks/world/MiniMapFinderArrow.h"

#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiSystem.h"
#include "tasks/IFocusTarget.h"
#include "tasks/TaskFocusMode.h"
#include "tasks/TaskMarker.h"
#include "tasks/npc/NpcDialog.h"
#include "tasks/npc/NpcWander.h"

namespace Pebblefen::Tasks {

namespace {
using Arrow = MiniMapFinderArrow;
using GameObjectRef = Engine::Ref<Engine::GameObject>;
}  // namespace

// The casts turn pointers to inherited members into pointers to members of this class; CloseButton
// is declared here and needs none.
PF_INJECTABLE_COMPONENT(MiniMapFinderArrow, "MiniMapFinderArrow",
                        .Field("ArrowSprite", static_cast<GameObjectRef Arrow::*>(&Arrow::ArrowSprite))
                            .Field("Button", static_cast<Engine::Ref<Engine::Button> Arrow::*>(&Arrow::Button))
                            .Field("CloseButton", &Arrow::CloseButton)
                            .Field("Icon", static_cast<Engine::Ref<Engine::Image> Arrow::*>(&Arrow::Icon))
                            .Field("Inner", static_cast<GameObjectRef Arrow::*>(&Arrow::Inner)));

void MiniMapFinderArrow::Construct(std::shared_ptr<Di::SignalBus> signals, Di::Optional<TaskFocusMode> focusMode,
                                   Di::Optional<Engine::UiSystem> ui) {
    ConstructArrow(std::move(signals), std::move(ui));
    focusMode_ = focusMode.Shared();
}

void MiniMapFinderArrow::Start() {
    // Without a target the base takes no picture: the icon keeps the scene's own.
    FinderArrowBase::Start();
    if (auto* close = CloseButton.Get())
        close->onClick.AddListener([this] { Close(); }, SelfRef<MiniMapFinderArrow>().Lock());
    if (focusMode_) focusMode_->SetMiniMap(SelfRef<MiniMapFinderArrow>());
}

void MiniMapFinderArrow::SetTarget(IFocusTarget* target) {
    target_ = target;
    // The weak reference lets Target() notice the object's end without touching target_, which
    // would dangle by then.
    auto* object = dynamic_cast<Engine::Object*>(target);
    targetObject_ = object ? object->weak_from_this() : std::weak_ptr<Engine::Object>{};
    // An expired reference alone could mean either "gone" or "never a scene object"; this flag
    // tells the two apart, so a target of the second kind is returned unchecked.
    targetIsObject_ = !targetObject_.expired();
    UpdateIcon();
}

IFocusTarget* MiniMapFinderArrow::Target() const {
    if (!target_) return nullptr;
    if (targetIsObject_) {
        auto alive = targetObject_.lock();
        if (!alive || alive->IsDestroyed()) return nullptr;
    }
    return target_;
}

bool MiniMapFinderArrow::IsHidden() { return !isActive_ || !Target(); }

Engine::Vec2 MiniMapFinderArrow::GetPosition() {
    auto* target = Target();
    return target ? target->FocusPosition() : Engine::Vec2{};
}

void MiniMapFinderArrow::Close() {
    if (!signals_) return;
    signals_->Fire(
        TaskFocusMode::FocusTaskSignal{.Focus = false, .ClearAny = false, .ActiveTask = Target(), .ShowMiniMap = true});
}

std::shared_ptr<Engine::Sprite> MiniMapFinderArrow::ButtonSprite() {
    // A character without an owner, a dialog, an icon name or a loaded sprite falls through to the
    // arrow's first picture.
    if (auto* npc = dynamic_cast<NpcWander*>(Target()); npc && npc->Owner()) {
        if (auto* dialog = npc->Owner()->GetComponent<NpcDialog>(); dialog && !dialog->NpcIcon.empty() && ui_)
            if (auto sprite = ui_->Sprites().Get(dialog->NpcIcon)) return sprite;
    }
    return originalButtonSprite_;
}

void MiniMapFinderArrow::UpdateIcon() {
    auto* icon = Icon.Get();
    // Must run before the first SetSprite below: read later, a character's icon would be taken for
    // the arrow's own picture.
    if (icon && !iconRemembered_) {
        originalButtonSprite_ = icon->OverrideSprite();
        if (!originalButtonSprite_ && !icon->sprite.empty() && ui_)
            originalButtonSprite_ = ui_->Sprites().Get(icon->sprite);
        iconRemembered_ = true;
    }
    if (icon)
        if (auto sprite = ButtonSprite()) icon->SetSprite(sprite);
    // For a target that is not a TaskMarker the cast gives null, which switches the badge off.
    if (auto* inner = Inner.Get()) {
        auto* marker = dynamic_cast<TaskMarker*>(Target());
        inner->SetActive(marker && marker->HasAllRequirements());
    }
}

}  // namespace Pebblefen::Tasks
