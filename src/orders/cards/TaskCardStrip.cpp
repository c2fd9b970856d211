/*
 * Holds the state behind the card strip: the filtered card sets, the index of the current one and
 * a fixed number of slots with their serve flags. MarkDirty requests a refresh, TakeRefresh
 * decides when it is due, and Refresh rebuilds the sets, from which Shown returns the current one
 * sorted. Once Place has put a card into a slot, Requirements and UpdateDeliverable work out the
 * flags that IsGoShown and SetServeAvailable read. BeginServe marks a slot as busy until
 * SetServeAvailable(true) or a different card releases it.
 */
#include "orders/cards/TaskCardStrip.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "board/MergeGridCountCache.h"
#include "data/MerchantOrderData.h"
#include "orders/CompleteOrderRequirementCommand.h"
#include "orders/IRequirementsChecker.h"
#include "orders/OrderRequirementCompletionTracker.h"
#include "orders/OrderRewards.h"
#include "orders/cards/IShownTaskCards.h"
#include "orders/cards/TaskCardInfo.h"
#include "platform/base/Log.h"

namespace Pebblefen::Orders {

namespace {

// Entries missing from the list count as 0, so cards that give no hand-in list need no special
// case.
int At(const std::vector<int>& list, std::size_t i) { return i < list.size() ? list[i] : 0; }

}  // namespace

TaskCardStrip::TaskCardStrip(Services services) : s_(std::move(services)), slots_(SlotCount) {}

// Rewards and Burst both use this test to keep packs out of the ordinary reward slots and flights.
bool TaskCardStrip::IsPack(const Data::RewardData& reward) {
    return reward.Type == Data::RewardType::CardPack ||
           (reward.Type == Data::RewardType::Tile && reward.Value == "SocialGift");
}

// ---- Refresh ---------------------------------------------------------------------------------

void TaskCardStrip::MarkDirty(float timeoutSecs) {
    // A new call replaces the pending wait, even a longer one; the times are not added up.
    dirtyTimeoutSecs_ = timeoutSecs;
    isDirty_ = true;
}

bool TaskCardStrip::TakeRefresh(float deltaTime) {
    // While rewards are in progress the request stays pending and its wait does not count down, so
    // the refresh is delayed rather than lost.
    if (!isDirty_ || areRewardsInProgress_) return false;
    if (dirtyTimeoutSecs_ > 0) {
        // With a wait of 0.5 s and steps of 0.2 s, the first two calls leave 0.3 and 0.1 and
        // return false; the third drops below zero and lets the refresh through.
        dirtyTimeoutSecs_ -= deltaTime;
        if (dirtyTimeoutSecs_ > 0) return false;
    }
    isDirty_ = false;
    return true;
}

void TaskCardStrip::Refresh() {
    ITaskCards::CardList all = s_.cards ? s_.cards->AvailableTaskList() : ITaskCards::CardList{};
    Board::MergeGridCountCache* counts = s_.counts.get();
    const IShownTaskCards* shown = s_.shownTasks.get();
    // Without a count cache each item counts as 0.
    sets_ = DisplayedTaskListFilter::Filter(
        all, [counts](Data::TileType type, int level) { return counts ? counts->GetAvailableCount(type, level) : 0; },
        [shown](const TaskCardInfo& card) { return shown && shown->IsShownTask(card); });
    const int sets = static_cast<int>(sets_.size());
    // The index is kept by position, not by set name: index 4 becomes 2 when three sets remain.
    // The upper bound is held at 0 because clamp needs a range that is not reversed; with no sets
    // the index then becomes -1, and the next refresh that finds sets lifts it back to 0.
    currentIndex_ = std::clamp(currentIndex_, 0, std::max(0, sets - 1));
    if (sets == 0) currentIndex_ = -1;
}

void TaskCardStrip::Cycle() {
    const int sets = static_cast<int>(sets_.size());
    // With three sets, index 2 wraps to 0. With none, the modulo would divide by zero, so the
    // index just counts on and HasCurrent() stays false until a refresh puts it in range.
    currentIndex_ = sets > 0 ? (currentIndex_ + 1) % sets : currentIndex_ + 1;
}

// The search does not stop at the first hit, so if several sets hold the task the last of them
// becomes current. When nothing matches, the index stays as it was.
bool TaskCardStrip::SetActiveTask(const std::string& taskId) {
    bool found = false;
    for (std::size_t i = 0; i < sets_.size(); ++i)
        for (const auto& card : sets_[i].second)
            if (card && card->Type == TaskCardInfo::TaskType::Task && card->TaskId == taskId) {
                currentIndex_ = static_cast<int>(i);
                found = true;
            }
    return found;
}

bool TaskCardStrip::OtherSetHasDeliverable() const {
    for (std::size_t i = 0; i < sets_.size(); ++i) {
        if (static_cast<int>(i) == currentIndex_) continue;
        for (const auto& card : sets_[i].second)
            if (card && card->IsRequirementMet && card->IsRequirementMet()) return true;
    }
    return false;
}

std::shared_ptr<TaskCardInfo> TaskCardStrip::MatchesRequirement(Data::TileType type, int level) const {
    if (!HasCurrent()) return nullptr;
    // Goes through the set in its stored order, not the sorted order of Shown(), so with several
    // matches the returned card need not be the leftmost one.
    for (const auto& card : sets_[static_cast<std::size_t>(currentIndex_)].second) {
        if (!card) continue;
        for (const auto& r : card->RequirementList())
            if (r.IsTile() && r.type == type && r.level == level) return card;
    }
    return nullptr;
}

bool TaskCardStrip::HasCurrent() const { return currentIndex_ >= 0 && currentIndex_ < static_cast<int>(sets_.size()); }

const std::string& TaskCardStrip::CurrentName() const {
    // Static, because the function returns a reference that has to outlive the call.
    static const std::string none;
    return HasCurrent() ? sets_[static_cast<std::size_t>(currentIndex_)].first : none;
}

ITaskCards::CardList TaskCardStrip::Shown() const {
    if (!HasCurrent()) return {};
    return Sorted(sets_[static_cast<std::size_t>(currentIndex_)].second);
}

ITaskCards::CardList TaskCardStrip::Sorted(ITaskCards::CardList cards) {
    struct Key {
        bool met;
        std::size_t countMet;
        int handedIn;
        bool social;
    };
    // The keys are read once per card before sorting. Asking the live callbacks inside the
    // comparison could give changing answers, which breaks the consistent ordering the sort
    // requires.
    std::vector<std::pair<Key, std::shared_ptr<TaskCardInfo>>> keyed;
    for (auto& card : cards) {
        // countMet is the number of entries in the list, not their sum, whereas handedIn below
        // adds up the quantities.
        Key key{card->IsRequirementMet && card->IsRequirementMet(), card->CountMet().size(), 0, false};
        if (card->Type == TaskCardInfo::TaskType::Order) {
            for (int n : card->Completed()) key.handedIn += n;
            key.social = card->Order() && card->Order()->Order.IsSocial;
        }
        keyed.emplace_back(key, std::move(card));
    }
    // Met cards lead, then more met entries, then more items handed in, then social orders. An
    // unmet order with 2 met entries goes before one with 1, even if the latter has 5 items handed
    // in. Full ties keep the order they came in.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first.met != b.first.met) return a.first.met;
        if (a.first.countMet != b.first.countMet) return a.first.countMet > b.first.countMet;
        if (a.first.handedIn != b.first.handedIn) return a.first.handedIn > b.first.handedIn;
        return a.first.social && !b.first.social;
    });
    ITaskCards::CardList sorted;
    for (auto& [key, card] : keyed) sorted.push_back(std::move(card));
    return sorted;
}

