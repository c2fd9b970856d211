/*
 * Adds queueing and destruction on close to the base view: a hide first goes through the display
 * manager, and a view marked for it then leaves the queue and loses its scene object.
 */
#include "framework/ui/AbstractQueuedView.h"

#include <utility>

#include "platform/base/Log.h"
#include "platform/base/TypeName.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace Pebblefen::Framework::Ui {

void AbstractQueuedView::Construct(std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                                   std::shared_ptr<Di::SignalBus> signals) {
    AbstractView::Construct(std::move(viewDisplayManager));
    signals_ = std::move(signals);
}

void AbstractQueuedView::QueueForDisplay() {
    Engine::Log::Info("QueueForDisplay " + Engine::ShortTypeName(typeid(*this)));
    if (auto* manager = Manager()) manager->Show(Self());
}

void AbstractQueuedView::Hide() {
    AbstractView::Hide();
    if (!destroyOnClose_) return;
    // Removed while the object still exists, so the manager isn't handed a view already destroyed.
    if (auto* manager = Manager()) manager->Remove(Self());
    Destroy();
}

void AbstractQueuedView::Destroy() {
    auto* owner = Owner();
    // A repeated request ends here.
    if (!owner || owner->IsDestroyed()) return;
    GetRuntime().Destroy(*owner);
}

}  // namespace Pebblefen::Framework::Ui
