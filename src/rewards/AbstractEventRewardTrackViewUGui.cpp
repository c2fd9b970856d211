/*
 * Looks up the window's widgets by path, binds the rows once, and then works from three sources:
 * setter calls, a one-second tick that rewrites the countdown, and LateUpdate, which carries out a
 * waiting scroll. OnEnable and SetRows only raise scrollPending_, so several changes in one frame
 * cost one scroll. The tick subscription follows the enabled state of the view. Widgets that were
 * not found are skipped by the setters, so a window may leave some out.
 */
#include "rewards/AbstractEventRewardTrackViewUGui.h"

#include <algorithm>
#include <chrono>

#include "framework/core/INumberFormatter.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "platform/base/Log.h"
#include "platform/base/TypeName.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/CanvasDelay.h"

namespace Pebblefen::Rewards {

using View = AbstractEventRewardTrackViewUGui;

// The three timer services are stored before the base Construct runs, so they are already in place
// for anything it sets off.
void View::Construct(Di::Optional<Framework::Core::IntervalTimers> timers_,
                     Di::Optional<Framework::Core::ITimeProvider> timeProvider_,
                     Di::Optional<Framework::Core::INumberFormatter> numberFormatter_,
                     std::shared_ptr<Ui::BindingContext> ctx,
                     std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                     std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                     std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                     Di::Optional<Engine::Tweener> tweener) {
    timers = std::move(timers_);
    timeProvider = std::move(timeProvider_);
    numberFormatter = std::move(numberFormatter_);
    Ui::BindableSignalView::Construct(std::move(ctx), std::move(overlayView), std::move(viewDisplayManager),
                                      std::move(signals), std::move(viewPresenter), std::move(tweener));
}

namespace {

// A reference that is already set wins over the lookup. A missing child or component leaves the
// reference empty without an error.
template <class T>
void FindPart(Engine::GameObject* root, Engine::Ref<T>& part, const char* path) {
    if (part.Get() || !root) return;
    if (auto* child = root->Find(path))
        if (auto* component = child->GetComponent<T>()) part = component->template SelfRef<T>();
}

// The same rule as FindPart, but for the object itself, so no component is needed on it.
void FindObject(Engine::GameObject* root, Engine::Ref<Engine::GameObject>& part, const char* path) {
    if (part.Get() || !root) return;
    if (auto* child = root->Find(path)) part = child->SelfRef();
}

}  // namespace

void View::FindParts() {
    if (partsFound_) return;
    auto* owner = Owner();
    // Returns before the flag is set, so a call made without an owner does not use up the one
    // search.
    if (!owner) return;
    partsFound_ = true;
    // Without a "Window" child the paths below start at the owner itself.
    auto* window = owner->Find("Window");
    if (!window) window = owner;
    FindPart(window, Title, "Title");
    FindObject(window, SubtitleRoot, "Subtitle");
    FindPart(window, Subtitle, "Subtitle/Label");
    FindObject(window, Timer, "Timer");
    FindPart(window, TimeRemaining, "Timer/Label");
    FindPart(window, InfoButton, "InfoButton");
    FindPart(window, ProgressBar, "ProgressBar");
    FindPart(window, ProgressText, "ProgressBar/Label");
    FindPart(window, ProgressIcon, "ProgressBar/Icon");
    FindPart(window, Description, "Description");
    FindPart(window, RewardScrollRect, "List");
    FindObject(window, RewardListContainer, "List/Content");
    FindPart(window, PlayClaimButton, "PlayClaimButton");
    FindPart(window, PlayClaimButtonText, "PlayClaimButton/Label");
}

void View::Start() {
    // Comes before the base Start so that the references are filled for whatever it runs.
    // SetupBindings calls FindParts too; the second call does nothing.
    FindParts();
    Ui::BindableSignalView::Start();
}

// The path starts at the owner and has no fallback, unlike FindParts: a layout without "Window"
// gets no close handler here.
void View::BindCloseButton() {
    auto* owner = Owner();
    auto* close = owner ? owner->Find("Window/CloseButton") : nullptr;
    auto* button = close ? close->GetComponent<Engine::Button>() : nullptr;
    if (!button) return;
    Engine::Ref<View> self = SelfRef<View>();
    // Clearing first keeps a repeated call from closing twice, but it also drops listeners that
    // others added.
    button->onClick.RemoveAllListeners();
    // The listener holds a Ref and checks it, so a click after the view has gone does nothing.
    button->onClick.AddListener([self] {
        if (auto* view = self.Get()) view->CloseWithOutro();
    });
}

void View::SetupBindings() {
    if (bindingsReady) return;
    bindingsReady = true;  // a binding that failed is not tried again
    FindParts();
    auto* container = RewardListContainer.Get();
    if (!container) {
        Engine::Log::Error(Engine::ShortTypeName(std::type_index(typeid(*this))) +
                           ": RewardListContainer is not assigned; the reward track "
                           "cannot bind");
        return;
    }
    // The first child is the template that the rows are copied from, so an empty container cannot
    // be bound. This return, like the one above, also leaves the info button without its handler.
    if (container->Children().empty()) {
        Engine::Log::Error(Engine::ShortTypeName(std::type_index(typeid(*this))) + ": " + container->Name() +
                           " has no row template child to pool from");
        return;
    }
    BindRewardRows();
    if (auto* info = InfoButton.Get()) {
        info->onClick.RemoveAllListeners();
        Engine::Ref<View> self = SelfRef<View>();
        info->onClick.AddListener([self] {
            if (auto* view = self.Get()) view->ShowEventInfo();
        });
    }
}

// Binds nothing by default. A subclass calls BindRows with its row component here; otherwise
// SetRows fills the list but no row objects follow it.
void View::BindRewardRows() {}

void View::OnEnable() {
    Ui::BindableSignalView::OnEnable();
    SubscribeTimer();
    // Only asks for the scroll, because the row positions are not yet reliable at this point.
    scrollPending_ = true;
}

void View::OnDisable() {
    UnsubscribeTimer();
    Ui::BindableSignalView::OnDisable();
}

// Unsubscribes again in case OnDisable did not run; if it did, timerSubscribed is false and the
// call does nothing.
void View::OnDestroy() {
    UnsubscribeTimer();
    Ui::BindableSignalView::OnDestroy();
}

void View::SubscribeTimer() {
    // A second subscription would overwrite timerListener_, and the first listener could then no
    // longer be removed.
    if (!timers || timerSubscribed) return;
    Engine::Ref<View> self = SelfRef<View>();
    timerListener_ = timers->AddOnOneSecond([self] {
        if (auto* view = self.Get()) view->UpdateEventTimeRemaining();
    });
    timerSubscribed = true;
}

void View::UnsubscribeTimer() {
    if (!timers || !timerSubscribed) return;
    timers->RemoveOnOneSecond(timerListener_);
    timerListener_ = 0;
    timerSubscribed = false;
}

std::string View::TimeRemainingText(Engine::UtcTime end, Engine::UtcTime now,
                                    const Framework::Core::INumberFormatter& formatter) {
    // At exactly the end time this test fails and the formatter gets a zero span, so the text for
    // that moment is the formatter's choice.
    if (now > end) return "0M 0S";
    return formatter.FormatDuration(std::chrono::duration_cast<Framework::Core::TimeSpan>(end - now));
}

void View::UpdateEventTimeRemaining() {
    const auto end = EventEndDate();
    auto* text = TimeRemaining.Get();
    // With any of these missing, such as an event without an end date, the label keeps its last
    // text.
    if (!end || !text || !timeProvider || !numberFormatter) return;
    text->text = TimeRemainingText(*end, timeProvider->Now(), *numberFormatter);
}

// ---- Setters ---------------------------------------------------------------------------------

void View::SetTitle(const std::string& text) {
    if (auto* t = Title.Get()) t->text = text;
}

void View::SetSubtitle(const std::string& text) {
    if (auto* t = Subtitle.Get()) t->text = text;
    // Empty text hides the whole subtitle root, not just the label.
    if (auto* root = SubtitleRoot.Get()) root->SetActive(!text.empty());
}

void View::SetProgressIcon(const std::string& sprite) {
    // An empty name keeps the present icon rather than clearing it.
    if (sprite.empty()) return;
    if (auto* icon = ProgressIcon.Get()) icon->sprite = sprite;
}

void View::SetTimerActive(bool active) {
    if (auto* timer = Timer.Get()) timer->SetActive(active);
}

// Switches the window from description to bar: the empty description hides its own object, then
// the bar is shown. Values outside 0 to 1 are clamped, so 1.3 fills the bar and -0.2 empties it.
void View::SetProgress(float value, const std::string& text) {
    SetDescription({});
    SetProgressActive(true);
    if (auto* bar = ProgressBar.Get()) bar->SetValue(std::clamp(value, 0.0f, 1.0f), false);
    if (auto* t = ProgressText.Get()) t->text = text;
}

void View::SetDescription(const std::string& text) {
    // Text hides the bar, but empty text does not bring it back; that takes SetProgress or
    // SetProgressActive(true).
    if (!text.empty()) SetProgressActive(false);
    if (auto* d = Description.Get()) {
        d->text = text;
        if (auto* owner = d->Owner()) owner->SetActive(!text.empty());
    }
}

void View::SetProgressActive(bool active) {
    if (auto* bar = ProgressBar.Get())
        if (auto* owner = bar->Owner()) owner->SetActive(active);
}

void View::SetRows(std::vector<RewardListItem> items) {
    // Counted before the items are moved away. SiblingIndexFor needs this number to turn a tier
    // into a child index when the order is reversed.
    rowCount = static_cast<int>(items.size());
    if (ReverseRowOrder()) std::reverse(items.begin(), items.end());  // the last tier on top
    rewardItems.Replace(std::move(items));
    // A hidden window needs no request here, since OnEnable makes one when it is shown.
    if (Owner() && Owner()->ActiveInHierarchy()) scrollPending_ = true;
}

// Replaces the earlier action, so clicks do not pile up over repeated calls. An empty onClick
// leaves a labelled button that does nothing; whether it is interactable is set separately.
void View::SetActionButton(const std::string& label, std::function<void()> onClick) {
    auto* button = PlayClaimButton.Get();
    if (!button) return;
    button->onClick.RemoveAllListeners();
    if (auto* t = PlayClaimButtonText.Get()) t->text = label;
    if (onClick) button->onClick.AddListener(std::move(onClick));
}

void View::SetActionButtonInteractable(bool interactable) {
    if (auto* button = PlayClaimButton.Get()) button->interactable = interactable;
}

void View::CloseWithOutro() {
    auto* owner = Owner();
    auto* delay = owner ? owner->GetComponent<Ui::CanvasDelay>() : nullptr;
    // With no delay, or with nobody listening for its end, nothing would close the window after
    // the outro, so it closes at once.
    if (!delay || delay->OnDelayComplete.ListenerCount() == 0) {
        Close();
        return;
    }
    // The animator is optional: without one the delay still runs and its listeners do the closing.
    if (auto* animator = owner->GetComponent<Engine::Animator>()) animator->SetTrigger("Outro");
    delay->OnCloseButtonClicked();
}

// ---- Rows and scrolling ----------------------------------------------------------------------

int View::SiblingIndexFor(int row) const { return ReverseRowOrder() ? rowCount - row : row + 1; }

Engine::GameObject* View::RowObject(int row) const {
    auto* container = RewardListContainer.Get();
    if (!container) return nullptr;
    const int index = SiblingIndexFor(row);
    const auto& children = container->Children();
    // Child 0 is the template and is never returned as a row. With three tiers there are four
    // children: reversed, row 0 is child 3 and row 2 is child 1. Row 3 would give 0 and row -1
    // would give 4, and both are refused.
    if (index <= 0 || index >= static_cast<int>(children.size())) return nullptr;
    return children[static_cast<std::size_t>(index)].get();
}

// For content 1000 high in a viewport of 400 the range is 600. A row centre at 500 gives offset
// 300 and position 0.5. A centre at 100 gives -100, clamped to 0, so position 1; a centre at 950
// gives 750, clamped to 600, so position 0.
std::optional<float> View::CenteredScrollPosition(float contentHeight, float viewportHeight, float rowCentre) {
    const float range = contentHeight - viewportHeight;
    // Also keeps the division below from dividing by zero when content and viewport are equally
    // high.
    if (range <= 0) return std::nullopt;
    const float offset = rowCentre - viewportHeight * 0.5f;
    return 1.0f - std::clamp(offset, 0.0f, range) / range;
}

void View::LateUpdate() {
    Ui::BindableSignalView::LateUpdate();
    // Once the frame has laid the rows out.
    if (scrollPending_) {
        // Cleared before the attempt, so a scroll that gives up is not retried each frame but
        // waits for the next OnEnable or SetRows.
        scrollPending_ = false;
        ScrollToActiveItem();
    }
}

void View::ScrollToActiveItem() {
    auto* scroll = RewardScrollRect.Get();
    if (!scroll || rewardItems.Count() == 0) return;
    const int row = ScrollTargetRow();
    // The base ScrollTargetRow returns -1, so a track that does not override it stays where it is.
    if (row < 0) return;
    auto* rowObject = RowObject(row);
    auto* content = scroll->content.Get();
    if (!rowObject || !content) return;
    auto* viewport = scroll->viewport.Get();
    if (!viewport) viewport = scroll->Owner();
    // All three rectangles are in screen space. Row and content move together, so the distance
    // between them does not depend on the current scroll position.
    const auto contentRect = Engine::ScreenRectOf(*content);
    const auto viewportRect = Engine::ScreenRectOf(*viewport);
    const auto rowRect = Engine::ScreenRectOf(*rowObject);
    if (!contentRect || !viewportRect || !rowRect) return;
    // Screen rectangles grow downwards: the row's centre below the content's top.
    const auto position = CenteredScrollPosition(contentRect->h, viewportRect->h, rowRect->Center().y - contentRect->y);
    if (!position) return;
    // Only the vertical position changes; the horizontal one is written back as read.
    scroll->SetNormalizedPosition({scroll->NormalizedPosition().x, *position});
}

}  // namespace Pebblefen::Rewards
