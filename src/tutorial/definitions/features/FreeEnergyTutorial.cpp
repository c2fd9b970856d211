/*
 * Builds a two-step tutorial that leads a player with no energy left to the free refill. The steps
 * are joined by the BuyEnergyView tag: its appearance ends the first step and starts the second.
 * The saved count of free refills gates the start and also ends or skips both steps, so one refill
 * taken anywhere finishes the tutorial.
 */
#include "tutorial/definitions/features/FreeEnergyTutorial.h"

#include "data/records/PlayerState.h"
#include "framework/data/ISaveManager.h"
#include "framework/rewards/ICurrencyTracker.h"
#include "tutorial/engine/Actions.h"
#include "tutorial/engine/Find.h"
#include "tutorial/engine/TextHintController.h"
#include "tutorial/engine/Triggers.h"
#include "tutorial/engine/TutorialBuilder.h"

namespace Pebblefen::Tutorial {

FreeEnergyTutorial::FreeEnergyTutorial(std::shared_ptr<Triggers> triggers, std::shared_ptr<Find> find,
                                       std::shared_ptr<Actions> actions, std::shared_ptr<PlayerRecord> playerState,
                                       std::shared_ptr<Framework::Rewards::ICurrencyTracker> currencyTracker)
    : triggers_(std::move(triggers)),
      find_(std::move(find)),
      actions_(std::move(actions)),
      playerState_(std::move(playerState)),
      currencyTracker_(std::move(currencyTracker)) {}

// Build uses this both to complete and to skip, so it has to stay the opposite of the refill check
// in IsOutOfEnergy; otherwise the tutorial could start and be skipped at once.
bool FreeEnergyTutorial::HasUsedFreeEnergy() const { return playerState_->Data().FreeEnergyRefreshesUsed > 0; }

// The cast drops the fraction before comparing: a balance of 0.8 becomes 0 and counts as out of
// energy, while 1.0 does not. Comparing the raw balance with 0 would miss the player whose bar
// already reads 0.
bool FreeEnergyTutorial::IsOutOfEnergy() const {
    // Whole units, as the energy bar shows them.
    return playerState_->Data().FreeEnergyRefreshesUsed == 0 &&
           static_cast<int>(currencyTracker_->GetBalance("Energy")) == 0;
}

// The predicates capture this and read the saved state when they are evaluated, not when the phase
// is built, so this object must outlive the phase it returns.
TutorialPhase FreeEnergyTutorial::Build() {
    auto& t = *triggers_;
    auto& f = *find_;
    auto& a = *actions_;
    auto used = [this] { return HasUsedFreeEnergy(); };
    return TutorialBuilder::Phase("FreeEnergy")
        .Step("DetectZeroEnergy")
        .StartedBy(t.Predicate([this] { return IsOutOfEnergy(); }))
        .ShowPointer(TutorialPointerType::Screen, f.PosByTutorialTag("TopBarEnergy"),
                     f.ObjectByTutorialTag("MergeArea"), 0)
        .TakeAction(a.Highlight(f.ObjectByTutorialTag("TopBarEnergy")))
        .TakeAction(a.TextHint("You ran out of energy! Tap the energy bar to get more.",
                               TextHintController::Area::MergeArea, TextHintController::PositonHigh))
        .CompletedBy(t.IsObjectActive(f.ObjectByTutorialTag("BuyEnergyView", true), true))
        .SkippedBy(t.Any({t.Predicate(used), t.IsObjectActive(f.ObjectByTutorialTag("BuyEnergyView", true), true)}))
        .SkipSave()
        .EndStep()
        .Step("BuyFreeEnergy")
        .StartedBy(t.IsObjectActive(f.ObjectByTutorialTag("BuyEnergyView", true), true))
        .ShowPointer(TutorialPointerType::Screen, f.PosByTutorialTag("BuyEnergyButton"),
                     f.ObjectByTutorialTag("BuyEnergyView"), 0)
        .TakeAction(a.Highlight(f.ObjectByTutorialTag("BuyEnergyButtonTag")))
        .TakeAction(a.TextHint("Tap the buy button for some free energy!", TextHintController::Area::UI,
                               TextHintController::PositonLowest))
        .CompletedBy(t.Predicate(used))
        .SkippedBy(t.Predicate(used))
        .EndStep()
        .Done();
}

}  // namespace Pebblefen::Tutorial
