#pragma once
// The pointer at the board button: in the first area, after the new-player tutorial, when the
// player can finish no island task ("ReturnToMergeGridHint" on), the tutorial's hand points at the
// board button once the island has been left alone for three seconds: the board closed, nothing
// shown over it, no dialog, no tutorial step, no tap on the interface. Walking on the island does
// not restart the wait.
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

class ReturnToMergeGridHint final : public Di::IInitializable, public Di::ITickable, public Di::IDisposable {
public:
    static constexpr const char* MergeGridButtonTag = "Inventory";
    static constexpr double IdleSeconds = 3.0;
    static constexpr const char* NewPlayerPhase = "NewPlayer";

    using Deps = Di::Deps<Di::SignalBus, IHintConditions>;
    ReturnToMergeGridHint(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<IHintConditions> conditions);

    void Initialize() override;
    void Tick() override;
    void Dispose() override;
    // The once-a-second word whether any island task could be finished now.
    void UpdateIsStuck(bool areTaskRequirementsMet);
    bool IsStuck() const { return isStuck_; }
    bool IsShowing() const { return pointer_.IsShowing(); }

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<IHintConditions> conditions_;
    HintPointer pointer_;
    bool isStuck_ = false;
    Di::Subscription requirements_;
};

}  // namespace Pebblefen::Tutorial
