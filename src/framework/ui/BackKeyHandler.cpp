/*
 * Turns a back key press into a tap or a hide on the overlay's current view. Initialize registers
 * Back with the UI system, and Dispose takes it off again. Back asks BackTargetOf for a marked
 * button first, and only without one considers hiding the view.
 */
#include "framework/ui/BackKeyHandler.h"

#include <utility>
#include <vector>

#include "framework/ui/BackKeyButton.h"
#include "framework/ui/IAbstractView.h"
#include "framework/ui/ISharedOverlayView.h"
#include "platform/base/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"

namespace Pebblefen::Framework::Ui {

PF_COMPONENT(BackKeyButton, "BackKeyButton", );

BackKeyHandler::BackKeyHandler(Di::Optional<Engine::UiSystem> ui, std::shared_ptr<ISharedOverlayView> overlay)
    : ui_(ui.Shared()), overlay_(std::move(overlay)) {}

// The registered callback captures this, so it must be gone before the object is. After an earlier
// Dispose the id is 0 and this does nothing.
BackKeyHandler::~BackKeyHandler() { Dispose(); }

void BackKeyHandler::Initialize() {
    // Id 0 means not listening, so a second Initialize does not register twice.
    if (ui_ && listener_ == 0) listener_ = ui_->Back().Listen([this] { Back(); });
}

void BackKeyHandler::Dispose() {
    if (ui_ && listener_ != 0) ui_->Back().Remove(listener_);
    listener_ = 0;
}

namespace {
// The object's tap handlers that are on.
std::vector<Engine::IPointerClickHandler*> TapHandlers(const Engine::GameObject& object) {
    std::vector<Engine::IPointerClickHandler*> out;
    for (auto* handler : object.GetComponents<Engine::IPointerClickHandler>())
        if (auto* component = dynamic_cast<Engine::Component*>(handler); component && component->IsActiveAndEnabled())
            out.push_back(handler);
    return out;
}
}  // namespace

Engine::GameObject* BackKeyHandler::BackTargetOf(const IAbstractView& view) {
    // The view arrives as an interface; only one that is also a component has an object to search
    // below.
    const auto* component = dynamic_cast<const Engine::Component*>(&view);
    const Engine::GameObject* owner = component ? component->Owner() : nullptr;
    if (!owner || !owner->ActiveInHierarchy()) return nullptr;
    for (auto* marker : owner->GetComponentsInChildren<BackKeyButton>()) {
        Engine::GameObject* target = marker->Owner();
        // An unusable marker does not end the search: a later marked object may still take the
        // tap.
        if (!target || !marker->IsActiveAndEnabled() || TapHandlers(*target).empty()) continue;
        // A target without a Selectable passes; one that has it must be interactable.
        if (auto* selectable = target->GetComponent<Engine::Selectable>(); selectable && !selectable->IsInteractable())
            continue;
        return target;
    }
    return nullptr;
}

void BackKeyHandler::Back() {
    auto view = overlay_ ? overlay_->CurrentView() : nullptr;
    if (!view) return;
    if (auto* target = BackTargetOf(*view)) {
        Engine::PointerEventData tap;
        tap.pointerPress = target->SelfRef();
        tap.hit = tap.pointerPress;
        for (auto* handler : TapHandlers(*target)) handler->OnPointerClick(tap);
        return;
    }
    if (view->IsViewClosedOnOverlayClick()) {
        view->Hide();
        return;
    }
    Engine::Log::Info("Back key: " + view->ViewName() + " offers no way out just now");
}

}  // namespace Pebblefen::Framework::Ui
