/*
 * Explains an energy boost in five steps: a first hint, the boost's view opened, the view closed,
 * a pointer at the boost button, and a final release. The texts, view and thresholds come from
 * shape_, so one Build serves both boosts. The tile selected at the start is kept in selected_ and
 * restored for the tap step, because the boost is explained on a producer. Deselection is blocked
 * from the first step until the last.
 */
#include "tutorial/definitions/features/EnergyBoostTutorial.h"

#include "data/TileData.h"
#include "data/records/PlayerState.h"
#include "framework/data/ISaveManager.h"
#include "framework/ui/IViewDisplayManager.h"
#include "tutorial/definitions/features/IFeatureTutorialSettings.h"
#include "tutorial/definitions/features/ITutorialSelection.h"
#include "tutorial/engine/Actions.h"
#include "tutorial/engine/Find.h"
#include "tutorial/engine/TextHintController.h"
#include "tutorial/engine/Triggers.h"
#include "tutorial/engine/TutorialBuilder.h"
#include "tutorial/triggers/InputTrigger.h"
#include "ui/SignalView.h"
#include "ui/ViewType.h"

namespace Pebblefen::Tutorial {

// The first boost's values, delegated to the constructor below. ActiveAbove = 0 makes a boost
// level of 1 or more count as active.
EnergyBoostTutorial::EnergyBoostTutorial(std::shared_ptr<Triggers> triggers, std::shared_ptr<Find> find,
                                         std::shared_ptr<Actions> actions, std::shared_ptr<PlayerRecord> playerState,
                                         std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                                         std::shared_ptr<IFeatureTutorialSettings> serverSettings,
                                         std::shared_ptr<ITutorialSelection> mergeGrid)
    : EnergyBoostTutorial(Shape{.Phase = "EnergyBoostTutorial",
                                .Upgraded = false,
                                .ActiveAbove = 0,
                                .View = "EnergyBoost2xView",
                                .FirstHint = "You've unlocked Energy Boost! Tap to learn more.",
                                .SecondHint = "When enabled, producers cost 2 energy, but produce at +1 level."},
                          std::move(triggers), std::move(find), std::move(actions), std::move(playerState),
                          std::move(viewDisplayManager), std::move(serverSettings), std::move(mergeGrid)) {}

// Takes the Shape that tells the boosts apart; a derived tutorial passes its own here and inherits
// everything else.
EnergyBoostTutorial::EnergyBoostTutorial(Shape shape, std::shared_ptr<Triggers> triggers, std::shared_ptr<Find> find,
                                         std::shared_ptr<Actions> actions, std::shared_ptr<PlayerRecord> playerState,
                                         std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                                         std::shared_ptr<IFeatureTutorialSettings> serverSettings,
                                         std::shared_ptr<ITutorialSelection> mergeGrid)
    : shape_(std::move(shape)),
      triggers_(std::move(triggers)),
      find_(std::move(find)),
      actions_(std::move(actions)),
      playerState_(std::move(playerState)),
      viewDisplayManager_(std::move(viewDisplayManager)),
      serverSettings_(std::move(serverSettings)),
      mergeGrid_(std::move(mergeGrid)) {}

bool EnergyBoostTutorial::EnergyBoostUnlocked() const {
    const int level =
        shape_.Upgraded ? serverSettings_->EnergyBoostUnlockLevel2() : serverSettings_->EnergyBoostUnlockLevel();
    // The comparison is one below the setting: with an unlock level of 10, an XpLevel of 9 passes
    // and 8 does not.
    return playerState_->Data().XpLevel >= level - 1;
}

bool EnergyBoostTutorial::IsBoostableSelected() const {
    const auto* data = mergeGrid_->SelectedTileData();
    // The order of the checks matters: the tile data and then its Producer may be null, and each
    // is tested before it is read. A producer that costs no energy does not qualify, as the hints
    // speak of its cost.
    return data && data->Producer && data->Producer->IsRechargable && data->Producer->ProducerEnergyCost > 0;
}

bool EnergyBoostTutorial::IsEnergyBoostActive() const {
    // The comparison is strict, so ActiveAbove is the highest boost level that still counts as not
    // active.
    return playerState_->Data().EnergyBoostLevel > shape_.ActiveAbove;
}

// Must run before Reselect, which hands this remembered tile back to the grid; the first step does
// so while its start condition has just found a boostable tile selected.
void EnergyBoostTutorial::SelectTile() { selected_ = mergeGrid_->SelectedTile(); }
void EnergyBoostTutorial::Reselect() { mergeGrid_->SetSelectedTile(selected_); }

TutorialPhase EnergyBoostTutorial::Build() {
    auto& t = *triggers_;
    auto& f = *find_;
    auto& a = *actions_;
    auto unlocked = [this] { return EnergyBoostUnlocked(); };
    // The button must exist when it is looked up, whereas the view below may be missing, since it
    // is absent until the second step opens it.
    auto button = [&f] { return f.ObjectByTutorialTag("EnergyBoostButton"); };
    auto view = [&f, this] { return f.ObjectByTutorialTag(shape_.View, true); };
    // A copy, so that the function given to ShowView owns its text and does not reach back into
    // this object.
    const std::string viewName = shape_.View;
    // Opening and closing the view are separate steps because a missing view also counts as
    // inactive; a single wait for that could be met before the view appears. The tap step checks
    // the unlock and the button again but not the selection, which it restores itself. It
    // completes on the boost level, not on a touch, so tapping elsewhere does not end it. The last
    // step waits until there is no touch before it allows deselection again.
    return TutorialBuilder::Phase(shape_.Phase)
        .Step("EnergyBoostStart")
        .StartedBy(
            t.All({t.Predicate([this] { return viewDisplayManager_->NothingDisplayed(); }), t.Predicate(unlocked),
                   t.Predicate([this] { return IsBoostableSelected(); }), t.IsObjectActiveInHierarchy(button(), true)}))
        .TakeAction(a.ShowOverlay(true))
        .TakeAction(a.Function([this] { SelectTile(); }))
        .TakeAction(a.TextHint(shape_.FirstHint, TextHintController::Area::UI, TextHintController::PositonLow))
        .TakeAction(a.Function([this] { mergeGrid_->SetBlockDeselect(true); }))
        .CompletedBy(t.AnyTouch())
        .SkipSave()
        .EndStep()
        .Step("ShowEnergyBoostTutorialScreen")
        // The view is looked up by its class name when the step acts, so the tutorial needs no
        // link to the view's library.
        .TakeAction(a.ShowView(
            [viewName] { return Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Named(viewName)}; }))
        .CompletedBy(t.IsObjectActive(view(), true))
        .SkipSave()
        .EndStep()
        .Step("CloseEnergyBoostTutorialScreen")
        .StartedBy(t.IsObjectActive(view(), true))
        .CompletedBy(t.IsObjectActive(view(), false))
        .SkipSave()
        .EndStep()
        .Step("TapEnergyIcon")
        .StartedBy(t.All({t.Predicate(unlocked), t.IsObjectActiveInHierarchy(button(), true)}))
        .TakeAction(a.Function([this] { Reselect(); }))
        .TakeAction(a.TextHint(shape_.SecondHint, TextHintController::Area::MergeArea, TextHintController::PositonLow))
        .TakeAction(a.Highlight(button()))
        .TakeAction(a.ShowOverlay(false))
        .ShowPointer(TutorialPointerType::Screen, f.PosByTutorialTag("EnergyBoostButton"),
                     f.ObjectByTutorialTag("MergeArea"), 0)
        .CompletedBy(t.Predicate([this] { return IsEnergyBoostActive(); }))
        .SkipSave()
        .EndStep()
        .Step("EnergyBoostExplain")
        .StartedBy(t.Not(t.AnyTouch()))
        .TakeAction(a.Function([this] { mergeGrid_->SetBlockDeselect(false); }))
        .SkipSave()
        .EndStep()
        .Done();
}

}  // namespace Pebblefen::Tutorial
