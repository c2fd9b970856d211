#pragma once
// The actions that write a saved record and save it at once: the news feed switch, a task's
// activation, and the running collection's introduction. A record the game does not have is an
// error that ends the step.
#include <memory>
#include <string>

#include "tutorial/engine/TutorialAction.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Framework::Data {
class CoreSettings;
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Data {
class CollectionState;
class TaskState;
}  // namespace Pebblefen::Data

namespace Pebblefen::Tutorial {

class SetNewsAvailableAction final : public TutorialAction {
public:
    using Record = Framework::Data::ISaveManager<Framework::Data::CoreSettings>;
    SetNewsAvailableAction(bool isEnabled, std::shared_ptr<Record> settings)
        : isEnabled_(isEnabled), settings_(std::move(settings)) {}
    Async::Task<void> Invoke() override;

private:
    bool isEnabled_;
    std::shared_ptr<Record> settings_;
};

// Once per task: an already activated task is neither saved again nor announced.
class ActivateTaskAction final : public TutorialAction {
public:
    using Record = Framework::Data::ISaveManager<Data::TaskState>;
    ActivateTaskAction(std::string taskId, std::shared_ptr<Record> tasks, std::shared_ptr<Di::SignalBus> signals)
        : taskId_(std::move(taskId)), tasks_(std::move(tasks)), signals_(std::move(signals)) {}
    Async::Task<void> Invoke() override;

private:
    std::string taskId_;
    std::shared_ptr<Record> tasks_;
    std::shared_ptr<Di::SignalBus> signals_;
};

// Without a running collection only the intro's flag is set.
class IntroduceActiveCollectionAction final : public TutorialAction {
public:
    using Record = Framework::Data::ISaveManager<Data::CollectionState>;
    explicit IntroduceActiveCollectionAction(std::shared_ptr<Record> collections)
        : collections_(std::move(collections)) {}
    Async::Task<void> Invoke() override;

private:
    std::shared_ptr<Record> collections_;
};

}  // namespace Pebblefen::Tutorial
