#pragma once
// The general store's repair, first version: the second version's story, begun with a walk to
// the badger's kit under the move prompt, with shorter waits, a hint at each present marker, and
// the last task opened from its marker before the store's final dialog. The runner keeps the
// second version; this one never runs.
#include "tutorial/definitions/island/IIslandTutorialSettings.h"
#include "tutorial/definitions/island/IslandTutorial.h"

namespace Pebblefen::Tutorial::Island {

class RepairGeneralStoreTutorial final : public IslandTutorial {
public:
    using Deps = Di::Deps<Triggers, Actions, Find, IIslandTutorialSettings>;
    RepairGeneralStoreTutorial(std::shared_ptr<Triggers> triggersIn, std::shared_ptr<Actions> actionsIn,
                               std::shared_ptr<Find> findIn, std::shared_ptr<IIslandTutorialSettings> settings)
        : IslandTutorial(std::move(triggersIn), std::move(actionsIn), std::move(findIn)),
          settings_(std::move(settings)) {}

protected:
    TutorialPhase Build() override;

private:
    std::shared_ptr<IIslandTutorialSettings> settings_;
};

}  // namespace Pebblefen::Tutorial::Island
