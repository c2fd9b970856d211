#pragma once
// Adventures: sequences of steps that lead the player from island to island, and the islands
// each content variant offers for travel. Preloaded as the data asset "ChapterConfig" and shared
// by the adventure tracker, island travel, the world loader, the bottom bar and the tutorial.
//
//   CurrentVariant: Cafe
//   Variants:
//     Cafe:
//       AvailableLocations: [{AssetName: PlayerHome, IslandName: PlayerHome, IslandScene: Scenes/GameHub}, ...]
//       Adventures:
//         - AssetName: ReachIsland01
//           Steps:
//             - {Kind: AdventureStepTask, Task: Cafe-Zone01-01Cafe-016PlacePlants}
//             - {Kind: AdventureStepIsland, Island: Island01, GroupName: Travel}
//
// A step's Kind is its class name. Steps refer to tasks and order sets by asset name (or
// describe them inline as a mapping) and to islands by the asset name of one of their
// variant's locations.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/CraftBuildingData.h"
#include "data/DataTypes.h"
#include "data/MerchantOrderData.h"
#include "data/NpcData.h"
#include "data/OrderedMap.h"
#include "data/RewardData.h"
#include "data/StoryDataAsset.h"
#include "data/TaskRequirement.h"
#include "platform/base/Value.h"

namespace Pebblefen::Data {

// One step of an adventure. The tracker walks the steps of each group in order and keeps the
// first unfinished step of every group active, so groups advance side by side.
class AdventureStep {
public:
    virtual ~AdventureStep() = default;

    std::string GroupName = "Default";
    std::string StepText;  // carried
    std::string StepIcon;  // carried

    // A stable identifier, derived from what the step refers to.
    virtual std::string Id() const = 0;
    // The kind's fixed label; the tracker logs "Adventure Step {name}:{label}:{id} was completed".
    virtual std::string Label() const = 0;
    // The colour the editor draws the step in; none for kinds without one.
    virtual std::optional<RgbaColor> EditorColor() const { return std::nullopt; }
};

// Completing a task. `Task` is the task's definition (its id is CachedName).
class AdventureStepTask final : public AdventureStep {
public:
    static constexpr RgbaColor teal{0.0882f, 0.935f, 0.98f, 1.0f};
    static constexpr RgbaColor purple{1.0f, 0.0f, 1.0f, 1.0f};

    explicit AdventureStepTask(StoryTaskDefinition task) : Task(std::move(task)) {}

    StoryTaskDefinition Task;

    std::string Id() const override { return Task.CachedName; }
    std::string Label() const override { return "Task"; }
    // Purple for grid tasks, tasks that complete the island and tasks that cost magic.
    std::optional<RgbaColor> EditorColor() const override;
};

// The task with ActivationId having been activated.
class AdventureStepAwaitActivation final : public AdventureStep {
public:
    std::string ActivationId;

    std::string Id() const override { return ActivationId; }
    std::string Label() const override { return "AwaitActivation"; }
};

// Every earlier step of the adventure being complete.
class AdventureStepWaitForPrevious final : public AdventureStep {
public:
    std::string Id() const override { return {}; }
    std::string Label() const override { return "WaitForPrevious"; }
};

// Having explored or reached an island.
class AdventureStepIsland final : public AdventureStep {
public:
    IslandData Island;

    std::string Id() const override { return Island.AssetName; }
    std::string Label() const override { return "IslandTravel"; }
};

// Having completed the order set of that id.
class AdventureStepOrderSet final : public AdventureStep {
public:
    MerchantOrderSet OrderSet;
    std::string OrderId;

    std::string Id() const override { return OrderId.empty() ? OrderSet.AssetName : OrderId; }
    std::string Label() const override { return "OrderSet"; }
    std::optional<RgbaColor> EditorColor() const override { return RgbaColor{0.999f, 0.872f, 0.347f, 1.0f}; }
};

// The dialog story's path DialogId having been visited at least once.
class AdventureStepDialog final : public AdventureStep {
public:
    NpcData Npc;
    std::string TutorialTag;
    std::string DialogId;

    std::string Id() const override { return Npc.Name + "-" + DialogId; }
    std::string Label() const override { return "Dialog"; }
    std::optional<RgbaColor> EditorColor() const override { return RgbaColor{1.0f, 0.5f, 0.5f, 1.0f}; }
};

// A requirement being met at the moment.
class AdventureStepItem final : public AdventureStep {
public:
    TaskRequirement Requirement;

    // "{kind}-{level}" for an item, "{currency}-{quantity}" for a currency: "Coffee-2", "Gems-3".
    std::string Id() const override;
    std::string Label() const override { return "Item"; }
    std::optional<RgbaColor> EditorColor() const override { return RgbaColor{0.9f, 0.2f, 0.6f, 1.0f}; }
};

struct AdventureData {
    std::string AssetName;                     // the adventure's id (AdventureState.ActiveAdventureId)
    std::string Name;                          // for log lines
    std::string Icon;                          // shown on the adventure's tile in the task list
    std::string PrerequisiteTaskId = "None";   // carried
    std::string PrerequisiteTaskId2 = "None";  // carried
    std::vector<std::shared_ptr<const AdventureStep>> Steps;
    std::vector<RewardData> Rewards;  // carried

    // The first island step that leads to the island of that asset name, or null.
    const AdventureStepIsland* FindIslandStep(const std::string& islandAssetName) const;
};

struct AdventureVariant {
    // The islands offered for travel; an island's position here is its land index
    // (PlayerState.CurrentLand).
    std::vector<IslandData> AvailableLocations;
    std::vector<AdventureData> Adventures;
};

struct AdventureConfig {
    std::string CurrentVariant;
    // When false the adventure tracker replaces CurrentVariant with the remote adventures
    // variant as it starts; when true the asset's own value stays.
    bool ForceVariant = false;
    OrderedMap<std::string, AdventureVariant> Variants;

    // The variant in force. Throws std::out_of_range naming CurrentVariant when it is no key of
    // Variants.
    const AdventureVariant& Current() const;
    // The islands offered for travel: Current().AvailableLocations.
    const std::vector<IslandData>& Islands() const;

    // Takes the remote adventures variant unless ForceVariant is set. A name that is no key of
    // Variants is refused with a warning and the variant in force stays, so a bad remote value
    // can't leave the game without islands. True when CurrentVariant changed.
    bool ApplyRemoteVariant(const std::string& variant);
};

// Reads "ChapterConfig". Throws Engine::DataError naming file, line and field for content that
// does not fit (a CurrentVariant that is not one of Variants, an unknown step kind, an island
// step naming no island of its variant); keys that name no member are logged as warnings.
std::shared_ptr<AdventureConfig> ReadAdventureConfig(const Engine::Value& doc);

}  // namespace Pebblefen::Data
