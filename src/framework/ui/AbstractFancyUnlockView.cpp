/*
 * Runs an unlock splash from showing to closing by chaining a tween of the root opacity to a
 * timeline. SetupUnlock comes before Show, since it stores the type by which CurrentTimeline picks
 * the player. Show parks that player at time 0, the completed fade calls ActivateAnim to start it,
 * and its end is noticed through the player's events or by Update. Both ways of closing meet in
 * FinishClose. The flags carry the state: active_ while the timeline's end is awaited, isClosing_
 * from TapToClose on, closed_ once the close has run.
 */
#include "framework/ui/AbstractFancyUnlockView.h"

#include "framework/ui/AnimationManager.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TimelinePlayer.h"

namespace Pebblefen::Framework::Ui {

void AbstractFancyUnlockView::Constructor(std::shared_ptr<AnimationManager> animationManager,
                                          std::shared_ptr<Engine::Tweener> tweener) {
    animationManager_ = std::move(animationManager);
    tweener_ = std::move(tweener);
}

void AbstractFancyUnlockView::Awake() {
    // The directors come first: HideAllTimelines walks the map that SetDirectors fills.
    SetDirectors();
    if (auto* button = btnClose.Get()) button->onClick.AddListener([this] { TapToClose(); }, Lifetime());
    HideAllTimelines();
}

Engine::TimelinePlayer* AbstractFancyUnlockView::CurrentTimeline() const {
    auto it = directors_.find(unlockType_);
    return it == directors_.end() ? nullptr : it->second.Get();
}

PlayableDirectorController* AbstractFancyUnlockView::ControllerOf(Engine::TimelinePlayer& timeline) const {
    auto* object = timeline.Owner();
    return object ? object->GetComponent<PlayableDirectorController>() : nullptr;
}

PlayableDirectorController* AbstractFancyUnlockView::SetupUnlock(const std::string& type, const std::string& title,
                                                                 const std::string& description,
                                                                 const std::string& sprite, Engine::Color background,
                                                                 PlayableDirectorController::Parameters parameters) {
    unlockType_ = type;
    if (auto* text = txtTitle.Get()) text->text = title;
    // An empty description makes its panel's image transparent; any other text leaves the colour
    // alone. Reinitialize restores descBackgroundColor.
    if (description.empty()) SetDescriptionBackground(Engine::Color::Clear());
    if (auto* text = txtDescription.Get()) text->text = description;
    if (auto* image = imgSubject.Get()) image->sprite = sprite;
    if (auto* image = imgBackground.Get()) image->color = background;
    PlayableDirectorController* controller = nullptr;
    if (auto* timeline = CurrentTimeline()) {
        controller = ControllerOf(*timeline);
        if (controller) controller->SetParams(std::move(parameters));
    } else {
        // Not fatal: the texts and images are already filled in, and the caller gets null for the
        // controller.
        Engine::Log::Error("[FancyUnlock] No timeline for the unlock type " + type);
    }
    HideAllTimelines();
    return controller;
}

void AbstractFancyUnlockView::SetDescriptionBackground(Engine::Color color) {
    auto* panel = pnlDescription.Get();
    if (!panel) return;
    if (auto* image = panel->GetComponentInChildren<Engine::Image>(true)) image->color = color;
}

void AbstractFancyUnlockView::HideAllTimelines() {
    for (auto& [type, ref] : directors_) {
        auto* timeline = ref.Get();
        if (!timeline) continue;
        // Rewinding before Stop matters: if the stop reaches a listener left by ActivateAnim,
        // CheckEnded reads time 0, which is below any positive duration, and reports no end.
        timeline->SetTime(0);
        timeline->Evaluate();
        if (auto* object = timeline->Owner()) object->SetActive(false);
        timeline->Stop();
    }
}

float AbstractFancyUnlockView::Opacity() const {
    auto* group = rootCanvasGroup.Get();
    // A splash without a canvas group counts as fully opaque, so ScreenTap still lets taps
    // through.
    return group ? group->alpha : 1.0f;
}

void AbstractFancyUnlockView::SetOpacity(float alpha) {
    if (auto* group = rootCanvasGroup.Get()) group->alpha = alpha;
}

void AbstractFancyUnlockView::Fade(float to, std::function<void()> then) {
    // With nothing to animate, the opacity jumps to its target and `then` runs before Fade
    // returns; a TapToClose is then finished within the call.
    if (!tweener_ || !rootCanvasGroup) {
        SetOpacity(to);
        if (then) then();
        return;
    }
    // The tween's callbacks hold their own ref and test it at each step, so a canvas group that
    // disappears during the fade is skipped.
    auto group = rootCanvasGroup;
    auto tween = tweener_
                     ->To([group] { return group ? group->alpha : 1.0f; },
                          [group](float a) {
                              if (auto* g = group.Get()) g->alpha = a;
                          },
                          to, FadeSeconds, *this)
                     .SetEase(Engine::Ease::Linear)
                     .OnComplete(std::move(then));
    // Filed under this view, which is the key that Show, Hide and OnDestroy cancel by.
    if (animationManager_) animationManager_->AddAnimation(this, tween);
}

void AbstractFancyUnlockView::Show() {
    PreShow();
    AbstractQueuedView::Show();
    // Arms FinishClose again, which otherwise returns at once after an earlier close.
    closed_ = false;
    // Shown again (something queued over it came and went): the earlier fade stops here.
    if (animationManager_) animationManager_->Cancel(this);
    // Cleared before the timelines are stopped below, so neither Update nor a stop can report an
    // end during the fade-in.
    active_ = false;
    // The tween starts from the current alpha, so it has to be 0 before Fade is called.
    SetOpacity(0);
    Fade(1, [this] { ActivateAnim(); });
    HideAllTimelines();
    if (auto* timeline = CurrentTimeline()) {
        if (auto* controller = ControllerOf(*timeline)) controller->PrepareToPlay(*timeline, *this);
        // HideAllTimelines has just switched off every director's object, this one included, so
        // the current one is switched on again after it.
        if (auto* object = timeline->Owner()) object->SetActive(true);
        timeline->SetTime(0);
        timeline->Evaluate();
        timeline->Pause();
    }
    PostShow();
    showAction_.Invoke();
}

void AbstractFancyUnlockView::ActivateAnim() {
    auto* timeline = CurrentTimeline();
    if (!timeline) return;
    timeline->SetTime(0);
    timeline->Evaluate();
    if (auto* object = timeline->Owner()) object->SetActive(true);
    timeline->Play();
    // A repeated showing would otherwise add a second pair of listeners to the same player. This
    // clears all listeners of both events, not just the ones added here.
    timeline->paused.RemoveAllListeners();
    timeline->stopped.RemoveAllListeners();
    auto ref = timeline->SelfRef<Engine::TimelinePlayer>();
    auto check = [this, ref] {
        if (auto* t = ref.Get()) CheckEnded(*t);
    };
    timeline->paused.AddListener(check, Lifetime());
    timeline->stopped.AddListener(check, Lifetime());
    active_ = true;
    if (auto* controller = ControllerOf(*timeline)) controller->Show();
}

void AbstractFancyUnlockView::Update() {
    if (!active_) return;
    // Polling finds the end even when the player raises neither event.
    if (auto* timeline = CurrentTimeline()) CheckEnded(*timeline);
}

void AbstractFancyUnlockView::CheckEnded(Engine::TimelinePlayer& timeline) {
    // The events also fire for a pause midway: with a duration of 2 s, one at 1.2 s is ignored and
    // one at 2 s counts. Clearing active_ before the invoke keeps the end to one report per run,
    // whether the event or Update sees it first.
    if (!active_ || timeline.Time() < timeline.Duration()) return;
    active_ = false;
    animEnded_.Invoke();
}

void AbstractFancyUnlockView::ScreenTap(Engine::Vec2 position) {
    auto* object = Owner();
    // The comparison is exact: at an opacity of 0.99 the tap is still dropped.
    if (!object || !object->ActiveInHierarchy() || Opacity() != 1.0f) return;
    tapAction_.Invoke(position);
}

void AbstractFancyUnlockView::TapToClose() {
    if (isClosing_ || closed_) return;
    isClosing_ = true;
    Fade(0, [this] { FinishClose(); });
}

void AbstractFancyUnlockView::FinishClose() {
    if (closed_) return;
    // Set before the queue's hide, so a call that comes back into this view while it runs stops at
    // the check above.
    closed_ = true;
    // What the close needs, taken before the queue's hide may pool or destroy the splash.
    PlayableDirectorController* controller = nullptr;
    if (auto* timeline = CurrentTimeline()) controller = ControllerOf(*timeline);
    auto hideAction = hideAction_;
    // Named with its class to bypass this class's own Hide, which would only lead back here.
    AbstractQueuedView::Hide();
    if (controller) controller->Hide();
    hideAction.Invoke();
}

void AbstractFancyUnlockView::Hide() {
    if (animationManager_) animationManager_->Cancel(this);
    // Does nothing when a finished fade-out has already closed the splash; the timelines are
    // rewound either way.
    FinishClose();
    HideAllTimelines();
}

void AbstractFancyUnlockView::Reinitialize() {
    // As in Show, this precedes the stopping of the timelines. The directors and the unlock type
    // are kept; the next SetupUnlock replaces the type.
    active_ = false;
    hideAction_.RemoveAllListeners();
    tapAction_.RemoveAllListeners();
    SetDescriptionBackground(descBackgroundColor);
    HideAllTimelines();
    SetOpacity(1);
    isClosing_ = false;
    closed_ = false;
}

void AbstractFancyUnlockView::OnDestroy() {
    // The fade's completion captures this view, so it must not outlive it.
    if (animationManager_) animationManager_->Cancel(this);
    tapAction_.RemoveAllListeners();
}

}  // namespace Pebblefen::Framework::Ui
