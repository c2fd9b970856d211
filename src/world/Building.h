#pragma once
// A building of the island: it shows one of its stages (three construction looks, two damaged
// looks, the completed look, four swapped pictures) and saves the stage its tasks reach under its
// `globalObjectId` in the island's saved world record.
//
// Every sprite renderer under it gets the shared material and its own properties (the two damage
// decals, greying, the picture); the stage switches the building's picture, its construction pad
// and its crane on and off. At start it shows the saved stage (InitialStage when none is saved),
// then the target stage of the last completed marker of TaskStages in list order; a building
// task's completion saves the new stage (SaveVisualState). A stage out of range throws "Unknown
// state N": that building's start fails, and the island and its other buildings go on.
//
// It hears the task completions while it lives: the subscription is its own and ends with it, so
// an island unloaded with its buildings is never called back.
#include <memory>
#include <string>
#include <vector>

#include "data/records/BuildingStage.h"
#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Ref.h"
#include "platform/ui/MaterialPropertyBlock.h"
#include "tasks/TaskTarget.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class GameObject;
class Sprite;
class SpriteLibrary;
class SpriteRenderer;
}  // namespace Engine
namespace Pebblefen::Data {
class TaskState;
class WorldState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Tasks {
class TaskMarker;
}

namespace Pebblefen::World {

class Building final : public Tasks::TaskTarget {
public:
    // The look of one stage.
    struct State {
        bool ShowDecal1 = true;
        bool ShowDecal2 = true;
        bool ShowBuilding = true;
        bool ShowConstructionPad = false;
        bool ShowConstructionCrane = false;
        float Desaturate = 0;
        bool IsSwap = false;
        std::string SwapSprite;  // "Swap1".."Swap4"; empty for none
        bool operator==(const State&) const = default;
    };

    // ---- Scene values ----
    std::vector<Engine::Ref<Tasks::TaskMarker>> TaskStages;
    Data::BuildingStage StartingStage = Data::BuildingStage::Damage1;
    Data::BuildingStage InitialStage = Data::BuildingStage::Damage1;
    std::string Material;
    // Pictures by content address.
    std::string Decal1, Decal2;
    std::string Swap1, Swap2, Swap3, Swap4;
    std::string Completed;
    Engine::Ref<Engine::GameObject> BuildingSprite, ConstructionPad, ConstructionCrane;
    // Held for the scene.
    std::vector<Engine::Ref<Engine::GameObject>> ActivatedObjects, DeactivatedObjects;
    std::string globalObjectId;

    void Construct(std::shared_ptr<Framework::Data::ISaveManager<Data::WorldState>> worldState,
                   Di::Optional<Framework::Data::ISaveManager<Data::TaskState>> taskState,
                   std::shared_ptr<Di::SignalBus> signals, Di::Optional<Engine::SpriteLibrary> sprites);
    void Start() override;
    void OnDestroy() override;

    // Shows the stage and saves it at once.
    void SaveVisualState(Data::BuildingStage stage) override;
    // A Completed stage is saved for this building (a completed look from a marker alone is not).
    bool IsCompleted() const;
    // The look of a stage; throws for a value out of range ("Unknown state N").
    static State GetState(Data::BuildingStage stage);
    void ApplyDamageShader(const State& look);
    // The picture of the swap field the look names (empty for none).
    std::string GetSwapSprite(const State& look) const;
    // The current look again (a task completed; scene events).
    void TaskUpdate();
    void UpdateSelf();
    // Shows a stage without saving it, and back to StartingStage.
    void PreviewVisualState(Data::BuildingStage stage);
    void RestoreVisualState();

    const State& CurrentState() const { return state_; }
    bool IsPreview = false;
    Data::BuildingStage preview = Data::BuildingStage::Damage1;

private:
    void CollectSprites();
    std::shared_ptr<Engine::Sprite> SpriteAt(const std::string& address) const;

    std::shared_ptr<Framework::Data::ISaveManager<Data::WorldState>> worldState_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> taskState_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Engine::SpriteLibrary> library_;
    State state_;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> sprites_;
    Engine::MaterialPropertyBlock propertyBlock_;
    Di::Subscription taskUpdate_;
};

}  // namespace Pebblefen::World
