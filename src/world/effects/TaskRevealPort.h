#pragma once
// The full-screen reveal as the task triggers ask for it: fires the reveal's play signal.
#include <memory>

#include "platform/di/Deps.h"
#include "tasks/ITaskRevealEffect.h"

namespace Di {
class SignalBus;
}

namespace Pebblefen::World {

class TaskRevealPort final : public Tasks::ITaskRevealEffect {
public:
    using Deps = Di::Deps<Di::SignalBus>;
    using Interfaces = Di::Interfaces<Tasks::ITaskRevealEffect>;
    explicit TaskRevealPort(std::shared_ptr<Di::SignalBus> signals) : signals_(std::move(signals)) {}
    void PlayReveal() override;

private:
    std::shared_ptr<Di::SignalBus> signals_;
};

}  // namespace Pebblefen::World
