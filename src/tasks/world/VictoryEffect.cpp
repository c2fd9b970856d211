/*
 * Keeps the banner's state and asks the view system to open or close its window to match. Begin
 * only marks the banner as showing; ShowText stores the name and fires the request. State changes
 * even when no signal can be sent.
 */
#include "tasks/world/VictoryEffect.h"

#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "tasks/world/VictoryEffectView.h"
#include "ui/SignalView.h"

namespace Pebblefen::Tasks {

VictoryEffect::VictoryEffect(Di::Optional<Di::SignalBus> signals) : signals_(std::move(signals)) {}

void VictoryEffect::Begin() {
    showing_ = true;
    text_.clear();
}

void VictoryEffect::ShowText(const std::string& text) {
    // The banner comes up with its name (a name without Begin brings it up as well).
    showing_ = true;
    // Stored before Fire, which builds the window's data from text_.
    text_ = text;
    Engine::Log::Info("[VictoryEffect] " + text);
    Fire();
}

// After a Begin without ShowText this still sends the close request; a second Clear in a row sends
// nothing.
void VictoryEffect::Clear() {
    if (!showing_) return;
    showing_ = false;
    text_.clear();
    if (signals_ && signals_->IsDeclared<Ui::SignalView::CloseViewSignal>())
        signals_->Fire(Ui::SignalView::CloseViewSignal{.ViewToClose = Ui::ViewType::Of<VictoryEffectView>()});
}

void VictoryEffect::Fire() {
    if (!signals_ || !signals_->IsDeclared<Ui::SignalView::ShowViewSignal>()) return;
    signals_->Fire(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<VictoryEffectView>(),
                                                  .Data = std::any(VictoryEffectView::Data{text_}),
                                                  .OverlayClickClosesView = false,
                                                  .Priority = 200});
}

}  // namespace Pebblefen::Tasks
