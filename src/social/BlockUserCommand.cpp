/*
 * Blocks a user on InvokeSignal and frees the active social orders that carry that user's name.
 * Invoke first updates the player's friend records, then gathers the affected orders and the
 * friends who could take them over. Each affected order goes to a randomly drawn friend through
 * ReassignOrder, or is deleted once the candidates run out. Both records are changed in memory
 * first and saved at the end, before the friends signal fires.
 */
#include "social/BlockUserCommand.h"

#include <algorithm>

#include "data/records/RecordJson.h"
#include "framework/core/ITimeProvider.h"
#include "orders/OrderSignals.h"
#include "orders/OrderWrapper.h"
#include "platform/base/Log.h"
#include "platform/base/RandomSource.h"
#include "platform/base/Value.h"
#include "platform/di/SignalBus.h"
#include "social/SocialFeed.h"

namespace Pebblefen::Social {

BlockUserCommand::BlockUserCommand(std::shared_ptr<Di::SignalBus> signals,
                                   std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player,
                                   std::shared_ptr<Framework::Data::ISaveManager<Data::OrderState>> orders,
                                   std::shared_ptr<Engine::IRandomSource> random,
                                   std::shared_ptr<Framework::Core::ITimeProvider> time)
    : signals_(std::move(signals)),
      player_(std::move(player)),
      orders_(std::move(orders)),
      random_(std::move(random)),
      time_(std::move(time)) {}

void BlockUserCommand::Initialize() {
    // The handler holds a bare pointer to this command, so the subscription must not outlive it.
    // Nothing is blocked by signal before this call.
    subscription_ = signals_->Subscribe<InvokeSignal>([this](const InvokeSignal& s) { Invoke(s); });
}

bool BlockUserCommand::IsEligibleReplacement(const std::string& id, const std::string& blockedFriendId) const {
    const auto& state = player_->Data();
    // The own-id test applies only when SelfId is set; an empty id is turned down in any case.
    if (id.empty() || id == blockedFriendId || (state.SelfId && id == *state.SelfId) || state.BlockedUsers.count(id))
        return false;
    const auto& active = orders_->Data().ActiveOrders;
    // A friend who already has an active social order is passed over, so a reassignment never
    // gives them a second one.
    return std::none_of(active.begin(), active.end(),
                        [&](const auto& entry) { return entry.second.IsSocial && entry.second.SocialId == id; });
}

std::vector<BlockUserCommand::Candidate> BlockUserCommand::GetReplacementCandidates(
    const std::string& blockedFriendId) const {
    std::vector<Candidate> out;
    const auto& state = player_->Data();
    for (const auto* source : {&state.FriendPool, &state.SavedFriends})
        for (const auto& entry : *source) {
            const std::string& id = entry.first;
            // Someone in both lists is taken once, with the user data from FriendPool, because
            // that list is read first.
            if (IsEligibleReplacement(id, blockedFriendId) &&
                std::none_of(out.begin(), out.end(), [&](const Candidate& c) { return c.first == id; }))
                out.emplace_back(id, entry.second);
        }
    return out;
}

// Changes only who the order comes from and when that friend last had one; the caller must save
// the order record afterwards.
void BlockUserCommand::ReassignOrder(Data::OrderState::ActiveOrderEntry& order, const std::string& id,
                                     const Data::SocialUser& user) {
    order.SocialId = id;
    // A friend without a username gives an empty name, and one without an avatar gives an empty
    // value, so nothing of the blocked user stays behind.
    order.SocialName = user.Username.value_or("");
    // The order keeps the avatar in the form the order definitions carry it.
    order.Avatar = user.Avatar ? Engine::ParseJson(Data::RecordJson::ToRecordJson(*user.Avatar).dump(), "avatar")
                               : Engine::Value();
    auto& record = orders_->Data();
    if (!record.LastFriendOrder) record.LastFriendOrder.emplace();
    (*record.LastFriendOrder)[id] = std::chrono::time_point_cast<std::chrono::milliseconds>(time_->Now());
}

void BlockUserCommand::Invoke(const InvokeSignal& signal) {
    auto& state = player_->Data();
    // Checked before any change, so a refused block leaves both records untouched and saves
    // nothing.
    if (state.SelfId && signal.FriendId == *state.SelfId) {
        Engine::Log::Warning("Cannot block yourself");
        return;
    }
    state.BlockedUsers.insert(signal.FriendId);
    state.FriendPool.erase(signal.FriendId);
    state.RequestedFriendship.erase(signal.FriendId);
    state.SavedFriends.erase(signal.FriendId);

    auto& active = orders_->Data().ActiveOrders;
    // Ids are copied out first because entries are erased from the map further down, which must
    // not happen while looping over it.
    std::vector<std::string> affected;
    for (const auto& [id, entry] : active)
        if (entry.IsSocial && entry.SocialId == signal.FriendId) affected.push_back(id);
    // Runs after the erasures above and before any order changes hands, so friends on other active
    // orders are ruled out by the state as it stands now.
    auto candidates = GetReplacementCandidates(signal.FriendId);

    const auto wrappers = [&](const std::vector<std::string>& ids) {
        Orders::OrderList list;
        for (const auto& id : ids) list.emplace_back(id, active.at(id).GetMerchantOrderData());
        return list;
    };
    // Must come before the reassignment: the list is built from the entries while they still name
    // the blocked user.
    if (!affected.empty()) signals_->Fire(Orders::RemoveOrdersSignal{wrappers(affected)});
    std::vector<std::string> unassigned;
    for (const auto& id : affected) {
        if (candidates.empty()) {
            unassigned.push_back(id);
            continue;
        }
        const int pick = random_->Range(0, static_cast<int>(candidates.size()));
        const Candidate chosen = candidates[static_cast<std::size_t>(pick)];
        // Drawing without putting back gives each friend at most one of these orders. With three
        // affected orders and two candidates, two are reassigned and the third lands in
        // unassigned. The candidate is copied out first, since erasing would invalidate a
        // reference to it.
        candidates.erase(candidates.begin() + pick);
        ReassignOrder(active.at(id), chosen.first, chosen.second);
    }
    if (!unassigned.empty()) {
        // The wrappers read the entries with at, which throws for a missing id, so the signal has
        // to precede the erase.
        signals_->Fire(Orders::RemoveOrdersSignal{wrappers(unassigned)});
        for (const auto& id : unassigned) active.erase(id);
    }
    player_->ForceSave();
    // The player record changes with every accepted block, the order record only when an order was
    // affected.
    if (!affected.empty()) orders_->ForceSave();
    signals_->Fire(SocialFeed::FriendsAvailableSignal{});
}

}  // namespace Pebblefen::Social
