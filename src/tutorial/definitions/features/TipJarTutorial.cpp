/*
 * Describes a tip jar tutorial of one step that highlights the jar, explains it and ends on a
 * touch. The start condition joins three sources: the jar's own state, a remote setting and the
 * board being open. The first two are read inside a predicate, so a change in either counts the
 * next time it is evaluated.
 */
#include "tutorial/definitions/features/TipJarTutorial.h"

#include "board/ITipJar.h"
#include "tutorial/definitions/features/IFeatureTutorialSettings.h"
#include "tutorial/engine/Actions.h"
#include "tutorial/engine/Find.h"
#include "tutorial/engine/TextHintController.h"
#include "tutorial/engine/Triggers.h"
#include "tutorial/engine/TutorialBuilder.h"
#include "tutorial/triggers/InputTrigger.h"

namespace Pebblefen::Tutorial {

TipJarTutorial::TipJarTutorial(std::shared_ptr<Triggers> triggers, std::shared_ptr<Find> find,
                               std::shared_ptr<Actions> actions, std::shared_ptr<Board::ITipJar> tipJar,
                               std::shared_ptr<IFeatureTutorialSettings> serverSettings)
    : triggers_(std::move(triggers)),
      find_(std::move(find)),
      actions_(std::move(actions)),
      tipJar_(std::move(tipJar)),
      serverSettings_(std::move(serverSettings)) {}

TutorialPhase TipJarTutorial::Build() {
    auto& t = *triggers_;
    auto& f = *find_;
    auto& a = *actions_;
    // The predicate captures this, so the tutorial must outlive the phase's use of it. An active
    // jar is not enough: with power merges switched off remotely the predicate is false and the
    // step does not start, since its text tells the player to power merge.
    return TutorialBuilder::Phase("TipJar")
        .Step("TipJarActive")
        .StartedBy(t.All({t.Predicate([this] { return tipJar_->IsActive() && serverSettings_->IsPowerMergeEnabled(); }),
                          t.IsObjectActive(f.ObjectByTutorialTag("MergeArea"), true)}))
        .TakeAction(a.Highlight(f.ObjectByTutorialTag("TipJar")))
        .TakeAction(a.TextHint("You've unlocked the Tip Jar! POWER MERGE to fill the jar and earn daily rewards!",
                               TextHintController::Area::MergeArea, TextHintController::PositonHigh))
        .CompletedBy(t.AnyTouch())
        .EndStep()
        .Done();
}

}  // namespace Pebblefen::Tutorial
