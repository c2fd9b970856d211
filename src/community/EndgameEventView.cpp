/*
 * Draws the event window from one EndgameEventViewData and turns its button presses into signals;
 * it keeps no score and grants no prize itself. SetData stores the data, fills the header texts
 * and calls ShowRows, which maps the fixed row slots onto a stretch of the leaderboard that
 * includes the player. The first row of that stretch, firstShownRow_, is shared with ViewProfile,
 * so a click resolves to the entry on screen. A one-second timer rewrites only the remaining time,
 * and the showing_ counter ties late sprite loads to the data they were requested for.
 */
#include "community/EndgameEventView.h"

#include <algorithm>
#include <cmath>

#include "community/EndgameEvent.h"
#include "data/records/AvatarState.h"
#include "data/records/RecordJson.h"
#include "framework/core/INumberFormatter.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/IInfoScreens.h"
#include "rewards/RewardInfo.h"
#include "social/SocialDocuments.h"
#include "social/ViewSocialProfileCommand.h"
#include "ui/AvatarPortrait.h"
#include "ui/DynamicViewPresenter.h"
#include "ui/IAvatarPortraits.h"

namespace Pebblefen::Community {

using View = EndgameEventView;
// Ties the names of the view's parts to its Ref members. The code below tests a Ref before using
// it, so a part that is absent is skipped.
PF_SIGNAL_VIEW(EndgameEventView, "EndgameEventView",
               .Field("BannerImage", static_cast<Engine::Ref<Engine::Image> View::*>(&View::BannerImage))
                   .Field("CurrencyImage", static_cast<Engine::Ref<Engine::Image> View::*>(&View::CurrencyImage))
                   .Field("PersonalFill", static_cast<Engine::Ref<Engine::Image> View::*>(&View::PersonalFill))
                   .Field("PersonalLabel", static_cast<Engine::Ref<Engine::Text> View::*>(&View::PersonalLabel))
                   .Field("PersonalRewardLabel",
                          static_cast<Engine::Ref<Engine::Text> View::*>(&View::PersonalRewardLabel))
                   .Field("NoLeaderboardText", static_cast<Engine::Ref<Engine::Text> View::*>(&View::NoLeaderboardText))
                   .Field("TimeRemainingText", static_cast<Engine::Ref<Engine::Text> View::*>(&View::TimeRemainingText))
                   .Field("Leaderboard", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::Leaderboard))
                   .Field("CollectButton", static_cast<Engine::Ref<Engine::Button> View::*>(&View::CollectButton))
                   .Field("CloseButton", static_cast<Engine::Ref<Engine::Button> View::*>(&View::CloseButton))
                   .Field("InfoButton", static_cast<Engine::Ref<Engine::Button> View::*>(&View::InfoButton)));

namespace {
void SetText(const Engine::Ref<Engine::Text>& ref, const std::string& value) {
    if (auto* text = ref.Get()) text->text = value;
}
// The layered avatar a group's record holds; none (the player id's preset) when it does not read.
std::optional<Data::AvatarState> AvatarOf(const std::optional<Backend::Fields>& fields) {
    // The avatar is filled in a local, so a record that throws halfway through reading leaves no
    // half-built avatar behind: the caller gets none.
    if (!fields) return std::nullopt;
    try {
        Data::AvatarState avatar;
        Data::RecordJson::FromRecordJson(Social::SocialDocuments::ToJson(Backend::DocumentValue(*fields)), avatar);
        return avatar;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
// Switches the part's whole object on or off, not just the component. A null part is accepted, so
// callers can pass Ref::Get() unchecked.
void SetShown(Engine::Component* part, bool shown) {
    if (part && part->Owner()) part->Owner()->SetActive(shown);
}
}  // namespace

void EndgameEventView::Construct(
    Di::Optional<Rewards::RewardInfo> rewardInfo, Di::Optional<Rewards::IInfoScreens> infoScreens,
    Di::Optional<Ui::IAvatarPortraits> portraits, Di::Optional<Framework::Core::INumberFormatter> numbers,
    Di::Optional<Framework::Core::ITimeProvider> time, Di::Optional<Framework::Core::IntervalTimers> timers,
    std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager, std::shared_ptr<Di::SignalBus> signals,
    std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter, Di::Optional<Engine::Tweener> tweener) {
    // Copied, not moved, because the same pointer is still handed on to the base Construct below.
    signals_ = signals;
    rewardInfo_ = std::move(rewardInfo);
    infoScreens_ = std::move(infoScreens);
    portraits_ = std::move(portraits);
    numbers_ = std::move(numbers);
    time_ = std::move(time);
    timers_ = std::move(timers);
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), std::move(tweener));
}

