#pragma once
// Shows its object once a given island task is completed: at the start, and at every completion
// afterwards (hidden while the task is open).
//
//   - {type: ActivateOnTaskCompletion, ActivationTaskName: Cafe-Zone01-01Cafe-001ClearDoor}
#include <memory>
#include <string>

#include "framework/data/ISaveManager.h"
#include "orders/ITaskCompletions.h"
#include "platform/di/Deps.h"
#include "platform/engine/Component.h"

namespace Pebblefen::Data {
class TaskState;
}

namespace Pebblefen::Orders {

class ActivateOnTaskCompletion final : public Engine::Component {
public:
    // ---- Scene values ----
    std::string ActivationTaskName;

    ~ActivateOnTaskCompletion() override;

    void Construct(std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> taskState,
                   Di::Optional<ITaskCompletions> completions);
    void Start() override;
    void OnDestroy() override;

    void EnableIfPossible();

private:
    std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> taskState_;
    std::shared_ptr<ITaskCompletions> completions_;
    ITaskCompletions::ListenerId listener_ = 0;
};

}  // namespace Pebblefen::Orders
