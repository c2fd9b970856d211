#pragma once
// OnCloseButtonClicked waits delayTime seconds of game time, then raises OnDelayComplete.
// Template fields: "delayTime" (5).
#include "platform/engine/Component.h"
#include "platform/ui/UiEvent.h"

namespace Pebblefen::Ui {

class CanvasDelay final : public Engine::Component {
public:
    void OnCloseButtonClicked();
    void Update() override;
    bool IsWaiting() const { return waiting_; }
    float delayTime = 5;
    Engine::UiEvent<> OnDelayComplete;

private:
    bool waiting_ = false;
    double left_ = 0;
};

}  // namespace Pebblefen::Ui
