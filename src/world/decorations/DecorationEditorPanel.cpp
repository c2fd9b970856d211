/*
 * Turns clicks on the three buttons into DecorationSignals and touches no decoration itself. The
 * active DecorationMode stores the action it receives and acts on it in its next Update, so a
 * click takes effect there and not inside the click handler.
 */
#include "world/decorations/DecorationEditorPanel.h"

#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "world/decorations/DecorationEditorState.h"

namespace Pebblefen::World {

PF_INJECTABLE_COMPONENT(DecorationEditorPanel, "DecorationEditorPanel",
                        .Field("Confirm", &DecorationEditorPanel::Confirm)
                            .Field("Cancel", &DecorationEditorPanel::Cancel)
                            .Field("Rotate", &DecorationEditorPanel::Rotate));

void DecorationEditorPanel::Construct(std::shared_ptr<Di::SignalBus> signals) { signals_ = std::move(signals); }

void DecorationEditorPanel::Start() {
    // A second Start would add a second set of listeners, and each click would then fire its
    // signal twice.
    if (wired_) return;
    wired_ = true;
    if (auto* b = Confirm.Get()) b->onClick.AddListener([this] { Build(); }, Lifetime());
    if (auto* b = Cancel.Get()) b->onClick.AddListener([this] { CancelDecoration(); }, Lifetime());
    if (auto* b = Rotate.Get()) b->onClick.AddListener([this] { RotateDecoration(); }, Lifetime());
}

void DecorationEditorPanel::Build() {
    // A click is dropped silently if Construct has not supplied the bus.
    if (signals_) signals_->Fire(DecorationSignal{DecorationAction::Build});
}
void DecorationEditorPanel::CancelDecoration() {
    if (signals_) signals_->Fire(DecorationSignal{DecorationAction::Cancel});
}
void DecorationEditorPanel::RotateDecoration() {
    if (signals_) signals_->Fire(DecorationSignal{DecorationAction::Rotate});
}

}  // namespace Pebblefen::World
