/*
 * Sells the cosmetic events' items and pays their level and end rewards. A purchase makes all its
 * checks first and returns a refusal before it touches any state; then it takes a commit scope,
 * records the flag and the price, and pays through PayRow, which the level and end payments share.
 * PayRow works on a ledger row found by the occasion's claim key, so repeating a finished payment
 * grants nothing. The wallet, the ledger and the two saved records are the state that these steps
 * must keep in agreement.
 */
#include "events/CosmeticEventRewards.h"

#include <stdexcept>

#include "events/CosmeticProgressionEventState.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/RewardClaimKeys.h"
#include "rewards/RewardLanding.h"
#include "rewards/RewardLedger.h"
#include "rewards/RewardSignalHandler.h"

namespace Pebblefen::Events {

using Rewards::RewardClaimKeys;

namespace {
constexpr const char* kShortBalance = "Attempting to buy item with insufficient cosmetic progression event currency";
}

CosmeticEventRewards::CosmeticEventRewards(std::shared_ptr<Di::SignalBus> signals,
                                           std::shared_ptr<Rewards::CurrencyTracker> wallet,
                                           std::shared_ptr<Rewards::RewardLedger> ledger,
                                           std::shared_ptr<Rewards::RewardLanding> landing,
                                           std::shared_ptr<ProgressionRecord> progression,
                                           std::shared_ptr<ThriftRecord> thrift,
                                           Di::Optional<Framework::Data::ISaveCommits> commits)
    : signals_(std::move(signals)),
      wallet_(std::move(wallet)),
      ledger_(std::move(ledger)),
      landing_(std::move(landing)),
      progression_(std::move(progression)),
      thrift_(std::move(thrift)),
      commits_(std::move(commits)) {
    // The commit service is left out of this check because it is optional: without it the same
    // steps run with no scope around them.
    if (!signals_ || !wallet_ || !ledger_ || !landing_ || !progression_ || !thrift_)
        throw std::invalid_argument("The cosmetic events' rewards are missing a service");
}

// Cuts the id at its first double underscore: "shop__12" gives "shop", and an id without one comes
// back whole.
std::string CosmeticEventRewards::Prefix(const std::string& instanceId) {
    const auto at = instanceId.find("__");
    return at == std::string::npos ? instanceId : instanceId.substr(0, at);
}

// The caller must hold the result in a local until its last write, because the scope's lifetime
// marks what belongs to the commit. It is empty when there is no commit service.
std::optional<Framework::Data::ISaveCommits::Scope> CosmeticEventRewards::Commit() {
    std::optional<Framework::Data::ISaveCommits::Scope> scope;
    if (commits_) scope.emplace(commits_->BeginCommit());
    return scope;
}

// Returns true only when this call delivered the rewards. A row still pending from an interrupted
// payment is found by its key and finished; a row that is no longer pending is refused.
bool CosmeticEventRewards::PayRow(const std::vector<Data::RewardData>& rewards, const std::optional<std::string>& key,
                                  const std::string& reason, const std::string& instanceId) {
    if (!key) return false;
    std::optional<std::string> row = ledger_->FindClaimRow(*key);
    if (!row) {
        Rewards::RewardSet set;
        set.Rewards = rewards;
        set.Reason = reason;
        set.EventId = Prefix(instanceId);
        set.EventInstanceId = instanceId;
        row = ledger_->OpenClaim(set, {key});
    }
    if (!row || !ledger_->IsPending(*row)) return false;  // paid before
    // The rewards are read back from the row, not taken from the arguments, so a row found again
    // pays what the ledger holds for it.
    const auto shown = ledger_->RowSet(*row);
    if (!shown) return false;
    const auto order = Rewards::RewardLanding::Order(*shown);
    // The last index is passed so that the whole order lands: three items give 2, an empty order
    // gives -1.
    landing_->LandThrough(
        *row, order, static_cast<int>(order.size()) - 1, [&](const Rewards::RewardLanding::Item& item) {
            signals_->Fire(Rewards::RewardSignalHandler::GrantRewardSignal{
                item.Reward, item.Reason, shown->TransactionId, shown->EventId, shown->EventInstanceId});
        });
    // Marked only after the landing, so a stop before this point leaves the row pending for a
    // later call to find.
    ledger_->MarkDelivered(*row);
    return true;
}

// Returns true only if this call paid the level, which lets a purchase report the completion and
// PayCompletedLevels count it. It opens no commit of its own, since both callers already hold one.
bool CosmeticEventRewards::PayLevelIfComplete(const Data::CosmeticProgressionEventData& data, int level) {
    const auto& state = progression_->Data();
    if (!state.ActiveEventInstance || level < 0 || level >= static_cast<int>(data.Levels.size())) return false;
    if (!state.IsAllBought(level)) return false;
    const auto key = RewardClaimKeys::CosmeticLevel(*state.ActiveEventInstance, level);
    if (ledger_->HasClaim(*key)) return false;
    return PayRow(data.Levels[static_cast<std::size_t>(level)].LevelRewards, key, LevelCompleteReason,
                  *state.ActiveEventInstance);
}

CosmeticEventRewards::Purchase CosmeticEventRewards::BuyProgressionItem(const Data::CosmeticProgressionEventData& data,
                                                                        int level, int index) {
    auto& state = progression_->Data();
    if (!state.ActiveEventInstance) return {Outcome::NoInstance};
    if (level < 0 || level >= static_cast<int>(data.Levels.size())) return {Outcome::NoSuchItem};
    const auto& entry = data.Levels[static_cast<std::size_t>(level)];
    if (index < 0 || index >= static_cast<int>(entry.Items.size())) return {Outcome::NoSuchItem};
    if (state.IsBought(level, index)) return {Outcome::AlreadyBought};
    const auto& item = entry.Items[static_cast<std::size_t>(index)];
    // A balance equal to the cost is enough: 50 points buy an item costing 50, 49 do not.
    if (wallet_->GetBalance(Data::CurrencyType::CosmeticProgressionPoints) < static_cast<float>(item.Cost)) {
        Engine::Log::Error(kShortBalance);
        return {Outcome::InsufficientBalance};
    }
    // A copy, because state is a live reference: the claim key and the reward keep the instance
    // bought in even if a handler of the signals below changes the record.
    const std::string instance = *state.ActiveEventInstance;
    Purchase purchase{Outcome::Bought};
    auto commit = Commit();
    // The flag first, so the spend's signal (which checks the instance's completion) sees it.
    auto& bits = state.BoughtItems[level];
    // Grows the flags to the level's item count and never shrinks them: 2 saved flags and 5 items
    // become 5 flags, the new ones false.
    if (bits.size() < entry.Items.size()) bits.resize(entry.Items.size(), false);
    bits[static_cast<std::size_t>(index)] = true;
    progression_->ForceSave();
    wallet_->ModifyBalance(Data::CurrencyType::CosmeticProgressionPoints, -static_cast<float>(item.Cost), BuyItemReason,
                           "None");
    PayRow({item.Item}, RewardClaimKeys::CosmeticItem(instance, level, index), BuyItemReason, instance);
    // Relies on the flag set above: with it missing, the level's last item would still count as
    // unbought here.
    purchase.LevelCompleted = PayLevelIfComplete(data, level);
    return purchase;
}

int CosmeticEventRewards::PayCompletedLevels(const Data::CosmeticProgressionEventData& data) {
    int paid = 0;
    for (int level = 0; level < static_cast<int>(data.Levels.size()); ++level) {
        // One scope for each pass of the loop, so every level is committed on its own instead of
        // all together at the end.
        auto commit = Commit();
        paid += PayLevelIfComplete(data, level) ? 1 : 0;
    }
    return paid;
}

void CosmeticEventRewards::SettleProgressionEnd(const std::optional<Data::RewardData>& exchange) {
    const auto& state = progression_->Data();
    const std::string instance = state.ActiveEventInstance.value_or(std::string());
    const auto key = RewardClaimKeys::EventEnd(instance, EndReason);
    auto commit = Commit();
    // A restart after the settlement finds the key held: the balance of a new run is not taken.
    if (key && ledger_->HasClaim(*key)) return;
    // The whole balance is taken whether or not there is an exchange: 37 points left become 0, and
    // the exchange, if given, is then granted under the key tested above.
    const float balance = wallet_->GetBalance(Data::CurrencyType::CosmeticProgressionPoints);
    wallet_->ModifyBalance(Data::CurrencyType::CosmeticProgressionPoints, -balance, EndReason, "None");
    if (exchange) PayRow({*exchange}, key, EndReason, instance);
}

// The caller must pass the reward, cost and currency that belong to the slot; here the slot is
// only checked against the saved inventory and its bought flag.
CosmeticEventRewards::Purchase CosmeticEventRewards::BuyThriftItem(int slot, const Data::RewardData& reward, int cost,
                                                                   Data::CurrencyType currency) {
    auto& state = thrift_->Data();
    if (!state.ActiveEventInstance) return {Outcome::NoInstance};
    if (slot < 0 || slot >= static_cast<int>(state.CurrentInventory.size())) return {Outcome::NoSuchItem};
    const auto s = static_cast<std::size_t>(slot);
    // A missing or short flag array means that the slot has not been bought.
    if (state.PurchasedItems && s < state.PurchasedItems->size() && (*state.PurchasedItems)[s])
        return {Outcome::AlreadyBought};
    if (wallet_->GetBalance(currency) < static_cast<float>(cost)) {
        Engine::Log::Error(kShortBalance);
        return {Outcome::InsufficientBalance};
    }
    const std::string instance = *state.ActiveEventInstance;
    const auto slots = state.CurrentInventory.size();
    auto commit = Commit();
    wallet_->ModifyBalance(currency, -static_cast<float>(cost), ThriftBuyReason, "None");
    // Both flag arrays sized to the slots, keeping what they hold.
    if (!state.PurchasedItems) state.PurchasedItems.emplace();
    if (state.PurchasedItems->size() < slots) state.PurchasedItems->resize(slots, false);
    if (!state.SavedItems) state.SavedItems.emplace();
    if (state.SavedItems->size() < slots) state.SavedItems->resize(slots, false);
    (*state.PurchasedItems)[s] = true;
    (*state.SavedItems)[s] = false;  // a bought item is no longer kept
    thrift_->ForceSave();
    // The refresh time is part of the key, so the same slot can be paid again once the stock has
    // been refreshed. It is a raw tick count, so another clock unit would give other keys.
    const long long stamp = state.LastRefreshTime.time_since_epoch().count();
    PayRow({reward}, RewardClaimKeys::ThriftShopItem(instance, stamp, slot), ThriftBuyReason, instance);
    return {Outcome::Bought};
}

}  // namespace Pebblefen::Events
