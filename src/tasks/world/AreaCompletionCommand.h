#pragma once
// The completion of an area, when its last task completes (and at load for every completed task
// of a complete area). An area with rewards and not yet recorded celebrates: the task strip
// hides, the player's input goes off, the celebration camera follows the last task for a second,
// the victory banner shows the area's name for four, then input comes back and the level-complete
// popup offers the area's rewards, paid once through the reward ledger under "level:area:{area}".
// When the popup closes the area is recorded in the task record and the sender's callback runs.
// Any other area calls back at once. One area at a time: a signal that comes while an area
// celebrates waits for it. A celebration that fails hands input and the strip back, leaves the
// area unrecorded (it celebrates again at the next load) and still calls back, once.
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "framework/data/ISaveManager.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Ref.h"

namespace Async {
class Scheduler;
}
namespace Di {
class SignalBus;
}  // namespace Di
namespace Engine {
class Component;
class GameObject;
class UiSystem;
}  // namespace Engine
namespace Pebblefen::Core {
class ILocalizedTextProvider;
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
class AreaData;
class TaskState;
}  // namespace Pebblefen::Data

namespace Pebblefen::Tasks {

class ICelebrationCamera;
class IPlayerInput;
class TaskMarker;
class VictoryEffect;

class AreaCompletionCommand final : public Di::IInitializable,
                                    public Di::IDisposable,
                                    public std::enable_shared_from_this<AreaCompletionCommand> {
public:
    struct Signal {
        Tasks::TaskMarker* TaskMarker = nullptr;
        std::function<void()> OnComplete;  // called exactly once
    };

    using TaskRecord = Framework::Data::ISaveManager<Data::TaskState>;
    static constexpr double CameraSeconds = 1.0;
    static constexpr double VictorySeconds = 4.0;

    // What the celebration drives besides the record; each part may be missing (no world, no
    // window): the celebration then goes on without it.
    struct Stage {
        std::shared_ptr<Async::Scheduler> Scheduler;  // none: no waits
        Di::Optional<Engine::UiSystem> Ui;
        Di::Optional<IPlayerInput> PlayerInput;
        Di::Optional<ICelebrationCamera> Camera;
        Di::Optional<VictoryEffect> Victory;
    };

    // The areas are asked for when the first area completes. The popup pays through the ledger.
    using Deps = Di::Deps<Di::SignalBus, TaskRecord, Core::ISendAnalyticsCommand, Data::AreaData,
                          Di::Optional<Core::ILocalizedTextProvider>, Di::Optional<Async::Scheduler>,
                          Di::Optional<Engine::UiSystem>, Di::Optional<IPlayerInput>, Di::Optional<ICelebrationCamera>,
                          Di::Optional<VictoryEffect>>;
    AreaCompletionCommand(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<TaskRecord> taskState,
                          std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
                          std::shared_ptr<Data::AreaData> areaData = {},
                          Di::Optional<Core::ILocalizedTextProvider> texts = {},
                          Di::Optional<Async::Scheduler> scheduler = {}, Di::Optional<Engine::UiSystem> ui = {},
                          Di::Optional<IPlayerInput> playerInput = {}, Di::Optional<ICelebrationCamera> camera = {},
                          Di::Optional<VictoryEffect> victory = {});

    void Initialize() override;
    void Dispose() override;

    void Invoke(const Signal& signal);
    // An area celebrates now, or waits to.
    bool IsCelebrating() const { return celebrating_ || !queue_.empty(); }
    // The same for an area by its name; the camera follows `target` when it is given.
    void CompleteArea(const std::string& area, Engine::GameObject* target, std::function<void()> onComplete);
    // Records the area, tells the game, calls back.
    void CompleteAreaCelebration(const std::string& areaName, const std::function<void()>& onComplete);
    // The analytics id: the area's name without anything that is not a letter or a digit.
    static std::string AnalyticsId(const std::string& localizedName);

private:
    struct Pending {
        std::string Area;
        std::function<void()> OnComplete;
        Engine::Ref<Engine::GameObject> Target;  // what the camera follows
    };
    void Next();
    void Celebrate(Pending area);
    Async::Task<void> RunCelebration(Pending area, Engine::Ref<Engine::GameObject> target,
                                     std::shared_ptr<bool> called);
    // Hands back what the celebration took (input, the strip, the camera, the banner).
    void Restore(bool showStrip);
    void SetInput(bool enabled);
    void Finished();

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<TaskRecord> taskState_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    std::shared_ptr<Data::AreaData> areaData_;
    Di::Optional<Core::ILocalizedTextProvider> texts_;
    Stage stage_;
    Engine::Ref<Engine::Component> disabledEvents_;
    bool inputOff_ = false;
    Di::Subscription subscription_;
    std::deque<Pending> queue_;
    bool celebrating_ = false;
    bool inNext_ = false;
};

}  // namespace Pebblefen::Tasks
