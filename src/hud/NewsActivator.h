#pragma once
// Unlocks the news feed: when the task named by the remote "NewsUnlockTask" is among the
// completed tasks, at start and again after every task completion, the core settings' IsFeedEnabled
// is set and the record saved at once. The unlock is for good.
#include <memory>

#include "framework/data/ISaveManager.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Framework::Core {
class ICoreServerSettings;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Framework::Data {
class CoreSettings;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Data {
class TaskState;
}  // namespace Pebblefen::Data

namespace Pebblefen::Hud {

class NewsActivator final : public Di::IInitializable {
public:
    static constexpr const char* UnlockTaskKey = "NewsUnlockTask";

    using TaskStateSave = Framework::Data::ISaveManager<Data::TaskState>;
    using CoreSettingsSave = Framework::Data::ISaveManager<Framework::Data::CoreSettings>;
    using Deps = Di::Deps<TaskStateSave, Di::SignalBus, Framework::Core::ICoreServerSettings, CoreSettingsSave>;
    NewsActivator(std::shared_ptr<TaskStateSave> taskState, std::shared_ptr<Di::SignalBus> signals,
                  std::shared_ptr<Framework::Core::ICoreServerSettings> serverSettings,
                  std::shared_ptr<CoreSettingsSave> coreSettings);

    void Initialize() override;
    // Unlocks the feed when its task is completed; whether it did.
    bool CheckForUnlock();

private:
    std::shared_ptr<TaskStateSave> taskState_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Framework::Core::ICoreServerSettings> serverSettings_;
    std::shared_ptr<CoreSettingsSave> coreSettings_;
    Di::Subscription completed_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Hud
