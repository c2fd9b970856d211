#pragma once
// The parent of an island's task markers that puts the completed ones into their finished look
// as the scene starts: each completed task's button can no longer be tapped and its timeline
// stands at its end. A marker switched off is left alone.
#include <memory>

#include "platform/engine/Component.h"

namespace Pebblefen::Data {
class TaskState;
}
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}

namespace Pebblefen::Tasks {

class TaskRestore : public Engine::Component {
public:
    void Construct(std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> taskState);
    void Start() override;

private:
    std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> taskState_;
};

}  // namespace Pebblefen::Tasks
