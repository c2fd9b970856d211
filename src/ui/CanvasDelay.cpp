#include "ui/CanvasDelay.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Runtime.h"

namespace Pebblefen::Ui {

// A click during the wait starts the full delay again.
void CanvasDelay::OnCloseButtonClicked() {
    waiting_ = true;
    left_ = delayTime;
}

void CanvasDelay::Update() {
    if (!waiting_) return;
    left_ -= GetRuntime().GetTime().deltaTime;
    if (left_ > 0) return;
    // Cleared before the event, so a listener may start a new wait.
    waiting_ = false;
    OnDelayComplete.Invoke();
}

PF_COMPONENT(CanvasDelay, "CanvasDelay", .Field("delayTime", &CanvasDelay::delayTime));

}  // namespace Pebblefen::Ui
