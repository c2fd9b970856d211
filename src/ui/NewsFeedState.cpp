/*
 * Sets a flag at the first feed update; later updates only set it again.
 */
#include "ui/NewsFeedState.h"

#include "platform/di/SignalBus.h"
#include "ui/FeedView.h"

namespace Pebblefen::Ui {

void NewsFeedState::Initialize() {
    update_ = signals_->Subscribe<FeedView::UpdateSignal>([this] { isFetched_ = true; }, std::weak_ptr<void>(alive_));
}

}  // namespace Pebblefen::Ui