// ---- The slots -------------------------------------------------------------------------------

void TaskCardStrip::Place(std::size_t slot, std::shared_ptr<TaskCardInfo> card) {
    Slot& s = slots_.at(slot);
    // A different card in the slot (or none): its serve is not this one's.
    if (!card || s.Card != card) s.IsCompleteInProgress = false;
    // Deliverable and RequirementsMet still describe the previous card at this point; Requirements
    // and UpdateDeliverable have to run again for the new one.
    s.Card = std::move(card);
}

void TaskCardStrip::ClearCards() {
    // Leaves the serve flag alone; the next Place resets it, because an empty slot differs from
    // whatever card comes in.
    for (auto& slot : slots_) slot.Card.reset();
}

// Needs a card in the slot. It also stores RequirementsMet, which covers just the first
// RequirementSlots requirements, so it has to run before SetServeAvailable relies on that flag.
std::vector<TaskCardStrip::RequirementRow> TaskCardStrip::Requirements(std::size_t slot) {
    Slot& s = slots_.at(slot);
    const auto& requirements = s.Card->RequirementList();
    const std::vector<int> handedIn = s.Card->Completed();
    std::vector<RequirementRow> rows;
    bool met = true;
    for (int i = 0; i < RequirementSlots; ++i) {
        const auto index = static_cast<std::size_t>(i);
        if (index >= requirements.size()) break;
        const int h = At(handedIn, index);
        const int n = requirements[index].QtyNeeded();
        const int a = s_.checker ? s_.checker->GetCurrentCount(requirements, i, &handedIn) : 0;
        // The board has to cover what is still missing. For 5 needed and 2 handed in, 2 on the
        // board is short (2 < 3) and 3 is enough; a fully handed-in requirement passes with 0 on
        // the board.
        const bool isShort = a < n - h;
        if (isShort) met = false;
        // The text caps the handed-in count, so 7 of 5 reads "5/5". The first flag is off while a
        // serve runs; the second marks a row that is completely handed in.
        rows.push_back(
            {std::to_string(std::min(h, n)) + "/" + std::to_string(n), !isShort && !s.IsCompleteInProgress, h >= n});
    }
    s.RequirementsMet = met;
    return rows;
}

