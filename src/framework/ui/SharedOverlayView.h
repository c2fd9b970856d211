#pragma once
// The dim full-screen overlay behind the top view. A tap on it fires ClickOverlaySignal when
// the view it sits behind closes on an overlay tap; the signal's handler decides whether the
// tap came late enough after the overlay appeared to close anything.
//
// Template fields: "PromoPanel" (the object of the cross-promotion panel, an IPromoPanel
// component on it), "Spinner" (an object; may be absent).
#include <memory>

#include "framework/ui/ISharedOverlayView.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace Engine {
class GameObject;
}

namespace Pebblefen::Framework::Ui {

class SharedOverlayView final : public Engine::Component,
                                public ISharedOverlayView,
                                public Engine::IPointerClickHandler {
public:
    struct ClickOverlaySignal {};

    void Construct(std::shared_ptr<Di::SignalBus> signals);

    bool IsActive() const override;
    void SetActive(bool isActive) override;
    void ShowSpinner() override;
    void HideSpinner() override;
    void ShowPromo() override;
    void HidePromo() override;
    float LastShowTime() const override { return lastShowTime_; }
    void SetCurrentView(std::shared_ptr<Framework::Ui::IAbstractView> view) override { currentView_ = view; }
    std::shared_ptr<Framework::Ui::IAbstractView> CurrentView() const override;

    // A tap on the overlay.
    void Click();
    void OnPointerClick(Engine::PointerEventData& e) override;

    Engine::Ref<Engine::GameObject> PromoPanel;
    Engine::Ref<Engine::GameObject> Spinner;

private:
    void SetSpinner(bool on);

    std::shared_ptr<Di::SignalBus> signals_;
    std::weak_ptr<Framework::Ui::IAbstractView> currentView_;
    float lastShowTime_ = 0;
};

}  // namespace Pebblefen::Framework::Ui
