#pragma once
// The tip jar: once it is switched on and power merges are on, highlight it on the open board
// and explain it until the next tap. Not in the live set: it never runs in this game.
#include <memory>

#include "platform/di/Deps.h"
#include "tutorial/engine/TutorialDefinition.h"

namespace Pebblefen::Board {
class ITipJar;
}

namespace Pebblefen::Tutorial {

class Actions;
class Find;
class IFeatureTutorialSettings;
class Triggers;

class TipJarTutorial final : public TutorialDefinition {
public:
    using Deps = Di::Deps<Triggers, Find, Actions, Board::ITipJar, IFeatureTutorialSettings>;
    TipJarTutorial(std::shared_ptr<Triggers> triggers, std::shared_ptr<Find> find, std::shared_ptr<Actions> actions,
                   std::shared_ptr<Board::ITipJar> tipJar, std::shared_ptr<IFeatureTutorialSettings> serverSettings);

    int Priority() const override { return 2; }

protected:
    TutorialPhase Build() override;

private:
    std::shared_ptr<Triggers> triggers_;
    std::shared_ptr<Find> find_;
    std::shared_ptr<Actions> actions_;
    std::shared_ptr<Board::ITipJar> tipJar_;
    std::shared_ptr<IFeatureTutorialSettings> serverSettings_;
};

}  // namespace Pebblefen::Tutorial
