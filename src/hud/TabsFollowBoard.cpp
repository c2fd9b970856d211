/*
 * Translates three board signals into TabVisibilitySignal on the same bus, once Initialize has
 * subscribed.
 */
#include "hud/TabsFollowBoard.h"

#include "board/MergeArea.h"
#include "platform/di/SignalBus.h"
#include "ui/TabManagerView.h"

namespace Pebblefen::Hud {

TabsFollowBoard::TabsFollowBoard(std::shared_ptr<Di::SignalBus> signals) : signals_(std::move(signals)) {}

void TabsFollowBoard::Initialize() {
    using Tabs = Ui::TabManagerView::TabVisibilitySignal;
    // Each handler copies this lambda together with its raw this pointer, so the subscriptions are
    // held by the object itself.
    auto show = [this](bool visible) { signals_->Fire(Tabs{visible}); };
    subscriptions_.push_back(signals_->Subscribe<Board::MergeArea::HideSignal>([show] { show(true); }));
    subscriptions_.push_back(signals_->Subscribe<Board::MergeArea::ShowSignal>([show] { show(false); }));
    subscriptions_.push_back(signals_->Subscribe<Board::MergeArea::ShowInventorySignal>([show] { show(false); }));
}

}  // namespace Pebblefen::Hud
