#pragma once
// One named step of a tutorial phase: when it may start, what it does while it runs (a dialog,
// actions, pointers, a guide text, blocked objects, a camera move), and when it is complete or may
// be skipped. Written with the builder's chain (TutorialBuilder.h); the step calls return the step
// itself, EndStep its phase. Calls that set one value replace the earlier one; TakeAction,
// ShowPointer and Block add in call order.
#include <memory>
#include <string>
#include <vector>

#include "data/DataTypes.h"
#include "tutorial/engine/ObjectFinder.h"
#include "tutorial/engine/PositionFinder.h"
#include "tutorial/engine/Trigger.h"
#include "tutorial/engine/TutorialAction.h"
#include "tutorial/engine/TutorialPointerType.h"

namespace Pebblefen::Tutorial {

class TutorialPhase;

class TutorialStep {
public:
    struct Pointer {
        std::shared_ptr<Tutorial::PositionFinder> PositionFinder;
        TutorialPointerType Type = TutorialPointerType::None;
        std::shared_ptr<ObjectFinder> ParentFinder;  // may be none
        float Delay = 0;                             // seconds before it shows
    };

    TutorialStep(std::string name, TutorialPhase* parent);

    // ---- The builder's calls ----
    TutorialStep& StartedBy(std::shared_ptr<Trigger> trigger);
    TutorialStep& CompletedBy(std::shared_ptr<Trigger> trigger);
    TutorialStep& SkippedBy(std::shared_ptr<Trigger> trigger);
    TutorialStep& TakeAction(std::shared_ptr<TutorialAction> action);
    TutorialStep& ShowPointer(TutorialPointerType type, std::shared_ptr<Tutorial::PositionFinder> position,
                              std::shared_ptr<ObjectFinder> parent, float delaySeconds);
    // The dialog player's default overlay colour (black at half opacity).
    TutorialStep& PlayDialog(std::string knot);
    TutorialStep& PlayDialog(std::string knot, Data::RgbaColor overlayColor);
    TutorialStep& Block(std::shared_ptr<ObjectFinder> finder);
    TutorialStep& SnapCamera(std::shared_ptr<Tutorial::PositionFinder> finder);
    TutorialStep& GuideText(std::string text);
    // Sets the clear-guide flag and empties the guide text.
    TutorialStep& ClearGuide();
    TutorialStep& AllowPopups(bool allow);
    TutorialStep& SkipSave();
    TutorialPhase& EndStep();

    // ---- Read by the runner ----
    const std::string& Name() const { return name_; }
    const std::shared_ptr<Trigger>& StartTrigger() const { return startTrigger_; }
    const std::shared_ptr<Trigger>& EndTrigger() const { return endTrigger_; }
    const std::shared_ptr<Trigger>& SkipTrigger() const { return skipTrigger_; }
    const std::vector<std::shared_ptr<TutorialAction>>& Actions() const { return actions_; }
    const std::vector<Pointer>& Pointers() const { return pointers_; }
    const std::string& DialogName() const { return dialogName_; }  // empty: no dialog
    Data::RgbaColor DialogOverlayColor() const { return dialogOverlayColor_; }
    const std::vector<std::shared_ptr<ObjectFinder>>& Blocked() const { return blocked_; }
    const std::shared_ptr<Tutorial::PositionFinder>& SnapCameraTo() const { return snapCameraTo_; }
    bool SkipSaving() const { return skipSaving_; }
    bool ClearGuideText() const { return clearGuide_; }
    const std::string& TutorialGuideText() const { return guideText_; }
    bool IsPopupAllowed() const { return popupsAllowed_; }
    bool IsStarted() const { return startTrigger_->IsTriggered(); }
    bool IsCompleted() const { return endTrigger_->IsTriggered(); }
    bool IsSkipped() const { return skipTrigger_->IsTriggered(); }

private:
    friend class TutorialPhase;
    std::string name_;
    std::string guideText_;
    bool clearGuide_ = false;
    std::shared_ptr<Trigger> startTrigger_ = std::make_shared<AlwaysTrigger>();
    std::shared_ptr<Trigger> endTrigger_ = std::make_shared<AlwaysTrigger>();
    std::shared_ptr<Trigger> skipTrigger_ = std::make_shared<NeverTrigger>();
    bool popupsAllowed_ = true;
    std::vector<std::shared_ptr<TutorialAction>> actions_;
    std::vector<Pointer> pointers_;
    std::string dialogName_;
    Data::RgbaColor dialogOverlayColor_{0, 0, 0, 0};
    std::vector<std::shared_ptr<ObjectFinder>> blocked_;
    std::shared_ptr<Tutorial::PositionFinder> snapCameraTo_;
    TutorialPhase* parent_;
    bool skipSaving_ = false;
};

}  // namespace Pebblefen::Tutorial
