/*
 * Each tap makes one wallet call with the row's values; nothing here closes the menu.
 */
#include "debug/items/BaseDebugCurrency.h"

#include "rewards/CurrencyTracker.h"

namespace Pebblefen::Debug {

void BaseDebugCurrency::Invoke() { wallet_->ModifyBalance(values_.Type, values_.Amount, "Debug", "None"); }

}  // namespace Pebblefen::Debug
