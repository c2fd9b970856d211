/*
 * Stores what a tutorial definition says about one step, for the runner to read later through the
 * getters. Nothing is run here: each call records its value and returns the step, so calls chain
 * until EndStep hands back the phase. The step only points to its phase and does not own it.
 */
#include "tutorial/engine/TutorialStep.h"

#include <stdexcept>

#include "tutorial/engine/TutorialPhase.h"

namespace Pebblefen::Tutorial {

namespace {
// The dialog player's default overlay: black at half opacity.
constexpr Data::RgbaColor kDefaultOverlay{0, 0, 0, 0.5f};
}  // namespace

TutorialStep::TutorialStep(std::string name, TutorialPhase* parent) : name_(std::move(name)), parent_(parent) {}

// The trigger must not be null, here and in CompletedBy and SkippedBy: IsStarted, IsCompleted and
// IsSkipped dereference theirs without a check. A step that leaves a call out keeps the default
// trigger from the header.
TutorialStep& TutorialStep::StartedBy(std::shared_ptr<Trigger> trigger) {
    startTrigger_ = std::move(trigger);
    return *this;
}

TutorialStep& TutorialStep::CompletedBy(std::shared_ptr<Trigger> trigger) {
    endTrigger_ = std::move(trigger);
    return *this;
}

TutorialStep& TutorialStep::SkippedBy(std::shared_ptr<Trigger> trigger) {
    skipTrigger_ = std::move(trigger);
    return *this;
}

TutorialStep& TutorialStep::TakeAction(std::shared_ptr<TutorialAction> action) {
    if (!action) throw std::invalid_argument("TutorialStep " + name_ + ": TakeAction without an action");
    // The action learns its phase and step names before it is stored, so the phase must have its
    // final name by now. A step without a parent passes an empty phase name.
    action->JoinStep(parent_ ? parent_->Name() : std::string(), name_);
    actions_.push_back(std::move(action));
    return *this;
}

TutorialStep& TutorialStep::ShowPointer(TutorialPointerType type, std::shared_ptr<Tutorial::PositionFinder> position,
                                        std::shared_ptr<ObjectFinder> parent, float delaySeconds) {
    pointers_.push_back({std::move(position), type, std::move(parent), delaySeconds});
    return *this;
}

// Without this call the overlay colour stays at the header's fully transparent value, so the
// half-opacity default applies only to steps that name a dialog.
TutorialStep& TutorialStep::PlayDialog(std::string knot) { return PlayDialog(std::move(knot), kDefaultOverlay); }

TutorialStep& TutorialStep::PlayDialog(std::string knot, Data::RgbaColor overlayColor) {
    dialogName_ = std::move(knot);
    dialogOverlayColor_ = overlayColor;
    return *this;
}

TutorialStep& TutorialStep::Block(std::shared_ptr<ObjectFinder> finder) {
    blocked_.push_back(std::move(finder));
    return *this;
}

TutorialStep& TutorialStep::SnapCamera(std::shared_ptr<Tutorial::PositionFinder> finder) {
    snapCameraTo_ = std::move(finder);
    return *this;
}

TutorialStep& TutorialStep::GuideText(std::string text) {
    guideText_ = std::move(text);
    return *this;
}

TutorialStep& TutorialStep::ClearGuide() {
    // Order matters in the chain: GuideText before this call loses its text, while GuideText after
    // it leaves both the flag and the new text set.
    clearGuide_ = true;
    guideText_.clear();
    return *this;
}

TutorialStep& TutorialStep::AllowPopups(bool allow) {
    popupsAllowed_ = allow;
    return *this;
}

TutorialStep& TutorialStep::SkipSave() {
    skipSaving_ = true;
    return *this;
}

// Needs a parent, unlike TakeAction, which accepts a step without one.
TutorialPhase& TutorialStep::EndStep() { return *parent_; }

}  // namespace Pebblefen::Tutorial