// The timer's callback captures this, so it has to be removed before the view is gone. An id of 0
// means that none was registered.
EndgameEventView::~EndgameEventView() {
    if (timers_ && secondListener_) timers_->RemoveOnOneSecond(secondListener_);
}

void EndgameEventView::Initialize() {
    if (auto* button = CloseButton.Get()) button->onClick.AddListener([this] { CustomClose(); }, Lifetime());
    if (auto* button = CollectButton.Get()) button->onClick.AddListener([this] { CollectRewards(); }, Lifetime());
    if (auto* info = InfoButton.Get()) {
        // Without information screens there is nothing to open, so the button is hidden.
        SetShown(info, static_cast<bool>(infoScreens_));
        info->onClick.AddListener([this] { ShowInfo(); }, Lifetime());
    }
    // Each listener captures its slot number, not a leaderboard entry, since the entries change
    // with the data; ViewProfile looks the entry up at the moment of the click.
    if (auto* rows = Leaderboard.Get())
        for (std::size_t slot = 0; slot < RowSlots; ++slot)
            if (auto* row = rows->Find("Row" + std::to_string(slot)))
                if (auto* button = row->GetComponent<Engine::Button>())
                    button->onClick.AddListener([this, slot] { ViewProfile(slot); }, Lifetime());
    // Ticks may come before the first SetData; UpdateEventTimeRemaining ignores them until
    // hasData_ is set.
    if (timers_) secondListener_ = timers_->AddOnOneSecond([this] { UpdateEventTimeRemaining(); });
    Ui::SignalView::Initialize();
}

// ---- Figures ----------------------------------------------------------------------------------------

int EndgameEventView::PlayerIndex(const std::vector<LeaderboardItemView>& rows) {
    // Gives the 0-based position in the full list, not the slot on screen, or -1 without a row of
    // the player. CollectRewards sends this value as the claimed place, so the order of the rows
    // matters.
    const auto own = std::find_if(rows.begin(), rows.end(), [](const auto& row) { return row.IsPlayer; });
    return own == rows.end() ? -1 : static_cast<int>(own - rows.begin());
}

std::size_t EndgameEventView::FirstShownRow(const std::vector<LeaderboardItemView>& rows) {
    const int own = PlayerIndex(rows);
    // The first six places, a player without a row (-1) and a list that fits the slots all start
    // at the top. Past this line own is not negative and there is at least one hidden row, which
    // the unsigned arithmetic below relies on.
    if (own < 6 || rows.size() <= RowSlots) return 0;
    const auto index = static_cast<std::size_t>(own);
    // The list's vertical position, 1 at the top and 0 at the bottom, turned into its first row.
    const double position = static_cast<double>(rows.size() - 1 - index) / static_cast<double>(rows.size());
    const auto hidden = static_cast<double>(rows.size() - RowSlots);
    // Since 1 - position is (index + 1) / size, the window moves down in step with the player's
    // place. If there were 10 slots, 30 rows and index 14, position would be 0.5 and hidden 20, so
    // the first row would be 10 and rows 10 to 19 would show. For the last index the result is
    // exactly hidden, so no slot is left empty at the end.
    const auto first = static_cast<std::size_t>(std::lround((1.0 - position) * hidden));
    // Keeps the player's row inside the window whatever the rounding gives: the first row is at
    // most index, and at least index + 1 - RowSlots, which puts the player in the last slot.
    return std::clamp(first, index + 1 > RowSlots ? index + 1 - RowSlots : 0, index);
}

