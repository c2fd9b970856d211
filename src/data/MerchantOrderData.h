#pragma once
// Customer orders and order sets.
#include <optional>
#include <string>
#include <vector>

#include "data/BuildingId.h"
#include "data/DialogCharacter.h"
#include "data/RewardData.h"
#include "data/TaskRequirement.h"
#include "platform/base/Value.h"

namespace Pebblefen::Data {

struct RecipeData;

struct MerchantOrderData {
    // The SocialId of the tutorial's friend order.
    static constexpr const char* TutorialSocialId = "Tutorial";

    std::string AssetName;  // the asset's own name
    std::string UniqueId;   // the order's id; validation fills it with the asset's name when empty
    std::vector<TaskRequirement> RequirementList;
    std::vector<RewardData> OrderRewards;  // carried
    std::string PrerequisiteTaskId;
    std::string PrerequisiteOrderId;
    int GoldReward = 0;
    std::optional<TaskRequirement> Requirement;            // obsolete single requirement
    std::string RecipeName;                                // the recipe id of a crafting building's order
    const RecipeData* Recipe = nullptr;                    // resolved by the loader from RecipeName
    Data::BuildingId BuildingId = Data::BuildingId::None;  // None: no building
    DialogCharacter NpcId = DialogCharacter::None;
    bool IsSocial = false;
    std::string SocialId;
    Engine::Value Avatar;  // the friend's avatar record, read by the avatar views
    std::string SocialName;
    bool IsCosmeticRewardsAvailable = false;
    std::vector<RewardData> CardPackRewards;
    int PassPoints = 0;

    // The editor's validation: an empty UniqueId takes the asset's name.
    void OnValidate();
};

struct MerchantOrderSet {
    std::string AssetName;
    std::vector<RewardData> setReward;  // the first entry is shown as the set's reward
    bool IsDynamic = false;
    std::vector<MerchantOrderData> orders;
    int NumGeneratedOrders = 0;
    int ActiveSetIndex = 0;  // set at run time to the number of order sets completed

    // "{ActiveSetIndex}-{orderIndex}-{order asset name}"; throws std::out_of_range for an index
    // outside the list.
    std::string GetUniqueOrderId(int orderIndex) const;
};

}  // namespace Pebblefen::Data
