/*
 * Builds the purchase list afresh on each call from the saved ledger, in ledger order, so nothing
 * is cached and rows still Granted stay out until marked Delivered.
 */
#include "purchases/PurchaseHistory.h"

#include "framework/data/ISaveManager.h"
#include "purchases/framework/PlayerPurchases.h"
#include "rewards/LedgerRewards.h"
#include "rewards/RandomRewardBoxResolver.h"

namespace Pebblefen::Purchases {

std::vector<Rewards::DeliveredPurchase> PurchaseHistory::DeliveredPurchases() const {
    std::vector<Rewards::DeliveredPurchase> out;
    for (const auto& row : record_->Data().Rows()) {
        if (row.State != PurchaseLedgerState::Delivered) continue;
        // A row with no match rule counts as a store purchase, because an empty optional differs
        // from Local.
        Rewards::DeliveredPurchase purchase{
            row.DeliveredUtc, row.TransactionId.value_or(""), row.MatchRule != MatchRules::Local, {}};
        // Boxes are left out because the loop below adds what they contained.
        for (auto& reward : Rewards::LedgerRewards::FromLedger(row.ResolvedRewards))
            if (!Rewards::RandomRewardBoxResolver::IsBox(reward)) purchase.Rewards.push_back(std::move(reward));
        for (const auto& box : row.ResolvedBoxContents)
            for (auto& reward : Rewards::LedgerRewards::FromLedger(box)) purchase.Rewards.push_back(std::move(reward));
        out.push_back(std::move(purchase));
    }
    return out;
}

}  // namespace Pebblefen::Purchases
