#pragma once
// The first zone unlock, first version: the second version's story, with a walk to the travel
// point under the move prompt, the board button and go button highlighted, and no pointer delays.
// The runner keeps the second version; this one never runs.
#include "tutorial/definitions/island/IIslandTutorialSettings.h"
#include "tutorial/definitions/island/IslandTutorial.h"

namespace Pebblefen::Tutorial::Island {

class UnlockZone1Tutorial final : public IslandTutorial {
public:
    using Deps = Di::Deps<Triggers, Actions, Find, IIslandTutorialSettings>;
    UnlockZone1Tutorial(std::shared_ptr<Triggers> triggersIn, std::shared_ptr<Actions> actionsIn,
                        std::shared_ptr<Find> findIn, std::shared_ptr<IIslandTutorialSettings> settings)
        : IslandTutorial(std::move(triggersIn), std::move(actionsIn), std::move(findIn)),
          settings_(std::move(settings)) {}

protected:
    TutorialPhase Build() override;

private:
    std::shared_ptr<IIslandTutorialSettings> settings_;
};

}  // namespace Pebblefen::Tutorial::Island
