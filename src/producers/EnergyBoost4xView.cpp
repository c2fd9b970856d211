/*
 * Registers the four-energy explanation window under its view name, on the default window base.
 */
#include "producers/EnergyBoost4xView.h"

#include "platform/tween/Tweener.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Producers {

PF_SIGNAL_VIEW(EnergyBoost4xView, "EnergyBoost4xView", .Base<Ui::DefaultWindowView>());

}  // namespace Pebblefen::Producers
