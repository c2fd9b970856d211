#pragma once
// A reaction of the island that happens once for good: when the scene starts and its
// prerequisite task is completed and its requirements are held, the activator records the marker
// "WorldActivator-" + Identifier in the task record (saved at once) and switches its targets on;
// once recorded, it switches them on at every start. It does not look again until the next start.
//
//   - {type: WorldActivator, Identifier: CafeSign, PrerequisiteTaskId: Cafe-Zone01-01Cafe-001ClearDoor,
//      Targets: [Props/CafeSign/Sign]}
#include <memory>
#include <string>
#include <vector>

#include "data/TaskRequirement.h"
#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UiEvent.h"

namespace Engine {
class GameObject;
}
namespace Pebblefen::Data {
class TaskState;
}
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Orders {
class IRequirementsChecker;
}

namespace Pebblefen::World {

class WorldActivator final : public Engine::Component {
public:
    using TaskRecord = Framework::Data::ISaveManager<Data::TaskState>;
    static constexpr const char* MarkerPrefix = "WorldActivator-";

    // ---- Scene values ----
    std::string Identifier;
    std::string PrerequisiteTaskId = "None";
    std::vector<Data::TaskRequirement> TaskRequirements;
    // The reaction: these objects are switched on (and OnActivation raised).
    std::vector<Engine::Ref<Engine::GameObject>> Targets;
    Engine::UiEvent<> OnActivation;

    void Construct(std::shared_ptr<TaskRecord> taskState,
                   std::shared_ptr<Orders::IRequirementsChecker> requirementsChecker);

    void Start() override;

    // The marker is in the task record.
    bool IsActivated() const;
    // "None" is met; a null or empty id never is; otherwise the task is completed.
    bool IsPrerequisiteMet(const std::string& prerequisite) const;
    // Records the marker and saves at once.
    void MarkActivated();
    std::string Marker() const { return MarkerPrefix + Identifier; }

private:
    void Activate();

    std::shared_ptr<TaskRecord> taskState_;
    std::shared_ptr<Orders::IRequirementsChecker> requirements_;
};

}  // namespace Pebblefen::World