std::string EndgameEventView::TimeRemaining() const {
    if (!time_) return {};
    const auto now = time_->Now();
    // Past the end the difference would be negative, so a fixed zero text is returned and the
    // formatter is not used.
    if (now > data_.EventEndDate) return "0M 0S";
    const auto left = std::chrono::duration_cast<Framework::Core::TimeSpan>(data_.EventEndDate - now);
    return numbers_ ? numbers_->FormatDuration(left) : std::string();
}

void EndgameEventView::UpdateEventTimeRemaining() {
    if (!hasData_) return;
    SetText(TimeRemainingText, TimeRemaining());
}

// ---- Showing ------------------------------------------------------------------------------------------

void EndgameEventView::SetData(const std::any& data) {
    // The pointer form of any_cast gives null for a wrong type instead of throwing; the window
    // then keeps the data it had.
    const auto* given = std::any_cast<EndgameEventViewData>(&data);
    if (!given) {
        Engine::Log::Error("[EndgameEventView] was given no EndgameEventViewData");
        return;
    }
    // New data can be collected again, even in a window that has already sent a claim.
    isRewardsCollected_ = false;
    data_ = *given;
    hasData_ = true;
    // Must come before ShowRows, whose sprite requests remember this number; requests made for the
    // previous data then no longer match.
    ++*showing_;
    const auto& e = data_.Event;
    if (auto* banner = BannerImage.Get(); banner && !e.Banner.empty()) banner->sprite = e.Banner;
    if (auto* currency = CurrencyImage.Get(); currency && !e.CurrencySprite.empty())
        currency->sprite = e.CurrencySprite;
    // The event has no personal track: the area reads complete.
    const bool ahead = e.PersonalRewardsCollected < e.PersonalRewardsTotal;
    // With rewards still to collect, a score of 30 and a target of 120 read "30/120"; otherwise
    // the score is followed by the currency's name.
    SetText(PersonalLabel, ahead ? std::to_string(e.PersonalScore) + "/" + std::to_string(e.PersonalTarget)
                                 : std::to_string(e.PersonalScore) + " " + e.CurrencySpriteName);
    // 30 of 120 fills a quarter. A target of 0 gives a full bar and avoids the division.
    if (auto* fill = PersonalFill.Get())
        fill->fillAmount = ahead && e.PersonalTarget > 0
                               ? std::clamp(static_cast<float>(e.PersonalScore) / e.PersonalTarget, 0.0f, 1.0f)
                               : 1.0f;
    SetText(PersonalRewardLabel, e.IsEventEnded ? std::string("The event has ended!") : std::string("Time left"));
    const bool hasRows = !data_.LeaderboardItems.empty();
    SetShown(NoLeaderboardText.Get(), !hasRows);
    SetText(NoLeaderboardText,
            "Earn " + std::to_string(e.GroupRegistrationScore) + " " + e.CurrencySpriteName + " to unlock the event!");
    if (auto* rows = Leaderboard.Get()) rows->SetActive(hasRows);
    ShowRows();
    // Follows the flag in the data, not the clock: when the countdown reaches zero in an open
    // window, the button stays hidden until SetData brings data marked as ended.
    SetShown(CollectButton.Get(), e.IsEventEnded);
    UpdateEventTimeRemaining();
}

