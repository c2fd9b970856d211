#pragma once
// The pointer at the reward queue: early in the game ("ProducerDequeueHint" on, the first two
// areas), while the board is open, not full and uncovered, no tutorial step runs and a producer
// waits in the queue, the tutorial's hand points at the queue's button once nothing was taken
// out of it for two seconds. It rides on the board, so it is seen only while the board is open.
#include <memory>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "tutorial/hints/HintPointer.h"

namespace Di {
class SignalBus;
}

namespace Pebblefen::Tutorial {

class IHintConditions;

class ProducerDequeueHint final : public Di::IInitializable, public Di::ITickable, public Di::IDisposable {
public:
    static constexpr const char* RewardQueueTag = "RewardQueue";
    static constexpr double IdleSeconds = 2.0;

    using Deps = Di::Deps<Di::SignalBus, IHintConditions>;
    ProducerDequeueHint(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<IHintConditions> conditions);

    void Initialize() override;
    void Tick() override;
    void Dispose() override;
    // An item was taken out of the queue: the two seconds start again.
    void OnDequeue();
    bool IsShowing() const { return pointer_.IsShowing(); }

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<IHintConditions> conditions_;
    HintPointer pointer_;
    Di::Subscription dequeued_;
};

}  // namespace Pebblefen::Tutorial
