#pragma once
// The customer orders on offer and everything the order road keeps about them (slot 0): the
// active orders, the story order queue, the items handed in to each order one by one, the last
// order served, when each friend last got an order, and the flags that open dynamic orders,
// friends' orders and the social feed.
//
// The order service owns the record: it creates and removes the active entries, fills and takes
// from the queue (ids are appended at the end and taken from the end) and force-saves after each
// rebuild and queue change; the hand-in tracking keeps CompletedOrderRequirements and force-saves
// after each item.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/BuildingId.h"
#include "data/DialogCharacter.h"
#include "data/MerchantOrderData.h"
#include "data/RewardData.h"
#include "data/TaskRequirement.h"
#include "data/TileType.h"
#include "framework/data/SaveData.h"
#include "platform/base/Value.h"

namespace Pebblefen::Data {

class OrderState final : public Framework::Data::SaveData {
public:
    using SaveTime = Framework::Data::SaveTime;

    // One order on offer: a copy of a catalog order (story orders) or a generated one (dynamic
    // and friends' orders).
    class ActiveOrderEntry {
    public:
        // The catalog id of a story order; a new 36-character GUID for generated orders. Always
        // the entry's key in ActiveOrders.
        std::string UniqueId;
        bool IsDynamic = false;  // made for a non-social dynamic slot
        std::vector<TaskRequirement> RequirementList;
        int GoldReward = 0;  // the order's value, the base of every reward amount
        Data::BuildingId BuildingId = Data::BuildingId::None;
        DialogCharacter NpcId = DialogCharacter::None;  // None: no character chosen yet
        bool IsSocial = false;
        std::string SocialId;  // the friend's id ("Tutorial" for the tutorial's order)
        std::string SocialName;
        // The friend's avatar record as the avatar views read it (the form the order definitions
        // carry it in); null for an order without a friend.
        Engine::Value Avatar;
        int SocialSlot = 0;       // carried
        std::string DynamicSlot;  // the slot that made the order; empty for story orders
        bool IsCosmeticRewardsAvailable = false;
        std::vector<RewardData> CardPackRewards;
        int PassPoints = 0;

        ActiveOrderEntry() = default;
        // A copy of the definition's order fields; DynamicSlot and SocialSlot stay empty.
        ActiveOrderEntry(const MerchantOrderData& definition, bool isDynamic);

        // A new, unsaved definition of the order: its copied fields, no rewards list of its
        // own, no prerequisites, recipe or single requirement.
        MerchantOrderData GetMerchantOrderData() const;
        // A story order: neither dynamic nor a friend's.
        bool IsStory() const { return !IsDynamic && !IsSocial; }
    };

    // One item handed in to an order.
    struct CompletedOrderRequirementsEntry {
        TileType Type = static_cast<TileType>(0);
        int Level = 0;
        bool operator==(const CompletedOrderRequirementsEntry&) const = default;
    };

    // The characters a new record starts with (carried: the order road picks from the areas).
    static std::vector<DialogCharacter> DefaultAvailableNpcs();

    bool IsInitialized = false;  // the story queue was seeded from the catalog
    std::map<std::string, ActiveOrderEntry> ActiveOrders;
    std::optional<ActiveOrderEntry> LastOrderServed;
    std::vector<std::string> OrderQueue;
    bool IsDynamicOrdersAvailable = false;
    bool IsSocialOrdersAvailable = false;
    bool IsSocialFeedAvailable = false;
    std::map<std::string, std::vector<CompletedOrderRequirementsEntry>> CompletedOrderRequirements;
    // Friend id -> when that friend last got an order; absent in older records (no friend ever
    // got one). Writers create it.
    std::optional<std::map<std::string, SaveTime>> LastFriendOrder;
    std::vector<DialogCharacter> AvailableNpcs = DefaultAvailableNpcs();

    // Some active friend's order is that friend's.
    bool HasFriendOrder(const std::string& friendId) const;
    // Every (kind, level) that some active order asks for as an item, once each.
    std::set<std::pair<TileType, int>> GetActiveOrderTiles() const;
    // The friends' last-order times, created when absent.
    std::map<std::string, SaveTime>& FriendOrderTimes();

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
};

}  // namespace Pebblefen::Data