void EndgameEventView::ShowRows() {
    auto* rows = Leaderboard.Get();
    if (!rows) return;
    const auto& items = data_.LeaderboardItems;
    const auto& track = data_.Event.SharedRewardTrack;
    // Stored because ViewProfile adds the clicked slot to it; both must use the same first row.
    firstShownRow_ = FirstShownRow(items);
    for (std::size_t slot = 0; slot < RowSlots; ++slot) {
        auto* object = rows->Find("Row" + std::to_string(slot));
        if (!object) continue;
        const std::size_t index = firstShownRow_ + slot;
        const bool shown = index < items.size();
        // Slots beyond the list are switched off, so a shorter list leaves no rows of the previous
        // one visible.
        object->SetActive(shown);
        if (!shown) continue;
        const auto& row = items[index];
        auto text = [&](const char* name, const std::string& value) {
            if (auto* child = object->Find(name))
                if (auto* label = child->GetComponent<Engine::Text>()) label->text = value;
        };
        text("Rank", std::to_string(row.Rank));
        text("Name", row.IsPlayer ? row.Name + " (you)" : row.Name);
        text("Score", std::to_string(row.Score));
        if (auto* badge = object->Find("Badge"))
            if (auto* image = badge->GetComponent<Engine::Image>()) {
                badge->SetActive(!row.RankSprite.empty());
                if (!row.RankSprite.empty()) image->sprite = row.RankSprite;
            }
        if (auto* band = object->GetComponent<Engine::Image>())
            band->color = row.IsPlayer ? Engine::Color{1.0f, 0.88f, 0.51f, 0.8f} : Engine::Color{1, 1, 1, 0.35f};
        // The prize of the row's place: the track's item there, the last item's beyond the list.
        const std::vector<Data::RewardData>* prize =
            track.empty() ? nullptr : &track[std::min(index, track.size() - 1)].MultiReward;
        // Icon children count from Reward1, while rows count from Row0. Rewards beyond RewardIcons
        // are not drawn, and an empty track hides all icons. With three items in the track, index
        // 7 uses item 2.
        for (std::size_t icon = 0; icon < RewardIcons; ++icon) {
            auto* child = object->Find("Reward" + std::to_string(icon + 1));
            if (!child) continue;
            const bool present = prize && icon < prize->size();
            child->SetActive(present);
            if (present) ShowRewardSprite(child->GetComponent<Engine::Image>(), (*prize)[icon]);
        }
        if (auto* slotObject = object->Find("Portrait"); slotObject && portraits_ && !row.Name.empty())
            if (auto* portrait = portraits_->Attach(*slotObject, false))
                portrait->LoadAvatar(row.PlayerId, AvatarOf(row.Avatar));
    }
}

void EndgameEventView::ShowRewardSprite(Engine::Image* image, const Data::RewardData& reward) {
    if (!image || !rewardInfo_) return;
    Engine::Ref<Engine::Image> target = image->SelfRef<Engine::Image>();
    // Held weakly so that a sprite arriving after the window is destroyed finds no counter and
    // touches nothing.
    std::weak_ptr<int> showing = showing_;
    const int generation = *showing_;
    // A sprite that arrives after the window was given new data is dropped.
    image->sprite =
        rewardInfo_->GetRewardSpriteOrPlaceholder(reward, [target, showing, generation](const std::string& loaded) {
            if (auto alive = showing.lock(); alive && *alive == generation && target) target->sprite = loaded;
        });
}

// ---- Claims, the profile and the information screen ---------------------------------------------

void EndgameEventView::CollectRewards() {
    // One claim per SetData: a second press is logged and sends no signal.
    if (isRewardsCollected_) {
        Engine::Log::Error("Rewards were already collected!");
        return;
    }
    if (signals_ && hasData_)
        signals_->Fire(
            EndgameEvent::ClaimEndgameRewardSignal{data_.Event.EventId, PlayerIndex(data_.LeaderboardItems)});
    isRewardsCollected_ = true;
    Close();
}

void EndgameEventView::CustomClose() {
    // Closing the window of an ended event also claims the prize, so a player who skips the
    // collect button does not lose it here. CollectRewards closes the window itself, hence the
    // return.
    if (hasData_ && data_.Event.IsEventEnded && !isRewardsCollected_) {
        CollectRewards();
        return;
    }
    Close();
}

void EndgameEventView::ShowInfo() {
    if (infoScreens_) infoScreens_->ShowScreen(InfoScreen, 2);
}

void EndgameEventView::ViewProfile(std::size_t slot) {
    // With firstShownRow_ 10, a click on slot 3 opens entry 13. An index past the list or an entry
    // without a player id does nothing.
    const std::size_t index = firstShownRow_ + slot;
    if (index >= data_.LeaderboardItems.size() || !signals_) return;
    const auto& row = data_.LeaderboardItems[index];
    if (row.PlayerId.empty()) return;
    signals_->Fire(Social::ViewSocialProfileCommand::InvokeSignal{row.PlayerId, row.Name, ProfileReason, std::nullopt});
}

}  // namespace Pebblefen::Community
