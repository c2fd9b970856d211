/*
 * Moves a row's granted count forward one landing at a time and runs the grant for what was newly
 * claimed. Land and LandThrough open a commit first, then claim through TryClaimLanding, then
 * grant, and the commit lasts until they return. Order fixes the sequence that landing indexes
 * refer to, so a change there would shift the meaning of counts already saved.
 */
#include "rewards/RewardLanding.h"

#include <algorithm>
#include <optional>

#include "data/records/RewardLedgerState.h"
#include "framework/data/ISaveCommits.h"
#include "framework/data/ISaveManager.h"
#include "rewards/RandomRewardBoxResolver.h"

namespace Pebblefen::Rewards {

RewardLanding::RewardLanding(std::shared_ptr<LedgerRecord> ledger,
                             std::shared_ptr<Framework::Data::ISaveCommits> commits)
    : ledger_(std::move(ledger)), commits_(std::move(commits)) {}

bool RewardLanding::TryClaimLanding(std::string_view rowId, int index) {
    auto& state = ledger_->Data();
    if (!state.Find(rowId)) return true;
    if (!state.ClaimLanding(rowId, index)) return false;
    ledger_->ForceSave();  // the claim is on its way before the grant that follows
    return true;
}

std::optional<Framework::Data::ISaveCommits::Scope> RewardLanding::BeginCommit() {
    std::optional<Framework::Data::ISaveCommits::Scope> commit;
    if (commits_) commit.emplace(commits_->BeginCommit());
    return commit;
}

bool RewardLanding::Land(std::string_view rowId, int index, const std::function<void()>& grant) {
    auto commit = BeginCommit();
    const bool claimed = TryClaimLanding(rowId, index);
    if (claimed && grant) grant();
    return claimed;
}

int RewardLanding::GrantedCount(std::string_view rowId) const {
    const auto* row = ledger_->Data().Find(rowId);
    return row ? row->GrantedCount : 0;
}

int RewardLanding::LandThrough(std::string_view rowId, const std::vector<Item>& order, int through,
                               const std::function<void(const Item&)>& grant) {
    auto commit = BeginCommit();
    int claimed = 0;
    // The size is cast before the subtraction, so an empty order gives -1 and no pass; with
    // through 9 and 4 items, last is 3.
    const int last = std::min(through, static_cast<int>(order.size()) - 1);
    for (int index = GrantedCount(rowId); index <= last; ++index) {
        if (!TryClaimLanding(rowId, index)) continue;
        ++claimed;
        const Item& item = order[static_cast<std::size_t>(index)];
        // A display-only item still uses up its index and counts as claimed.
        if (!item.DisplayOnly && grant) grant(item);
    }
    return claimed;
}

std::vector<RewardLanding::Item> RewardLanding::Order(const RewardSet& set) {
    std::vector<Item> items, boxes;
    for (const auto& reward : set.Rewards) {
        if (RandomRewardBoxResolver::IsBox(reward))
            boxes.push_back({reward, true, set.Reason});
        else
            items.push_back({reward, reward.DisplayOnly, set.Reason});
    }
    const std::size_t boxCount = boxes.size();
    items.insert(items.end(), boxes.begin(), boxes.end());
    // Lists pair with boxes by position: coin, box, gem with contents x and y lands as coin, gem,
    // box, x, y, at indexes 0 to 4.
    for (std::size_t i = 0; i < boxCount && i < set.ResolvedBoxContents.size(); ++i)
        for (const auto& content : set.ResolvedBoxContents[i])
            items.push_back({content, content.DisplayOnly, RewardSet::BoxContentsReason});
    return items;
}

}  // namespace Pebblefen::Rewards
