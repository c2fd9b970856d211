#pragma once
// The upgraded energy boost (4x): the energy-boost tutorial at the second boost's level, over
// its own view.
#include "tutorial/definitions/features/EnergyBoostTutorial.h"

namespace Pebblefen::Tutorial {

class EnergyBoost2Tutorial final : public EnergyBoostTutorial {
public:
    using Deps = EnergyBoostTutorial::Deps;
    EnergyBoost2Tutorial(std::shared_ptr<Triggers> triggers, std::shared_ptr<Find> find,
                         std::shared_ptr<Actions> actions, std::shared_ptr<PlayerRecord> playerState,
                         std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                         std::shared_ptr<IFeatureTutorialSettings> serverSettings,
                         std::shared_ptr<ITutorialSelection> mergeGrid);
};

}  // namespace Pebblefen::Tutorial
