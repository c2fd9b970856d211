#pragma once
// The landing of one reward item: the popup claims the item's index on its ledger row, and only
// a claimed item is granted. Claim and grant are written as one save commit, so a stop at any
// moment leaves the item either claimed and granted, or neither: granted exactly once, never
// lost, however the row is presented again.
//
//   landing.Land(rowId, index, [&] { signals.Fire(RewardSignalHandler::GrantRewardSignal{...}); });
//
// Without a commit service (tests, tools) the claim is force-saved before the grant runs.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/RewardData.h"
#include "framework/data/ISaveCommits.h"
#include "platform/di/Deps.h"
#include "rewards/RewardSet.h"

namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Data {
class RewardLedgerState;
}  // namespace Pebblefen::Data

namespace Pebblefen::Rewards {

class RewardLanding {
public:
    using LedgerRecord = Framework::Data::ISaveManager<Data::RewardLedgerState>;
    using Deps = Di::Deps<LedgerRecord, Framework::Data::ISaveCommits>;

    struct Item {
        Data::RewardData Reward;
        bool DisplayOnly = false;
        std::string Reason;
    };

    RewardLanding(std::shared_ptr<LedgerRecord> ledger, std::shared_ptr<Framework::Data::ISaveCommits> commits);

    // True when no row has the id (a popup without a row grants every item). Otherwise false for
    // a delivered row or an index below the row's granted count; else the count becomes index + 1
    // and is saved at once, and the answer is true.
    bool TryClaimLanding(std::string_view rowId, int index);
    // A commit around several saves (none without a commit service): the ledger opens and presents
    // a row in one write.
    std::optional<Framework::Data::ISaveCommits::Scope> BeginCommit();
    // Claims the item and, when claimed, runs `grant`, all in one commit. Whether it was claimed.
    bool Land(std::string_view rowId, int index, const std::function<void()>& grant);

    // Lands every item of `order` from the row's granted count up to `through` (included) in one
    // commit, calling `grant` for each claimed item that is not display-only. How many were claimed.
    int LandThrough(std::string_view rowId, const std::vector<Item>& order, int through,
                    const std::function<void(const Item&)>& grant);
    // Landings the row has granted so far; 0 for a missing row.
    int GrantedCount(std::string_view rowId) const;

    // The order in which a popup lands a set (the landing index counts these): the rewards that
    // are not random reward boxes, then the boxes (shown, never granted), then each box's
    // contents, with the reason "RandomRewardBox". A box without contents adds nothing.
    static std::vector<Item> Order(const RewardSet& set);

private:
    std::shared_ptr<LedgerRecord> ledger_;
    std::shared_ptr<Framework::Data::ISaveCommits> commits_;
};

}  // namespace Pebblefen::Rewards
