/*
 * Ties a binding context to the life of a view: injection delivers it, Start makes the bindings in
 * it and OnDestroy undoes them.
 */
#include "ui/binding/BindableSignalView.h"

#include "platform/base/Log.h"
#include "platform/base/TypeName.h"
#include "platform/tween/Tweener.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Ui {

void BindableSignalView::Construct(std::shared_ptr<BindingContext> ctx,
                                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                                   std::shared_ptr<Di::SignalBus> signals,
                                   std::shared_ptr<DynamicViewPresenter> viewPresenter,
                                   std::shared_ptr<Engine::Tweener> tweener) {
    ctx_ = std::move(ctx);
    SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                          std::move(viewPresenter), std::move(tweener));
}

// Construct has to come first, since a context delivered later would replace the one these
// bindings are recorded in.
void BindableSignalView::Start() { SetupBindings(); }

void BindableSignalView::OnDestroy() { DisposeBindings(); }

void BindableSignalView::DisposeBindings() {
    // Tests ctx_ instead of calling Ctx, which would log an error and make a context only to
    // dispose it.
    if (ctx_) ctx_->Dispose(true);
}

BindingContext& BindableSignalView::Ctx() {
    if (!ctx_) {
        Engine::Log::Error("View " + ViewName() + " (" + Engine::ShortTypeName(typeid(*this)) +
                           ") has no binding context: it was never injected");
        // Kept, so later calls bind in the same context and DisposeBindings reaches it.
        ctx_ = std::make_shared<BindingContext>();
    }
    return *ctx_;
}

}  // namespace Pebblefen::Ui
