#pragma once
// The energy boost: one level before the boost opens, with a boostable producer selected and the
// boost switch on its panel, explain the boost in its view, then point at the switch until the
// boost is on. The selected producer stays selected throughout. The upgraded boost
// (EnergyBoost2Tutorial) is the same tutorial with its own level, view and texts.
#include <memory>
#include <string>

#include "platform/di/Deps.h"
#include "tutorial/engine/TutorialDefinition.h"

namespace Pebblefen::Board {
class IMergeTile;
}
namespace Pebblefen::Data {
class PlayerState;
}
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
class ITutorialSelection;
class Triggers;

class EnergyBoostTutorial : public TutorialDefinition {
public:
    using PlayerRecord = Framework::Data::ISaveManager<Data::PlayerState>;
    using Deps = Di::Deps<Triggers, Find, Actions, PlayerRecord, Framework::Ui::IViewDisplayManager,
                          IFeatureTutorialSettings, ITutorialSelection>;
    EnergyBoostTutorial(std::shared_ptr<Triggers> triggers, std::shared_ptr<Find> find,
                        std::shared_ptr<Actions> actions, std::shared_ptr<PlayerRecord> playerState,
                        std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                        std::shared_ptr<IFeatureTutorialSettings> serverSettings,
                        std::shared_ptr<ITutorialSelection> mergeGrid);

    // The player is one level below the boost's unlock level, or above.
    bool EnergyBoostUnlocked() const;
    // The selected tile is a rechargeable producer that costs energy.
    bool IsBoostableSelected() const;
    bool IsEnergyBoostActive() const;
    void SelectTile();
    void Reselect();

protected:
    // What tells the two boosts apart.
    struct Shape {
        std::string Phase;
        bool Upgraded = false;  // the second boost: its own unlock level
        int ActiveAbove = 0;    // the boost is on above this PlayerState.EnergyBoostLevel
        std::string View;       // the explaining view's class and tag
        std::string FirstHint;
        std::string SecondHint;
    };
    EnergyBoostTutorial(Shape shape, std::shared_ptr<Triggers> triggers, std::shared_ptr<Find> find,
                        std::shared_ptr<Actions> actions, std::shared_ptr<PlayerRecord> playerState,
                        std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                        std::shared_ptr<IFeatureTutorialSettings> serverSettings,
                        std::shared_ptr<ITutorialSelection> mergeGrid);

    TutorialPhase Build() override;

private:
    Shape shape_;
    std::shared_ptr<Triggers> triggers_;
    std::shared_ptr<Find> find_;
    std::shared_ptr<Actions> actions_;
    std::shared_ptr<PlayerRecord> playerState_;
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager_;
    std::shared_ptr<IFeatureTutorialSettings> serverSettings_;
    std::shared_ptr<ITutorialSelection> mergeGrid_;
    std::shared_ptr<Board::IMergeTile> selected_;
};

}  // namespace Pebblefen::Tutorial
