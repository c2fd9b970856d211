/*
 * Passes a view's show, hide and close requests to the injected display manager, handing over the
 * view as a shared pointer. Construct must come first: without a manager a request ends in the
 * log, though Show still switches the object on.
 */
#include "framework/ui/AbstractView.h"

#include <utility>

#include "platform/base/Log.h"
#include "platform/base/TypeName.h"
#include "platform/engine/GameObject.h"

namespace Pebblefen::Framework::Ui {

void AbstractView::Construct(std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager) {
    viewDisplayManager_ = std::move(viewDisplayManager);
}

std::shared_ptr<IAbstractView> AbstractView::Self() {
    // shared_from_this needs a shared_ptr that already owns the view, so this can't be used in a
    // constructor.
    return std::dynamic_pointer_cast<IAbstractView>(shared_from_this());
}

Framework::Ui::IViewDisplayManager* AbstractView::Manager() {
    if (!viewDisplayManager_ && !warnedUninjected_) {
        // One error per view; later calls just return null.
        warnedUninjected_ = true;
        Engine::Log::Error("View " + ViewName() + " (" + Engine::ShortTypeName(typeid(*this)) +
                           ") has no view display manager: it was never injected");
    }
    return viewDisplayManager_.get();
}

void AbstractView::Show() {
    Engine::Log::Info("AbstractView Show");
    SetActive(true);
    if (auto* manager = Manager()) manager->Show(Self());
}

void AbstractView::Hide() {
    Engine::Log::Info("AbstractView Hide");
    if (auto* manager = Manager()) manager->Hide(Self());
}

void AbstractView::Close() {
    if (auto* manager = Manager()) manager->Close(Self());
}

void AbstractView::SetActive(bool active) {
    auto* owner = Owner();
    if (owner && !owner->IsDestroyed()) owner->SetActive(active);
}

std::string AbstractView::ViewName() const {
    auto* owner = Owner();
    return owner ? owner->Name() : std::string();
}

}  // namespace Pebblefen::Framework::Ui
