/*
 * Runs the window of a race in progress. SetData copies the given data and refreshes the
 * countdown, podium, tier progress and the two sticky copies of the player's row, while the list
 * follows rows_ through the binding made in SetupBindings. Update then keeps the time-dependent
 * parts current: the sticky rows each frame, the countdown about once a second. The figures come
 * from static functions that depend only on their arguments. Taps leave through signals or
 * OnProfileTapped, so the window changes no race state itself.
 */
#include "community/VavozurizArivCommunityEventView.h"

#include <algorithm>
#include <chrono>

#include "community/PlayerRankBarView.h"
#include "community/PvpCommunityEvent.h"
#include "framework/core/INumberFormatter.h"
#include "framework/core/ITimeProvider.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "rewards/IInfoScreens.h"
#include "rewards/RewardInfo.h"
#include "social/ViewSocialProfileCommand.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Community {

using View = VavozurizArivCommunityEventView;
PF_SIGNAL_VIEW(VavozurizArivCommunityEventView, "VavozurizArivCommunityEventView",
               .Field("eventTimeRemaining", &View::eventTimeRemaining)
                   .Field("personalProgressLevelText", &View::personalProgressLevelText)
                   .Field("personalProgressText", &View::personalProgressText)
                   .Field("personalProgress", &View::personalProgress)
                   .Field("personalProgressReward", &View::personalProgressReward)
                   .Field("goldPlayer", &View::goldPlayer)
                   .Field("silverPlayer", &View::silverPlayer)
                   .Field("bronzePlayer", &View::bronzePlayer)
                   .Field("playerRankTop", &View::playerRankTop)
                   .Field("playerRankBottom", &View::playerRankBottom)
                   .Field("LeaderboardScrollRect", &View::LeaderboardScrollRect)
                   .Field("PlayerRankBarContainer", &View::PlayerRankBarContainer)
                   .Field("LockedObject", &View::LockedObject)
                   .Field("RewardTrackButton", &View::RewardTrackButton)
                   .Field("InfoButton", &View::InfoButton)
                   .Field("CloseButton", &View::CloseButton)
                   .Field("trackCompletedSprite", &View::trackCompletedSprite));

namespace {

// A template may leave a text out; an unset reference is skipped.
void Write(const Engine::Ref<Engine::Text>& ref, const std::string& value) {
    if (auto* text = ref.Get()) text->text = value;
}

}  // namespace

void VavozurizArivCommunityEventView::Construct(
    std::shared_ptr<Ui::BindingContext> ctx, std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager, std::shared_ptr<Di::SignalBus> signals,
    std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter, std::shared_ptr<Engine::Tweener> tweener,
    Di::Optional<Framework::Core::ITimeProvider> time, Di::Optional<Framework::Core::INumberFormatter> numbers,
    Di::Optional<Rewards::RewardInfo> rewardInfo, Di::Optional<Rewards::IInfoScreens> infoScreens) {
    // Copied, not moved, because the base call below still needs the signals.
    signals_ = signals;
    time_ = time.Shared();
    numbers_ = numbers.Shared();
    rewardInfo_ = rewardInfo.Shared();
    infoScreens_ = infoScreens.Shared();
    Ui::BindableSignalView::Construct(std::move(ctx), std::move(overlayView), std::move(viewDisplayManager),
                                      std::move(signals), std::move(viewPresenter), std::move(tweener));
}

void VavozurizArivCommunityEventView::Initialize() {
    if (auto* button = CloseButton.Get()) button->onClick.AddListener([this] { Close(); }, Lifetime());
    if (auto* button = RewardTrackButton.Get())
        button->onClick.AddListener([this] { ShowRewardTrackView(); }, Lifetime());
    if (auto* button = InfoButton.Get()) {
        button->onClick.AddListener([this] { ShowInfo(); }, Lifetime());
        // Without info screens ShowInfo would do nothing, so the button is hidden rather than left
        // dead.
        if (button->Owner()) button->Owner()->SetActive(infoScreens_ != nullptr);
    }
    Ui::BindableSignalView::Initialize();
}

void VavozurizArivCommunityEventView::SetupBindings() {
    auto* container = PlayerRankBarContainer.Get();
    // A template without the row container gets no list; the podium and the progress still work.
    if (!container) return;
    // The callback binds a row's figures and its tap together, so an item that is bound again to
    // another player doesn't keep the former player's handler.
    BindList<PlayerRankBar>(rows_, container, [this](Engine::GameObject& item, const PlayerRankBar& row, int) {
        if (auto* bar = item.GetComponent<PlayerRankBarView>()) {
            bar->Bind(row);
            SetTap(*bar, row);
        }
    });
}

