/*
 * Runs the inherited energy boost steps with the second boost's phase name, view and hints, adding
 * no behaviour of its own.
 */
#include "tutorial/definitions/features/EnergyBoost2Tutorial.h"

namespace Pebblefen::Tutorial {

// The whole difference lies in the Shape. Upgraded picks the second unlock level from the
// settings, and ActiveAbove = 1 means that a boost level of 1 does not yet complete the tap step,
// while 2 does. The services are passed on unchanged.
EnergyBoost2Tutorial::EnergyBoost2Tutorial(std::shared_ptr<Triggers> triggers, std::shared_ptr<Find> find,
                                           std::shared_ptr<Actions> actions, std::shared_ptr<PlayerRecord> playerState,
                                           std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                                           std::shared_ptr<IFeatureTutorialSettings> serverSettings,
                                           std::shared_ptr<ITutorialSelection> mergeGrid)
    : EnergyBoostTutorial(Shape{.Phase = "EnergyBoost2Tutorial",
                                .Upgraded = true,
                                .ActiveAbove = 1,
                                .View = "EnergyBoost4xView",
                                .FirstHint = "Energy Boost is upgraded! Tap to learn more.",
                                .SecondHint = "When enabled, producers cost 4 energy, but produce at +2 level."},
                          std::move(triggers), std::move(find), std::move(actions), std::move(playerState),
                          std::move(viewDisplayManager), std::move(serverSettings), std::move(mergeGrid)) {}

}  // namespace Pebblefen::Tutorial
