/*
 * Fires the signal that opens the board with its storage; with no signal bus given through
 * Construct, it does nothing.
 */
#include "board/MergeStorageMarker.h"

#include "board/MergeArea.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"

namespace Pebblefen::Board {

void MergeStorageMarker::DisplayStorage() {
    if (signals_) signals_->Fire(MergeArea::ShowInventoryAndStorageSignal{});
}

PF_INJECTABLE_COMPONENT(MergeStorageMarker, "MergeStorageMarker");

}  // namespace Pebblefen::Board