// ---- Figures ----------------------------------------------------------------------------------------

std::string VavozurizArivCommunityEventView::Countdown(Engine::UtcTime end, Engine::UtcTime now,
                                                       const Framework::Core::INumberFormatter* numbers) {
    // Only a moment strictly after the end counts as over; this also keeps negative durations from
    // the formatter.
    if (now > end) return "0M 0S";
    const auto left = std::chrono::duration_cast<Framework::Core::TimeSpan>(end - now);
    if (numbers) return numbers->FormatDuration(left);
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(left).count();
    return std::to_string(minutes / 60) + "H " + std::to_string(minutes % 60) + "M";
}

bool VavozurizArivCommunityEventView::IsTrackComplete(const ViewData& d) {
    // The index is zero-based, so it equals the track's size once the last tier is taken. An empty
    // track counts as complete, since 0 >= 0.
    return d.NextPersonalRewardIndex >= static_cast<int>(d.PersonalRewardTrack.size());
}

float VavozurizArivCommunityEventView::ProgressFill(const ViewData& d) {
    // The test for a target below 1 also guards the division. Otherwise 30 of 120 fills 0.25, and
    // 150 of 120 is cut to 1.
    if (IsTrackComplete(d) || d.PersonalTargetValue < 1) return 1.0f;
    return std::clamp(static_cast<float>(d.PersonalCurrentValue) / static_cast<float>(d.PersonalTargetValue), 0.0f,
                      1.0f);
}

std::string VavozurizArivCommunityEventView::ProgressText(const ViewData& d) {
    if (IsTrackComplete(d)) return "Done!";
    return std::to_string(d.PersonalCurrentValue) + "/" + std::to_string(d.PersonalTargetValue);
}

std::string VavozurizArivCommunityEventView::LevelText(const ViewData& d) {
    // Turns the zero-based index into the level a player reads: index 2 shows "3". A complete
    // track has no current level, so the text is empty.
    return IsTrackComplete(d) ? std::string() : std::to_string(d.NextPersonalRewardIndex + 1);
}

// ---- Showing ------------------------------------------------------------------------------------------

void VavozurizArivCommunityEventView::SetData(const std::any& any) {
    const auto* given = std::any_cast<ViewData>(&any);
    // Data of another type is ignored and the window keeps what it showed before.
    if (!given) return;
    data_ = *given;
    RefreshCountdown();
    // The podium below reads data_ and not rows_, so it doesn't depend on when the list has made
    // its items.
    rows_.Replace(data_.LeaderboardEntries);
    if (auto* locked = LockedObject.Get()) locked->SetActive(data_.LeaderboardEntries.empty());
    PlayerRankBarView* podium[] = {goldPlayer.Get(), silverPlayer.Get(), bronzePlayer.Get()};
    for (std::size_t i = 0; i < 3; ++i) {
        auto* slot = podium[i];
        if (!slot) continue;
        // Unlike a list row, a podium slot stays visible without a player. With one entry, gold is
        // bound and silver and bronze take their empty look.
        if (i < data_.LeaderboardEntries.size())
            slot->BindPodium(data_.LeaderboardEntries[i]);
        else
            slot->BindPodiumEmpty();
        // The handler of an empty slot is cleared as well; otherwise a tap would open the profile
        // of the player who stood there before.
        if (i < data_.LeaderboardEntries.size())
            SetTap(*slot, data_.LeaderboardEntries[i]);
        else
            slot->OnTapped = {};
    }
    Write(personalProgressLevelText, LevelText(data_));
    Write(personalProgressText, ProgressText(data_));
    if (auto* bar = personalProgress.Get()) bar->fillAmount = ProgressFill(data_);
    // A complete track shows its own sprite. Otherwise the sprite is looked up from the reward
    // when there is one and rewardInfo_ exists, and the sprite named in the data is the last
    // resort.
    if (auto* image = personalProgressReward.Get()) {
        if (IsTrackComplete(data_))
            image->sprite = trackCompletedSprite;
        else if (data_.PersonalReward && rewardInfo_)
            image->sprite = rewardInfo_->GetRewardSpriteOrPlaceholder(
                *data_.PersonalReward, [target = personalProgressReward](const std::string& sprite) {
                    // The lookup can answer later, when the image may be gone, so the callback
                    // resolves the reference again instead of keeping a raw pointer.
                    if (auto* shown = target.Get()) shown->sprite = sprite;
                });
        else
            image->sprite = data_.PersonalRewardSprite;
    }
    // The sticky copies of the player's row; UpdateStickyRows shows the one the scroll asks for.
    playerLeaderboardView_ = {};
    // Both copies are filled in advance and hidden, so scrolling only has to switch them on and
    // off. With no own entry they keep their old content but stay hidden.
    for (auto* own : {playerRankTop.Get(), playerRankBottom.Get()}) {
        if (!own) continue;
        if (data_.PlayerEntry) {
            own->Bind(*data_.PlayerEntry);
            SetTap(*own, *data_.PlayerEntry);
        }
        if (own->Owner()) own->Owner()->SetActive(false);
    }
    UpdateStickyRows();
}

