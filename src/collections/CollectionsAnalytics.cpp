/*
 * Builds lists of named text values describing the current collection and passes them to an
 * optional analytics command. Each public event method reads the resolver and the saved record
 * afresh, appends the prestige level through AddPrestigeLevel and ends in Send. Nothing is cached,
 * so a caller has to update the record first if an event is to reflect a new shard, claim or
 * prestige level. SetCompleted can go on to report the whole collection as well.
 */
#include "collections/CollectionsAnalytics.h"

#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/CollectionData.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "rewards/ICollectionResolver.h"
#include "rewards/RewardInfo.h"

namespace Pebblefen::Collections {

CollectionsAnalytics::CollectionsAnalytics(std::shared_ptr<Rewards::ICollectionResolver> resolver,
                                           std::shared_ptr<CollectionRecord> record,
                                           Di::Optional<Core::ISendAnalyticsCommand> analytics,
                                           Di::Optional<Rewards::RewardInfo> rewardInfo)
    : resolver_(std::move(resolver)),
      record_(std::move(record)),
      analytics_(std::move(analytics)),
      rewardInfo_(std::move(rewardInfo)) {}

// Without a current collection the id is empty. ShardsEarned sends nothing in that case, while the
// other events still go out with the empty id.
std::string CollectionsAnalytics::CollectionId() const {
    const auto* collection = resolver_->Current();
    return collection ? collection->Name() : std::string();
}

int CollectionsAnalytics::NumberOfShardsCollected() const {
    const auto* collection = resolver_->Current();
    if (!collection) return 0;
    int n = 0;
    // The record can list shards of sets outside the current collection, so each id is checked by
    // its set. Distinct shards are counted, not copies: holding Harbour_1 three times and
    // Harbour_2 zero times adds 1.
    for (const auto& [id, count] : record_->Data().CollectedShards)
        if (count > 0 && collection->SetIds().contains(Data::CollectionState::GetSetId(id))) ++n;
    return n;
}

int CollectionsAnalytics::NumberOfSetsCompleted() const {
    const auto* collection = resolver_->Current();
    // The claims may be unset, which counts as no set completed.
    const auto& claimed = record_->Data().CollectedSetRewards;
    if (!collection || !claimed) return 0;
    int n = 0;
    // Completion goes by claimed rewards, not by shards held: a set with all its shards but its
    // reward unclaimed is not counted.
    for (const auto& set : *claimed)
        if (collection->SetIds().contains(set)) ++n;
    return n;
}

int CollectionsAnalytics::GetSetProgress(const std::string& setId) const {
    // By the shard id's set part: "Sun_1" is not a shard of "Sunrise".
    int n = 0;
    for (const auto& entry : record_->Data().CollectedShards)
        if (Data::CollectionState::GetSetId(entry.first) == setId) ++n;
    return n;
}

void CollectionsAnalytics::AddPrestigeLevel(Parameters& parameters) const {
    const auto& levels = record_->Data().PrestigeLevels;
    // A collection with no recorded level gets no PrestigeLevel parameter at all, rather than a
    // zero.
    if (auto it = levels.find(CollectionId()); it != levels.end())
        parameters.emplace_back("PrestigeLevel", std::to_string(it->second));
}

void CollectionsAnalytics::Send(const char* event, const Parameters& parameters) {
    if (!analytics_) return;
    // Invoke receives a list of its own, so the caller's parameters stay as they were built.
    Framework::Core::EventParameters copy = parameters;
    analytics_->Invoke(event, copy);
}

void CollectionsAnalytics::ShardsEarned(const std::map<std::string, int>& shards, const std::string& transactionId) {
    if (!resolver_->Current()) return;
    const auto& held = record_->Data().CollectedShards;
    for (const auto& [id, amount] : shards) {
        auto it = held.find(id);
        // The grant must already be in the record when this is called. A shard the record does not
        // hold is logged and skipped, and the rest of the batch is still reported.
        if (it == held.end() || it->second <= 0) {
            Engine::Log::Error("Shard " + id + " has not been collected");
            continue;
        }
        const std::string setId = Data::CollectionState::GetSetId(id);
        // Balance is the number held now and Value the amount of this grant: with three held, one
        // of them just earned, they read "3" and "1".
        Parameters p{{"Type", "Shard"},
                     {"Reason", "Earned"},
                     {"Balance", std::to_string(it->second)},
                     {"ShardId", id},
                     {"Value", std::to_string(amount)},
                     {"SetId", setId},
                     {"SetProgress", std::to_string(GetSetProgress(setId))},
                     {"CollectionId", CollectionId()},
                     {"CollectionProgress", std::to_string(NumberOfShardsCollected())},
                     {"CollectionSetProgress", std::to_string(NumberOfSetsCompleted())}};
        AddPrestigeLevel(p);
        // The text "None" is treated like an empty id, and the parameter is left out.
        if (!transactionId.empty() && transactionId != "None") p.emplace_back("TransactionId", transactionId);
        Send(Core::ToString(Core::PebblefenEvents::Collection), p);
    }
}

void CollectionsAnalytics::SetCompleted(const std::string& setId) {
    Parameters p{{"Type", "Set"},
                 {"Reason", "Completed"},
                 {"SetId", setId},
                 {"CollectionId", CollectionId()},
                 {"CollectionProgress", std::to_string(NumberOfShardsCollected())},
                 {"CollectionSetProgress", std::to_string(NumberOfSetsCompleted())}};
    AddPrestigeLevel(p);
    Send(Core::ToString(Core::PebblefenEvents::Collection), p);
    const auto* collection = resolver_->Current();
    // The set's claim has to be recorded before this call. With nine sets and the ninth claim
    // saved, 9 >= 9 reports the collection too; with the claim still unsaved, 8 >= 9 does not.
    if (collection && NumberOfSetsCompleted() >= static_cast<int>(collection->CollectionSets.size()))
        CollectionCompleted();
}

void CollectionsAnalytics::CollectionCompleted() {
    Parameters p{{"Type", "Collection"}, {"Reason", "Completed"}, {"CollectionId", CollectionId()}};
    AddPrestigeLevel(p);
    Send(Core::ToString(Core::PebblefenEvents::Collection), p);
}

void CollectionsAnalytics::BuyFortuneShopItem(const Data::RewardData& reward) {
    // Reason carries the reward's name here, or stays empty when no reward info was supplied.
    Parameters p{{"Type", "Shop"},
                 {"Reason", rewardInfo_ ? rewardInfo_->GetRewardName(reward) : std::string()},
                 {"CollectionId", CollectionId()},
                 {"CollectionProgress", std::to_string(NumberOfShardsCollected())},
                 {"CollectionSetProgress", std::to_string(NumberOfSetsCompleted())}};
    AddPrestigeLevel(p);
    Send(Core::ToString(Core::PebblefenEvents::Collection), p);
}

void CollectionsAnalytics::PrestigeStarted() {
    Parameters p{{"Type", "Prestige"}, {"Reason", "Started"}, {"CollectionId", CollectionId()}};
    AddPrestigeLevel(p);
    Send(Core::ToString(Core::PebblefenEvents::Collection), p);
}

void CollectionsAnalytics::ScreenViewCollections() {
    // Screen views use the keys differently from the collection events: Reason names the screen
    // and Type holds the collection id.
    Parameters p{{"Reason", "Collections"}, {"Type", CollectionId()}};
    AddPrestigeLevel(p);
    Send(Core::ToString(Core::PebblefenEvents::ScreenView), p);
}

void CollectionsAnalytics::ScreenViewCollectionsSet(const std::string& setId) {
    Parameters p{{"Reason", "CollectionsSet"}, {"Type", CollectionId()}, {"SetId", setId}};
    AddPrestigeLevel(p);
    Send(Core::ToString(Core::PebblefenEvents::ScreenView), p);
}

void CollectionsAnalytics::ScreenViewCollectionsFortuneShop() {
    Parameters p{{"Reason", "CollectionsFortuneShop"}, {"Type", CollectionId()}};
    AddPrestigeLevel(p);
    Send(Core::ToString(Core::PebblefenEvents::ScreenView), p);
}

}  // namespace Pebblefen::Collections
