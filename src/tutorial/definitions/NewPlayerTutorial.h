#pragma once
// The new player's first walk through the game: after a short pause and Diveva's welcome (only
// while story dialogs are switched on remotely), the player is pointed at the board button,
// merges the two coffee producers, taps the producer for a coffee, hands it to the first
// customer, merges coffee, and then goes back to the island to open and complete the first
// task. Live: the game scene binds it and the runner plays it once, for a new profile.
#include <memory>

#include "platform/di/Deps.h"
#include "tutorial/engine/TutorialDefinition.h"

namespace Pebblefen::Tasks {
class IDialogSettings;
}

namespace Pebblefen::Tutorial {
class Actions;
class Find;
class Triggers;
}  // namespace Pebblefen::Tutorial

namespace Pebblefen::Tutorial::Definition {

class NewPlayerTutorial final : public TutorialDefinition {
public:
    static constexpr const char* PhaseName = "NewPlayer";
    static constexpr const char* FirstOrder = "Cafe-Zone01-01Cafe-001Coffee";
    static constexpr const char* FirstTask = "Cafe-Zone01-01Cafe-001ClearDoor";
    static constexpr const char* IntroKnot = "00CafeIntro";

    using Deps = Di::Deps<Triggers, Actions, Find, Tasks::IDialogSettings>;
    NewPlayerTutorial(std::shared_ptr<Triggers> triggers, std::shared_ptr<Actions> actions, std::shared_ptr<Find> find,
                      std::shared_ptr<Tasks::IDialogSettings> dialogSettings);

protected:
    TutorialPhase Build() override;

private:
    bool IsDialogEnabled() const;

    std::shared_ptr<Triggers> triggers_;
    std::shared_ptr<Actions> actions_;
    std::shared_ptr<Find> find_;
    std::shared_ptr<Tasks::IDialogSettings> dialogSettings_;
};

}  // namespace Pebblefen::Tutorial::Definition
