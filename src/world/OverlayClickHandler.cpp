/*
 * Turns a click on the shared overlay into hiding the current view: Initialize subscribes to the
 * click signal, and ClickedOverlay decides from the overlay's last show time whether the click
 * counts.
 */
#include "world/OverlayClickHandler.h"

#include <utility>

#include "framework/ui/ISharedOverlayView.h"
#include "framework/ui/IViewDisplayManager.h"
#include "framework/ui/SharedOverlayView.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Runtime.h"

namespace Pebblefen::World {

OverlayClickHandler::OverlayClickHandler(std::shared_ptr<Di::SignalBus> signals,
                                         std::shared_ptr<Framework::Ui::IViewDisplayManager> views,
                                         std::shared_ptr<Framework::Ui::ISharedOverlayView> overlay,
                                         std::shared_ptr<Engine::Runtime> runtime)
    : signals_(std::move(signals)),
      views_(std::move(views)),
      overlay_(std::move(overlay)),
      runtime_(std::move(runtime)) {}

void OverlayClickHandler::Initialize() {
    subscription_ =
        signals_->Subscribe<Framework::Ui::SharedOverlayView::ClickOverlaySignal>([this] { ClickedOverlay(); });
}

void OverlayClickHandler::ClickedOverlay() {
    // The bound is inclusive: with the overlay last shown at 10.0, a click at 10.75 is still
    // dropped and one at 10.8 goes through.
    if (runtime_->GetTime().fixedTime - overlay_->LastShowTime() <= kGraceSeconds) return;
    Engine::Log::Info("overlay clicked!");
    views_->HideCurrent();
}

}  // namespace Pebblefen::World
