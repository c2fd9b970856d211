/*
 * Turns a click on one storage row into at most one bus signal, chosen by the flags last given to
 * Bind. A row that was never bound has no bus and ignores clicks, and a purchasable row sends
 * AddSlotSignal even when isSet is true as well.
 */
#include "producers/storage/MergeStorageItemView.h"

#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"

namespace Pebblefen::Producers {

PF_COMPONENT(MergeStorageItemView, "MergeStorageItemView");

void MergeStorageItemView::Bind(std::shared_ptr<Di::SignalBus> signals, int index, bool isSet, bool isPurchasable) {
    signals_ = std::move(signals);
    index_ = index;
    isSet_ = isSet;
    isPurchasable_ = isPurchasable;
}

void MergeStorageItemView::OnPointerClick(Engine::PointerEventData& e) { OnClick(e.position); }

void MergeStorageItemView::OnClick(Engine::Vec2 position) {
    if (!signals_) return;
    if (isPurchasable_)
        signals_->Fire(AddSlotSignal{index_});
    else if (isSet_)
        signals_->Fire(RemoveItemSignal{index_, position});
}

}  // namespace Pebblefen::Producers