TaskCardStrip::RewardsShown TaskCardStrip::Rewards(std::size_t slot) const {
    const Slot& s = slots_.at(slot);
    RewardsShown shown;
    if (!s.Card->Rewards) return shown;
    const std::vector<Data::RewardData> rewards = s.Card->Rewards();
    // Set from the unfiltered list, so the section also shows when a pack is the sole reward.
    shown.Section = !rewards.empty();
    for (const Data::RewardData& reward : rewards) {
        if (IsPack(reward)) {
            shown.Pack = true;
            continue;
        }
        // Rewards beyond the slots are dropped, but the loop goes on so that a pack further down
        // the list is still found.
        if (static_cast<int>(shown.Slots.size()) < RewardSlots) shown.Slots.push_back(reward);
    }
    return shown;
}

bool TaskCardStrip::UpdateDeliverable(std::size_t slot) {
    Slot& s = slots_.at(slot);
    const TaskCardInfo& card = *s.Card;
    bool deliverable = false;
    if (card.Type == TaskCardInfo::TaskType::Order && s_.tracker) {
        const std::string id = card.UniqueId();
        // An order is deliverable when everything is already handed in, or when the checker
        // confirms that the rest can be completed. The first test needs no checker.
        deliverable = s_.tracker->AreAllRequirementsCompleted(id, card.RequirementList()) ||
                      (s_.checker && s_.tracker->CanOrderBeCompleted(id, card.RequirementList(), *s_.checker));
    } else if (card.IsRequirementMet) {
        deliverable = card.IsRequirementMet();
    }
    // Stored because IsGoShown and SetServeAvailable read this result rather than asking again.
    s.Deliverable = deliverable;
    return deliverable;
}

bool TaskCardStrip::IsGoShown(std::size_t slot) const {
    const Slot& s = slots_.at(slot);
    return s.Deliverable && isServeAvailable_ && !s.IsCompleteInProgress;
}

std::shared_ptr<TaskCardInfo> TaskCardStrip::BeginServe(std::size_t slot) {
    if (slot >= slots_.size()) return nullptr;
    Slot& s = slots_[slot];
    if (!s.Card || s.IsCompleteInProgress) return nullptr;
    // Set before the card is handed out, so a second attempt on the same slot gets null. The
    // returned pointer keeps the card alive even if the slot is refilled meanwhile.
    s.IsCompleteInProgress = true;
    return s.Card;
}

void TaskCardStrip::Serve(const TaskCardInfo& card) {
    if (!card.GoAction) {
        Engine::Log::Error("No GO action set");
        return;
    }
    card.GoAction();
}

