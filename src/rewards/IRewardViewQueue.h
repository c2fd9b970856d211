#pragma once
// The reward-view queue as the reward ledger presents its rows through it: reward popups are
// shown strictly one at a time, in request order. ShowRewardViewCommand implements it.
#include <functional>
#include <memory>
#include <string>

#include "rewards/MultiRewardView.h"

namespace Pebblefen::Rewards {

class IRewardViewQueue {
public:
    struct Request {
        // "MultiRewardView" or "CollectionOpenCrystalBallView".
        std::string ViewType;
        std::shared_ptr<MultiRewardView::DisplayAndRewardData> Data;
        int Priority = 0;
    };
    using PresentFailed = std::function<void(const std::string& ledgerRowId)>;

    virtual ~IRewardViewQueue() = default;
    virtual void Invoke(Request request) = 0;
    // Called with the row id of each showing that never came up.
    virtual void AddOnPresentFailed(PresentFailed handler) = 0;
};

}  // namespace Pebblefen::Rewards
