#pragma once
// Producer storage: one level before the first producer storage slot opens, point at the
// board's storage button, then at its producer tab, and explain dragging producers there. With
// automatic retirement on, producers move into storage by themselves: the tutorial starts as
// soon as storage is open and no dialog plays, and skips every step without showing anything.
#include <memory>
#include <vector>

#include "platform/di/Deps.h"
#include "tutorial/engine/TutorialDefinition.h"

namespace Pebblefen::Data {
class IDataLoader;
class PlayerState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Framework::Ui {
class IViewDisplayManager;
}

namespace Pebblefen::Tutorial {

class Actions;
class Find;
class IFeatureTutorialSettings;
class ITutorialDialogs;
class Triggers;

class ProducerInventoryTutorial final : public TutorialDefinition {
public:
    using PlayerRecord = Framework::Data::ISaveManager<Data::PlayerState>;
    using Deps = Di::Deps<Triggers, Find, Actions, PlayerRecord, Framework::Ui::IViewDisplayManager,
                          IFeatureTutorialSettings, ITutorialDialogs, Data::IDataLoader>;
    ProducerInventoryTutorial(std::shared_ptr<Triggers> triggers, std::shared_ptr<Find> find,
                              std::shared_ptr<Actions> actions, std::shared_ptr<PlayerRecord> playerState,
                              std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                              std::shared_ptr<IFeatureTutorialSettings> serverSettings,
                              std::shared_ptr<ITutorialDialogs> dialogPlayer,
                              const std::shared_ptr<Data::IDataLoader>& dataLoader);

    // One level before the earliest storage slot of any producer chain; never without such a slot.
    bool StorageUnlocked() const;
    bool IsAutomaticRetirement() const;
    // The storage unlock level of every chain whose last level is a producer with one, in file order.
    const std::vector<int>& ProducerSlotUnlockLevels() const { return producerSlotUnlockLevels_; }

protected:
    TutorialPhase Build() override;

private:
    bool IsDialogDone() const;

    std::shared_ptr<Triggers> triggers_;
    std::shared_ptr<Find> find_;
    std::shared_ptr<Actions> actions_;
    std::shared_ptr<PlayerRecord> playerState_;
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager_;
    std::shared_ptr<IFeatureTutorialSettings> serverSettings_;
    std::shared_ptr<ITutorialDialogs> dialogPlayer_;
    std::vector<int> producerSlotUnlockLevels_;
};

}  // namespace Pebblefen::Tutorial