// Returns the slots whose Go button has to change at once, each with its new visibility. The list
// is empty when the value does not change or rewards are in progress.
std::vector<std::pair<std::size_t, bool>> TaskCardStrip::SetServeAvailable(bool available) {
    std::vector<std::pair<std::size_t, bool>> changed;
    if (available != isServeAvailable_ && !areRewardsInProgress_)
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            const Slot& s = slots_[i];
            // Worked out before the serve flags are cleared below, so a slot still being served is
            // reported as hidden; its button can return with the refresh requested at the end.
            if (s.Card && s.Deliverable && s.RequirementsMet)
                changed.emplace_back(i, available && !s.IsCompleteInProgress);
        }
    isServeAvailable_ = available;
    // A serve has ended, paid or not: a card whose serve did not go through (its items went
    // while they flew) offers its Go button again.
    if (available)
        for (auto& slot : slots_) slot.IsCompleteInProgress = false;
    MarkDirty();
    return changed;
}

std::optional<std::size_t> TaskCardStrip::SlotOf(const std::string& uniqueId, const std::vector<bool>& shown) const {
    // Stops at the shorter of the two lists. An order's card and its recipe's card carry the same
    // id, so the lowest shown slot wins.
    for (std::size_t i = 0; i < slots_.size() && i < shown.size(); ++i)
        if (slots_[i].Card && shown[i] && slots_[i].Card->UniqueId() == uniqueId) return i;
    return std::nullopt;
}

// ---- Hand-ins --------------------------------------------------------------------------------

bool TaskCardStrip::HandIn(std::size_t slot, Data::TileType type, int level, const std::vector<bool>& rowShown) {
    const Slot& s = slots_.at(slot);
    if (!s_.handIn || s.IsCompleteInProgress || !s.Card || s.Card->Type != TaskCardInfo::TaskType::Order) return false;
    // A copy of the pointer keeps the card and its requirement list alive while the hand-in runs,
    // even if the slot gets another card.
    const std::shared_ptr<TaskCardInfo> card = s.Card;
    const auto& requirements = card->RequirementList();
    // The shown requirement rows in order, counting only those shown.
    int index = 0;
    for (int i = 0; i < RequirementSlots && static_cast<std::size_t>(i) < requirements.size(); ++i) {
        // Hidden rows do not advance the index. With rows shown as true, false, true, the third
        // requirement is checked with index 1.
        if (static_cast<std::size_t>(i) >= rowShown.size() || !rowShown[static_cast<std::size_t>(i)]) continue;
        const Data::TaskRequirement& requirement = requirements[static_cast<std::size_t>(i)];
        if (requirement.IsTile() && requirement.Type() == type && requirement.Level() == level &&
            s_.handIn->CanComplete(*card, requirement, index)) {
            s_.handIn->CompleteRequirement(*card, type, level);
            MarkDirty();
            return true;
        }
        // Also reached when the item matches but cannot be completed, so a later row asking for
        // the same item still gets its turn.
        ++index;
    }
    return false;
}

// ---- The reward burst ------------------------------------------------------------------------

std::vector<TaskCardStrip::Flight> TaskCardStrip::Burst(const Data::MerchantOrderData& order) const {
    std::vector<Data::RewardData> flying;
    // Coins come from the order's own gold amount, which is why coin entries in the reward list
    // are skipped below; otherwise they would fly twice.
    if (order.GoldReward > 0) {
        Data::RewardData coins;
        coins.Type = Data::RewardType::Currency;
        coins.Currency = Data::CurrencyType::Coins;
        coins.Value = std::to_string(order.GoldReward);
        flying.push_back(coins);
    }
    // Loops over its own copy of the list, which lives until the loop ends.
    if (s_.orderRewards)
        for (const Data::RewardData& reward : std::vector<Data::RewardData>(s_.orderRewards->GetRewards(order))) {
            if (IsPack(reward)) continue;
            if (reward.IsCurrency() && reward.Currency == Data::CurrencyType::Coins) continue;
            flying.push_back(reward);
        }
    std::vector<Flight> flights;
    for (const Data::RewardData& reward : flying) {
        // Tiles fly by quantity, other rewards by the number in their Value text. Text that does
        // not start with a number, or one too large for an int, throws in stoi and counts as 1.
        int amount = reward.IsTile() ? reward.Quantity : 1;
        if (!reward.IsTile()) {
            try {
                amount = std::stoi(reward.Value);
            } catch (const std::exception&) {
                amount = 1;
            }
        }
        // At least one particle flies even for an amount of 0, and large amounts are cut to
        // MaxParticles. The reward itself is passed on with its full value.
        flights.push_back({reward, std::clamp(amount, 1, MaxParticles)});
    }
    return flights;
}

}  // namespace Pebblefen::Orders
