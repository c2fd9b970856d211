/*
 * Asks for the reveal over the signal bus, needing no reference to the effect.
 */
#include "world/effects/TaskRevealPort.h"

#include "platform/di/SignalBus.h"
#include "world/effects/TaskRevealEffect.h"

namespace Pebblefen::World {

void TaskRevealPort::PlayReveal() { signals_->Fire(TaskRevealEffect::PlaySignal{}); }

}  // namespace Pebblefen::World
