#pragma once
// The reward-view queue as the reward ledger presents its rows through it: reward popups are
// shown strictly one at a time, in request order. ShowRewardViewCommand implements it, building
// the popup's data from the row's set.
#include <functional>
#include <string>
#include <vector>

#include "rewards/RewardSet.h"

namespace Pebblefen::Rewards {

class IRewardViewQueue {
public:
    struct Request {
        // "MultiRewardView" or "CollectionOpenCrystalBallView".
        std::string ViewType;
        RewardSet Set;  // the row's set as its popup shows it
        std::string LedgerRowId;
        std::vector<RewardSet::Pack> Packs;  // the packs behind its rewards, when more than one
        // Runs once, after the popup has closed.
        std::function<void()> OnClose;
        int Priority = 0;
    };
    using PresentFailed = std::function<void(const std::string& ledgerRowId)>;

    virtual ~IRewardViewQueue() = default;
    virtual void Invoke(Request request) = 0;
    // Called with the row id of each showing that never came up.
    virtual void AddOnPresentFailed(PresentFailed handler) = 0;
};

}  // namespace Pebblefen::Rewards
