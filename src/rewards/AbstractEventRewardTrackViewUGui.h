#pragma once
// The window of a reward track: a title, a subtitle, the time left, a progress bar (or a line of
// description in its place), a scrolling list of tier rows, an info button and one action button.
// It knows nothing of where the tiers come from: the achievement events' windows and other tracks
// fill it through the setters below.
//
// Rows are copies of the first child of "RewardListContainer" (the row template, which stays in
// front of them, inactive); with reversed rows (the default) the last tier is on top. While the
// window is active its countdown is redrawn every second, and each time it becomes active or gets
// new rows it scrolls once, after the frame's layout, to centre the row `ScrollTargetRow` names.
//
// Template fields (each may be left unset; unset, the child of the same name under "Window" is
// used): "Title", "SubtitleRoot", "Subtitle" (its child "Label" when unset), "Timer",
// "TimeRemaining" (the timer's "Label"), "InfoButton", "ProgressBar" (a Slider), "ProgressText"
// (the bar's "Label"), "ProgressIcon" (the bar's "Icon"), "Description", "RewardScrollRect" ("List"),
// "RewardListContainer" ("List/Content"), "PlayClaimButton", "PlayClaimButtonText" (the button's
// "Label").
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/di/Deps.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "rewards/RewardListItem.h"
#include "ui/binding/BindableList.h"
#include "ui/binding/BindableSignalView.h"

namespace Engine {
class Button;
class Image;
class ScrollRect;
class Slider;
class Text;
}  // namespace Engine
namespace Pebblefen::Framework::Core {
class IntervalTimers;
class INumberFormatter;
class ITimeProvider;
}  // namespace Pebblefen::Framework::Core

namespace Pebblefen::Rewards {

class AbstractEventRewardTrackViewUGui : public Ui::BindableSignalView {
public:
    void Construct(Di::Optional<Framework::Core::IntervalTimers> timers,
                   Di::Optional<Framework::Core::ITimeProvider> timeProvider,
                   Di::Optional<Framework::Core::INumberFormatter> numberFormatter,
                   std::shared_ptr<Ui::BindingContext> ctx,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   Di::Optional<Engine::Tweener> tweener);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void SetTitle(const std::string& text);
    void SetSubtitle(const std::string& text);
    void SetProgressIcon(const std::string& sprite);
    void SetTimerActive(bool active);
    void SetProgress(float value, const std::string& text);
    void SetDescription(const std::string& text);
    void SetProgressActive(bool active);
    void SetRows(std::vector<RewardListItem> items);
    void SetActionButton(const std::string& label, std::function<void()> onClick);
    void SetActionButtonInteractable(bool interactable);
    // Closes at once, or after the window's outro when it has a close delay whose end closes it.
    void CloseWithOutro();
    void SubscribeTimer();
    void UnsubscribeTimer();
    void UpdateEventTimeRemaining();
    // The container child that shows tier `row` (0-based, in tier order).
    int SiblingIndexFor(int row) const;
    template <class T>
    T* GetRow(int row) const {
        auto* child = RowObject(row);
        return child ? child->template GetComponent<T>() : nullptr;
    }
    template <class T>
    void BindRows() {
        if (auto* container = RewardListContainer.Get()) BindList<RewardListItem, T>(rewardItems, container);
    }

    // The vertical normalised position (1 top, 0 bottom) that centres a point `rowCentre` below
    // the content's top in a viewport of `viewportHeight`, as far as the content allows; none
    // when the content does not scroll.
    static std::optional<float> CenteredScrollPosition(float contentHeight, float viewportHeight, float rowCentre);
    // "0M 0S" once `now` is past `end`, else the formatter's duration.
    static std::string TimeRemainingText(Engine::UtcTime end, Engine::UtcTime now,
                                         const Framework::Core::INumberFormatter& formatter);

    const Ui::BindableList<RewardListItem>& Rows() const { return rewardItems; }
    bool IsTimerSubscribed() const { return timerSubscribed; }

    Engine::Ref<Engine::Text> Title, Subtitle, TimeRemaining, ProgressText, Description, PlayClaimButtonText;
    Engine::Ref<Engine::GameObject> SubtitleRoot, Timer, RewardListContainer;
    Engine::Ref<Engine::Button> InfoButton, PlayClaimButton;
    Engine::Ref<Engine::Slider> ProgressBar;
    Engine::Ref<Engine::Image> ProgressIcon;
    Engine::Ref<Engine::ScrollRect> RewardScrollRect;

protected:
    void SetupBindings() override;
    virtual void ShowEventInfo() = 0;
    virtual std::optional<Engine::UtcTime> EventEndDate() const = 0;
    virtual int ScrollTargetRow() const { return -1; }
    virtual bool ReverseRowOrder() const { return true; }
    virtual void BindRewardRows();
    // Fills the unset references from the window's children (see the file comment).
    void FindParts();
    // The window's "Window/CloseButton" closes it with its outro.
    void BindCloseButton();
    void ScrollToActiveItem();
    Engine::GameObject* RowObject(int row) const;

    Di::Optional<Framework::Core::IntervalTimers> timers;
    Di::Optional<Framework::Core::ITimeProvider> timeProvider;
    Di::Optional<Framework::Core::INumberFormatter> numberFormatter;
    Ui::BindableList<RewardListItem> rewardItems;
    bool timerSubscribed = false;
    bool bindingsReady = false;
    int rowCount = 0;

private:
    std::uint64_t timerListener_ = 0;
    bool scrollPending_ = false;
    bool partsFound_ = false;
};

}  // namespace Pebblefen::Rewards
