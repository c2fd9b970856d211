#pragma once
// Whether a news feed has arrived in this run: false until the first FeedView::UpdateSignal,
// true from then on. Not saved. The settings popup's news button reads it.
#include <memory>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}

namespace Pebblefen::Ui {

class NewsFeedState final : public Di::IInitializable {
public:
    using Deps = Di::Deps<Di::SignalBus>;
    explicit NewsFeedState(std::shared_ptr<Di::SignalBus> signals) : signals_(std::move(signals)) {}

    void Initialize() override;
    bool IsFetched() const { return isFetched_; }

private:
    std::shared_ptr<Di::SignalBus> signals_;
    Di::Subscription update_;
    bool isFetched_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Ui
