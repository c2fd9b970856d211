#pragma once
// The window that explains the upgraded boost: producers cost 4 energy and make items two levels higher. The energy-boost tutorial opens it;
// its OK button closes it.
//
// Template ("Templates/Views/EnergyBoost4xView"): the window chrome's children, with the
// explanation as localized texts inside the window.
#include "ui/DefaultWindowView.h"

namespace Pebblefen::Producers {

class EnergyBoost4xView final : public Ui::DefaultWindowView {
public:
    // The window is the view itself: OK closes it.
    void CloseButton() override { Close(); }
};

}  // namespace Pebblefen::Producers
