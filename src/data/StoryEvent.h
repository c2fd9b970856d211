#pragma once
// One step of an island's story: the task it waits for, and where the characters stand and how
// they look while that task is the current step or once it is done.
#include <optional>
#include <string>
#include <vector>

#include "data/DataTypes.h"
#include "data/DialogCharacter.h"
#include "data/RewardData.h"
#include "data/TaskRequirement.h"
#include "platform/base/Value.h"

namespace Pebblefen::Data {

// A story task's definition as the story data holds it; the task rules read the rest of the
// record from Source.
struct StoryTaskDefinition {
    std::string CachedName;  // the task id
    std::string PrerequisiteTaskId = "None";
    std::string PrerequisiteTaskId2 = "None";
    std::string AreaNameId;
    std::vector<TaskRequirement> TaskRequirements;
    std::vector<RewardData> TaskRewards;
    bool IsGridTask = false;
    bool CompletesIsland = false;
    Engine::Value Source;  // the whole task record as written
};

// Where and how a character stands in the world.
struct StoryNpcState {
    Float3 Position;  // world coordinates
    std::string SortingLayerName;
    int OrderInLayer = 0;
    Float3 Scale;  // all zero: the scale is left as it is
    bool operator==(const StoryNpcState&) const = default;
};

struct StoryNpcLocation {
    DialogCharacter Npc = DialogCharacter::None;  // the character's entry in the game data
    std::string previewSprite;                    // authoring only
    std::optional<StoryNpcState> NpcWorldState;
};

struct StoryEvent {
    // A placement that belongs to one of the task's character-position triggers.
    struct TriggerPosition {
        std::string TriggerGuid;
        StoryNpcLocation Location;
    };

    StoryTaskDefinition Task;          // the task's name is the step's key
    std::string TaskPortraitOverride;  // shown by the task's window instead of the default portrait
    std::vector<StoryNpcLocation> Npcs;
    std::vector<TriggerPosition> TriggerPositions;

    const std::string& TaskId() const { return Task.CachedName; }
};

}  // namespace Pebblefen::Data
