#pragma once
// The dim full-screen overlay behind the top view, with a loading spinner and a cross-promotion
// panel on it.
#include <memory>

#include "framework/ui/IAbstractView.h"

namespace Pebblefen::Framework::Ui {

class ISharedOverlayView {
public:
    virtual ~ISharedOverlayView() = default;

    virtual bool IsActive() const = 0;
    // Also switches the spinner off and stamps LastShowTime.
    virtual void SetActive(bool isActive) = 0;
    virtual void ShowSpinner() = 0;
    virtual void HideSpinner() = 0;
    virtual void ShowPromo() = 0;
    virtual void HidePromo() = 0;
    // Seconds of the fixed-step game clock at the last SetActive.
    virtual float LastShowTime() const = 0;
    // The view the overlay sits behind (null: none); a tap on the overlay concerns it.
    virtual void SetCurrentView(std::shared_ptr<Framework::Ui::IAbstractView> view) = 0;
    // That view while it lives (null: none, or its object is gone); the back key concerns it.
    virtual std::shared_ptr<Framework::Ui::IAbstractView> CurrentView() const = 0;
};

}  // namespace Pebblefen::Framework::Ui
