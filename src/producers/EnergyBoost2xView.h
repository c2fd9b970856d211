#pragma once
// The window that explains the first boost: producers cost 2 energy and make items one level higher. The energy-boost tutorial opens it;
// its OK button closes it.
//
// Template ("Templates/Views/EnergyBoost2xView"): the window chrome's children, with the
// explanation as localized texts inside the window.
#include "ui/DefaultWindowView.h"

namespace Pebblefen::Producers {

class EnergyBoost2xView final : public Ui::DefaultWindowView {
public:
    // The window is the view itself: OK closes it.
    void CloseButton() override { Close(); }
};

}  // namespace Pebblefen::Producers