void VavozurizArivCommunityEventView::SetTap(PlayerRankBarView& bar, const PlayerRankBar& row) {
    // One test drives both the mark and the handler, so a bar never shows the mark without
    // reacting to a tap.
    const bool tappable = IsTappable(row);
    bar.ShowTapMark(tappable);
    if (tappable)
        bar.OnTapped = [this](const PlayerRankBar& r) { ShowProfile(r); };
    else
        bar.OnTapped = {};
}

VavozurizArivCommunityEventView::Sticky VavozurizArivCommunityEventView::StickyRows(const Engine::Rect& row,
                                                                                    const Engine::Rect& viewport) {
    // With a viewport from y 100 to 500, a row at 80 with height 60 gives Top, since 80 < 100. A
    // row at 470 ends at 530 and gives Bottom. Edges that just touch give neither, and a row
    // taller than the viewport can give both.
    return {row.y<viewport.y, row.y + row.h> viewport.y + viewport.h};
}

void VavozurizArivCommunityEventView::UpdateStickyRows() {
    auto* scroll = LeaderboardScrollRect.Get();
    auto* container = PlayerRankBarContainer.Get();
    // The search through the list runs only while no live row is remembered. SetData forgets the
    // row, and the list may not have made its items yet, so a failed search is simply repeated on
    // the next call.
    if (!playerLeaderboardView_.Get() && data_.PlayerEntry && container)
        for (auto* bar : container->GetComponentsInChildren<PlayerRankBarView>(false))
            if (bar->BoundData() && bar->BoundData()->UserId == data_.PlayerEntry->UserId) {
                playerLeaderboardView_ = bar->SelfRef<PlayerRankBarView>();
                break;
            }
    // Starts with neither copy shown. If the row, the scroll or a rectangle is missing, it stays
    // so and both copies are switched off below.
    Sticky sticky;
    auto* own = playerLeaderboardView_.Get();
    if (own && scroll && own->Owner() && scroll->Owner()) {
        // A scroll without a viewport of its own is measured by its owner's rectangle.
        auto* viewport = scroll->viewport.Get() ? scroll->viewport.Get() : scroll->Owner();
        const auto rowRect = Engine::ScreenRectOf(*own->Owner());
        const auto viewRect = Engine::ScreenRectOf(*viewport);
        if (rowRect && viewRect) sticky = StickyRows(*rowRect, *viewRect);
    }
    if (auto* top = playerRankTop.Get(); top && top->Owner()) top->Owner()->SetActive(sticky.Top);
    if (auto* bottom = playerRankBottom.Get(); bottom && bottom->Owner()) bottom->Owner()->SetActive(sticky.Bottom);
}

void VavozurizArivCommunityEventView::RefreshCountdown() {
    // Without a time provider the text is left as the template has it.
    if (time_) Write(eventTimeRemaining, Countdown(data_.EndDate, time_->Now(), numbers_.get()));
}

void VavozurizArivCommunityEventView::Update() {
    // The list scrolls under the player's finger: the sticky row follows it every frame.
    UpdateStickyRows();
    // Unscaled time keeps the countdown going when game time is slowed or paused. The rest above
    // one second may be thrown away, because the text is worked out from the clock and not from
    // this sum.
    sinceCountdown_ += GetRuntime().GetTime().unscaledDeltaTime;
    if (sinceCountdown_ < 1.0) return;
    sinceCountdown_ = 0;
    RefreshCountdown();
}

void VavozurizArivCommunityEventView::ShowRewardTrackView() {
    if (signals_) signals_->Fire(PvpCommunityEvent::ShowRewardTrackSignal{});
}

void VavozurizArivCommunityEventView::ShowInfo() {
    if (infoScreens_) infoScreens_->ShowScreen(InfoScreen, 2);
}

void VavozurizArivCommunityEventView::ShowProfile(const PlayerRankBar& row) {
    // A set handler replaces the signal entirely; the two never both run for one tap.
    if (OnProfileTapped) {
        OnProfileTapped(row);
        return;
    }
    if (signals_)
        signals_->Fire(Social::ViewSocialProfileCommand::InvokeSignal{
            row.UserId, row.PlayerName, "VavozurizArivCommunityEvent", {}});
}

}  // namespace Pebblefen::Community
