/*
 * Describes the social feed tutorial as four steps: a pause, the insertion of a feed entry, a
 * pointer at the feed's badge and a pointer at the gift. Two small checks combine the remote
 * switch with flags from the order save data and decide whether the phase may start. Build passes
 * them on as predicates, so they are read when the trigger is evaluated, not when the phase is
 * built.
 */
#include "tutorial/definitions/features/SocialFeedTutorial.h"

#include "data/records/OrderState.h"
#include "framework/data/ISaveManager.h"
#include "tutorial/definitions/features/IFeatureTutorialSettings.h"
#include "tutorial/engine/Actions.h"
#include "tutorial/engine/Find.h"
#include "tutorial/engine/TextHintController.h"
#include "tutorial/engine/Triggers.h"
#include "tutorial/engine/TutorialBuilder.h"
#include "tutorial/triggers/ServiceTriggers.h"

namespace Pebblefen::Tutorial {

SocialFeedTutorial::SocialFeedTutorial(std::shared_ptr<Triggers> triggers, std::shared_ptr<Find> find,
                                       std::shared_ptr<Actions> actions,
                                       std::shared_ptr<IFeatureTutorialSettings> settings,
                                       std::shared_ptr<OrderRecord> orders)
    : triggers_(std::move(triggers)),
      find_(std::move(find)),
      actions_(std::move(actions)),
      settings_(std::move(settings)),
      orders_(std::move(orders)) {}

// The remote switch is tested first, so the saved order data is not read while social features are
// off.
bool SocialFeedTutorial::IsSocialEnabled() const {
    return settings_->IsSocialEnabled() && orders_->Data().IsSocialOrdersAvailable;
}

// False has two meanings here: the feed is still closed, or social features are off. Build
// therefore pairs its negation with IsSocialEnabled. With the remote switch off, the negation is
// true but IsSocialEnabled is false, so the phase does not start.
bool SocialFeedTutorial::IsFeedEnabled() const {
    return settings_->IsSocialEnabled() && orders_->Data().IsSocialFeedAvailable;
}

// The hub is made the first time it opens, so it is looked up allowing it to be missing: until
// then the step only waits.
TutorialPhase SocialFeedTutorial::Build() {
    auto& t = *triggers_;
    auto& f = *find_;
    auto& a = *actions_;
    // The lambdas capture this, so the tutorial object must outlive the phase's use of them. The
    // entry is inserted before the badge step, which waits for the badge to become active. Only
    // the last step leaves out SkipSave, so completing an earlier one saves nothing.
    return TutorialBuilder::Phase("SocialFeed")
        .Step("Delay")
        .StartedBy(t.All({t.Predicate([this] { return IsSocialEnabled(); }),
                          t.Predicate([this] { return !IsFeedEnabled(); }), t.OrderActive("SocialOrder-001", false)}))
        .TakeAction(a.DelaySeconds(2))
        .SkipSave()
        .EndStep()
        .Step("InsertFeedEntry")
        .StartedBy(t.IsObjectActive(f.ObjectByTutorialTag("MergeArea"), true))
        .TakeAction(a.SocialFeedEntry("Tutorial", "EagleDash"))
        .SkipSave()
        .EndStep()
        .Step("SocialAvailable")
        .StartedBy(t.IsObjectActive(f.ObjectByTutorialTag("SocialAvailable"), true))
        .ShowPointer(TutorialPointerType::Screen, f.PosByTutorialTag("SocialAvailable"),
                     f.ObjectByTutorialTag("MergeArea"), 0)
        .TakeAction(a.Highlight(f.ObjectByTutorialTag("SocialAvailable")))
        .TakeAction(a.TextHint("A friend has served you! Tap to open the activity feed.",
                               TextHintController::Area::MergeArea, TextHintController::PositonHigh))
        .CompletedBy(t.IsObjectActive(f.ObjectByTutorialTag("SocialFeedView", true), true))
        .SkipSave()
        .EndStep()
        .Step("ClaimSocialGift")
        .ShowPointer(TutorialPointerType::Screen, f.PosByTutorialTag("ClaimSocialGiftButton"),
                     f.ObjectByTutorialTag("SocialFeedView", true), 0)
        .TakeAction(a.Highlight(f.ObjectByTutorialTag("SocialGiftFrame")))
        .CompletedBy(
            t.Any({t.IsSocialRewardClaimed(), t.IsObjectActive(f.ObjectByTutorialTag("SocialFeedView", true), false)}))
        .EndStep()
        .Done();
}

}  // namespace Pebblefen::Tutorial
