/*
 * Registers the two-energy explanation window under its view name, on the default window base.
 */
#include "producers/EnergyBoost2xView.h"

#include "platform/tween/Tweener.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Producers {

PF_SIGNAL_VIEW(EnergyBoost2xView, "EnergyBoost2xView", .Base<Ui::DefaultWindowView>());

}  // namespace Pebblefen::Producers
