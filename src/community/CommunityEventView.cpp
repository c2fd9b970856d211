/*
 * Turns one CommunityEventViewData into the event window's texts, bars, tier buttons and
 * leaderboard rows, and turns taps back into signals and calls on injected services. Construct
 * stores the services, Initialize wires the buttons, and SetData then redraws the whole window
 * from its own copy of the data. The tap handlers read that copy later, together with the group
 * total and the first shown row that SetData left behind, so those must be refreshed together. A
 * shared showing counter ties sprites that load late to the SetData call that asked for them.
 * Services and template references may be absent, and the matching part of the window is then
 * skipped.
 */
#include "community/CommunityEventView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "community/CommunityEvent.h"
#include "data/TileType.h"
#include "framework/core/INumberFormatter.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldTransform.h"
#include "rewards/IInfoScreens.h"
#include "rewards/ITileClickHandler.h"
#include "rewards/RewardInfo.h"
#include "social/ViewSocialProfileCommand.h"
#include "ui/AvatarPortrait.h"
#include "ui/DynamicViewPresenter.h"
#include "ui/IAvatarPortraits.h"

namespace Pebblefen::Community {

using View = CommunityEventView;
// The string is the name a template uses and the pointer is the member it fills. The two differ
// where a static function already has the name: "PersonalFill" fills PersonalFillImage, because
// PersonalFill computes the figure. Each cast spells out the member's type, so changing that type
// in the header stops this table compiling until it is updated too.
PF_SIGNAL_VIEW(
    CommunityEventView, "CommunityEventView",
    .Field("PersonalLabel", static_cast<Engine::Ref<Engine::Text> View::*>(&View::PersonalLabel))
        .Field("PersonalRewardLabel", static_cast<Engine::Ref<Engine::Text> View::*>(&View::PersonalRewardLabel))
        .Field("CommunityLabel", static_cast<Engine::Ref<Engine::Text> View::*>(&View::CommunityLabel))
        .Field("LeaderboardText", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::LeaderboardText))
        .Field("RewardDetail", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::RewardDetail))
        .Field("AmountRemaining", static_cast<Engine::Ref<Engine::Text> View::*>(&View::AmountRemaining))
        .Field("FirstCommunityRewardImage",
               static_cast<Engine::Ref<Engine::Button> View::*>(&View::FirstCommunityRewardImage))
        .Field("SecondCommunityRewardImage",
               static_cast<Engine::Ref<Engine::Button> View::*>(&View::SecondCommunityRewardImage))
        .Field("ThirdCommunityRewardImage",
               static_cast<Engine::Ref<Engine::Button> View::*>(&View::ThirdCommunityRewardImage))
        .Field("InfoButton", static_cast<Engine::Ref<Engine::Button> View::*>(&View::InfoButton))
        .Field("WindowButton", static_cast<Engine::Ref<Engine::Button> View::*>(&View::WindowButton))
        .Field("NoLeaderboardText", static_cast<Engine::Ref<Engine::Text> View::*>(&View::NoLeaderboardText))
        .Field("PersonalFill", static_cast<Engine::Ref<Engine::Image> View::*>(&View::PersonalFillImage))
        .Field("CommunityFill", static_cast<Engine::Ref<Engine::Image> View::*>(&View::CommunityFillImage))
        .Field("FirstCommunityReward", static_cast<Engine::Ref<Engine::Button> View::*>(&View::FirstCommunityReward))
        .Field("SecondCommunityReward", static_cast<Engine::Ref<Engine::Button> View::*>(&View::SecondCommunityReward))
        .Field("ThirdCommunityReward", static_cast<Engine::Ref<Engine::Button> View::*>(&View::ThirdCommunityReward))
        .Field("CloseButton", static_cast<Engine::Ref<Engine::Button> View::*>(&View::CloseButton))
        .Field("PersonalReward", static_cast<Engine::Ref<Engine::Button> View::*>(&View::PersonalRewardButton))
        .Field("PersonalRewardImage", static_cast<Engine::Ref<Engine::Image> View::*>(&View::PersonalRewardImage))
        .Field("PersonalRewardAmount", static_cast<Engine::Ref<Engine::Text> View::*>(&View::PersonalRewardAmount))
        .Field("SlideIn", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::SlideIn))
        .Field("SlideInDistance", static_cast<float View::*>(&View::SlideInDistance))
        .Field("SlideInDuration", static_cast<float View::*>(&View::SlideInDuration)));

namespace {

// Gives three significant digits and drops trailing zeros: 1500 becomes "1.5K", 2000 becomes "2K"
// and 12345 becomes "12.3K". Values below 1000 are scaled as well, so 500 becomes "0.5K"; callers
// that want plain small numbers test for them first.
std::string Thousands(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", value / 1000.0);
    return std::string(text) + "K";
}

// A reference with no text behind it is passed over, so a template may leave a label out.
void SetText(const Engine::Ref<Engine::Text>& ref, const std::string& value) {
    if (auto* text = ref.Get()) text->text = value;
}

}  // namespace

void CommunityEventView::Construct(
    Di::Optional<Rewards::RewardInfo> rewardInfo, Di::Optional<Rewards::IInfoScreens> infoScreens,
    Di::Optional<Ui::IAvatarPortraits> portraits, Di::Optional<Framework::Core::INumberFormatter> numbers,
    std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager, std::shared_ptr<Di::SignalBus> signals,
    std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter, Di::Optional<Engine::Tweener> tweener,
    Di::Optional<Rewards::ITileClickHandler> tileClicks) {
    // The bus and the tweener are copied here because the base class needs them too and takes them
    // by move in the last call. Moving them into the members instead would hand the base empty
    // pointers.
    signals_ = signals;
    tileClicks_ = std::move(tileClicks);
    tweener_ = tweener;
    rewardInfo_ = std::move(rewardInfo);
    infoScreens_ = std::move(infoScreens);
    portraits_ = std::move(portraits);
    numbers_ = std::move(numbers);
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), std::move(tweener));
}

// Needs Construct to have run, since the info button's visibility depends on infoScreens_. Every
// listener captures this as a raw pointer and is registered with Lifetime(), and the loop
// listeners capture their tier or slot by value because the loop variable is gone by the time of a
// tap.
void CommunityEventView::Initialize() {
    if (auto* button = CloseButton.Get()) button->onClick.AddListener([this] { Close(); }, Lifetime());
    for (std::size_t tier = 0; tier < TierCount; ++tier)
        if (auto* button = TierButton(tier))
            button->onClick.AddListener([this, tier] { ClaimCommunityReward(tier); }, Lifetime());
    for (std::size_t tier = 0; tier < TierCount; ++tier)
        if (auto* image = TierImage(tier))
            image->onClick.AddListener([this, tier] { ShowRewardDetail(tier); }, Lifetime());
    if (auto* window = WindowButton.Get()) window->onClick.AddListener([this] { HideRewardDetail(); }, Lifetime());
    if (auto* info = InfoButton.Get()) {
        // With no information screens bound, the whole button object is hidden instead of being
        // left as a button that does nothing.
        if (info->Owner()) info->Owner()->SetActive(static_cast<bool>(infoScreens_));
        info->onClick.AddListener([this] { ShowInfo(); }, Lifetime());
    }
    // Rows are found by child name, "Row0" to "Row7". The listener keeps the slot number, not a
    // player, because the player shown in a slot changes with each refresh; ShowProfile works out
    // the player at the time of the tap.
    if (auto* rows = LeaderboardText.Get())
        for (std::size_t slot = 0; slot < RowSlots; ++slot)
            if (auto* row = rows->Find("Row" + std::to_string(slot)))
                if (auto* button = row->GetComponent<Engine::Button>())
                    button->onClick.AddListener([this, slot] { ShowProfile(slot); }, Lifetime());
    if (auto* reward = PersonalRewardButton.Get())
        reward->onClick.AddListener([this] { ClickPersonalReward(); }, Lifetime());
    HideRewardDetail();
    Ui::SignalView::Initialize();
}

// ---- Figures ----------------------------------------------------------------------------------------

float CommunityEventView::PersonalFill(const CommunityEventViewData& data) {
    // A finished track is tested first, so its bar stays full whatever score and target the data
    // still carries. The next test keeps a zero target out of the division. Otherwise 30 of 120
    // gives 0.25, and a score above the target stops at 1.
    if (data.PersonalRewardsCollected >= data.PersonalRewardsTotal) return 1.0f;
    if (data.PersonalTarget <= 0) return 1.0f;
    return std::clamp(static_cast<float>(data.PersonalScore) / static_cast<float>(data.PersonalTarget), 0.0f, 1.0f);
}

// Targets are running totals, so a tier's width is its target less the one before. With targets
// 100, 300 and 600 and 200 earned, the first tier is full (1/3) and leaves 100 of the second
// tier's 200, which adds half a share (1/6), so the bar stands at 0.5.
float CommunityEventView::CommunityFill(const std::vector<CommunityEventViewData::CommunityReward>& tiers,
                                        long long earned) {
    if (tiers.empty()) return 0.0f;
    const double share = 1.0 / static_cast<double>(tiers.size());
    double fill = 0;
    long long previous = 0;
    for (const auto& tier : tiers) {
        const long long width = tier.Target - previous;
        // The first tier the remaining score can't fill takes a partial share and ends the walk. A
        // width of zero or less skips this branch, which also keeps it from being a divisor, and
        // the tier counts as full. A negative score counts as zero.
        if (width > 0 && earned < width) {
            fill += static_cast<double>(std::max(0LL, earned)) / static_cast<double>(width) * share;
            break;
        }
        // From here on, earned holds just the points left over for the later tiers.
        earned -= std::max(0LL, width);
        previous = tier.Target;
        fill += share;
    }
    return static_cast<float>(std::clamp(fill, 0.0, 1.0));
}

std::string CommunityEventView::TierCaption(int target, long long earned) {
    // Reaching the target exactly is enough, the same test ShowTier uses to enable the button, so
    // caption and button agree.
    if (earned >= target) return "Claim!";
    if (target > 999) return Thousands(target);
    return std::to_string(target);
}

std::size_t CommunityEventView::FirstShownRow(const std::vector<CommunityEventViewData::LeaderboardRow>& rows) {
    const auto own = std::find_if(rows.begin(), rows.end(), [](const auto& row) { return row.IsPlayer; });
    // Without a player row there is nothing to centre on, and a list of eight rows or fewer fits
    // whole, so both start at the top. This also keeps the subtraction of RowSlots below from
    // wrapping round in unsigned arithmetic.
    if (own == rows.end() || rows.size() <= RowSlots) return 0;
    const auto index = static_cast<std::size_t>(own - rows.begin());
    if (index < 6) return 0;
    // The list's vertical position, 1 at the top and 0 at the bottom, turned into its first row.
    const double position = static_cast<double>(rows.size() - 1 - index) / static_cast<double>(rows.size());
    // Hidden is the number of rows that don't fit, and so the largest first row. For 20 rows with
    // the player at index 10, position is 9/20 = 0.45 and hidden is 12, so 0.55 * 12 = 6.6 rounds
    // to 7 and rows 7 to 14 are shown.
    const auto hidden = static_cast<double>(rows.size() - RowSlots);
    // Rounding can step past the player near the top of a long list, which is why the result is
    // clamped. With 1000 rows and the player at index 6, 0.007 * 992 = 6.944 rounds to 7, and the
    // upper bound brings it back to 6.
    const auto first = static_cast<std::size_t>(std::lround((1.0 - position) * hidden));
    // The player's row is always among those shown.
    return std::clamp(first, index + 1 > RowSlots ? index + 1 - RowSlots : 0, index);
}

// Without a number formatter the text falls back to Thousands, so 1200 reads "1.2K". Zero and
// negative amounts come out as plain numbers; ShowRewardDetail hides the label for those.
std::string CommunityEventView::RemainingText(long long remaining) const {
    if (remaining < 1000) return std::to_string(remaining);
    if (numbers_) return numbers_->ToKmb(static_cast<double>(remaining), 2, true);
    return Thousands(static_cast<double>(remaining));
}

bool CommunityEventView::IsRowTappable(const CommunityEventViewData::LeaderboardRow& row) {
    return !row.PlayerId.empty() && !row.IsSimulated;
}

// The group's total is the sum over all leaderboard items, not just the eight shown, so the
// community bar and the tier buttons depend on the list holding everyone who counts. Scores of
// 400, 300 and 100 give 800.
long long CommunityEventView::GroupEarned(const CommunityEventViewData& data) {
    long long total = 0;
    for (const auto& row : data.LeaderboardItems) total += row.Score;
    return total;
}

// ---- Showing ------------------------------------------------------------------------------------------

Engine::Button* CommunityEventView::TierImage(std::size_t tier) const {
    // The order of this table is the tier order, which must match CommunityRewards and
    // SharedRewardTrack. The result is null for a tier out of range or a reference the template
    // left unset.
    const Engine::Ref<Engine::Button>* refs[TierCount] = {&FirstCommunityRewardImage, &SecondCommunityRewardImage,
                                                          &ThirdCommunityRewardImage};
    return tier < TierCount ? refs[tier]->Get() : nullptr;
}

Engine::Button* CommunityEventView::TierButton(std::size_t tier) const {
    const Engine::Ref<Engine::Button>* refs[TierCount] = {&FirstCommunityReward, &SecondCommunityReward,
                                                          &ThirdCommunityReward};
    return tier < TierCount ? refs[tier]->Get() : nullptr;
}

// Reads earned_, so SetData must set the total before calling this. Claimed wins over reached: a
// claimed tier reads "Claimed" and takes no tap, although its target is still met.
void CommunityEventView::ShowTier(std::size_t tier, const CommunityEventViewData::CommunityReward& reward) {
    auto* button = TierButton(tier);
    if (!button) return;
    const bool reached = earned_ >= reward.Target;
    button->interactable = reached && !reward.IsClaimed;
    const std::string caption = reward.IsClaimed ? std::string("Claimed") : TierCaption(reward.Target, earned_);
    if (auto* owner = button->Owner())
        if (auto* text = owner->GetComponentInChildren<Engine::Text>(true)) text->text = caption;
}

void CommunityEventView::SetData(const std::any& data) {
    // The pointer form of any_cast gives null for an empty value or another type instead of
    // throwing. The window then keeps what it showed before.
    const auto* given = std::any_cast<CommunityEventViewData>(&data);
    if (!given) {
        Engine::Log::Error("[CommunityEventView] was given no CommunityEventViewData");
        return;
    }
    data_ = *given;
    const bool ahead = data_.PersonalRewardsCollected < data_.PersonalRewardsTotal;
    SetText(PersonalLabel, ahead ? std::to_string(data_.PersonalScore) + "/" + std::to_string(data_.PersonalTarget)
                                 : std::string("Complete!"));
    if (auto* fill = PersonalFillImage.Get()) fill->fillAmount = PersonalFill(data_);
    SetText(PersonalRewardLabel, std::to_string(data_.PersonalRewardsCollected) + " of " +
                                     std::to_string(data_.PersonalRewardsTotal) + " collected");

    // Must come before the first sprite request below. Each request remembers the current count,
    // so bumping it afterwards would make this showing's own late sprites look outdated and drop
    // them.
    ++*showing_;
    ShowPersonalReward();
    // An open bubble was filled from the previous data, so each refresh closes it; a tap fills it
    // again from the new data.
    HideRewardDetail();
    const bool hasRows = !data_.LeaderboardItems.empty();
    if (auto* rows = LeaderboardText.Get()) rows->SetActive(hasRows);
    SetText(NoLeaderboardText, "Earn " + std::to_string(data_.GroupRegistrationScore) + " " + data_.CurrencySpriteName +
                                   " to unlock the event!");
    if (auto* text = NoLeaderboardText.Get(); text && text->Owner()) text->Owner()->SetActive(!hasRows);
    ShowRows();

    // Set before the tiers are drawn, because ShowTier compares this total with each target, and
    // kept for the bubble's remaining points.
    earned_ = GroupEarned(data_);
    // The label measures the total against the last tier's target, so tiers are expected in rising
    // order. The target always takes the short form: 800 earned of 5000 reads "800/5K".
    const int last = data_.CommunityRewards.empty() ? 0 : data_.CommunityRewards.back().Target;
    SetText(CommunityLabel, (earned_ <= 999 ? std::to_string(earned_) : Thousands(static_cast<double>(earned_))) + "/" +
                                Thousands(last));
    if (auto* fill = CommunityFillImage.Get()) fill->fillAmount = CommunityFill(data_.CommunityRewards, earned_);
    // Runs over the buttons and not over the data, so a button whose tier is gone since the last
    // refresh is hidden.
    for (std::size_t tier = 0; tier < TierCount; ++tier) {
        auto* button = TierButton(tier);
        const bool present = tier < data_.CommunityRewards.size();
        if (button && button->Owner()) button->Owner()->SetActive(present);
        if (present) ShowTier(tier, data_.CommunityRewards[tier]);
    }
    ShowTierImages();
    // A refresh of the open window does not slide it in again.
    if (!isShowing_) PlaySlideIn();
    isShowing_ = true;
}

// Clearing the flag makes the next SetData count as a fresh opening, which slides the panel in
// again.
void CommunityEventView::OnDisable() {
    isShowing_ = false;
    Ui::SignalView::OnDisable();
}

void CommunityEventView::PlaySlideIn() {
    auto* panel = SlideIn.Get();
    if (!panel) return;
    // The rest position is read once, before the panel is first moved. Reading it on a later
    // opening could catch the panel partway through a slide and make that its new place to stop.
    if (!slideRestKnown_) {
        slideRest_ = panel->GetTransform().anchoredPosition;
        slideRestKnown_ = true;
    }
    // All movement goes through this helper, so slideOffset_ and the panel's position stay in
    // step. The offset is a distance still to go, subtracted from the resting y: 1400 is the
    // default start and 0 is at rest.
    auto place = [this](float offset) {
        slideOffset_ = offset;
        if (auto* moving = SlideIn.Get())
            moving->GetTransform().anchoredPosition = {slideRest_.x, slideRest_.y - offset};
    };
    // An earlier slide on this panel is ended first; otherwise two tweens would write its position
    // at once.
    if (tweener_) tweener_->KillTarget(*panel);
    // With no tweener or no duration the panel goes straight to its resting place, so the window
    // still opens properly.
    if (!tweener_ || SlideInDuration <= 0) return place(0);
    place(SlideInDistance);
    // The tween may outlive the view, so its callbacks hold a reference and look it up each time.
    // The place helper captures this as a raw pointer and may be called from the tween just after
    // that lookup succeeds.
    Engine::Ref<CommunityEventView> self = SelfRef<CommunityEventView>();
    tweener_
        ->To([self] { return self.Get() ? self.Get()->slideOffset_ : 0.0f; },
             [self, place](float v) {
                 if (self.Get()) place(v);
             },
             0.0f, SlideInDuration, *panel)
        .SetEase(Engine::Ease::OutCubic);
}

// Offset zero means at rest, which is also the state before the first slide and after place(0).
bool CommunityEventView::IsSlidingIn() const { return slideOffset_ != 0; }

void CommunityEventView::ShowPersonalReward() {
    auto* button = PersonalRewardButton.Get();
    auto* image = PersonalRewardImage.Get();
    const bool ahead = data_.PersonalRewardsCollected < data_.PersonalRewardsTotal;
    // The button appears for a reward still to be earned, or whenever the data names an image,
    // which can keep a picture up after the track is complete.
    const bool shown = (ahead && data_.PersonalReward) || !data_.PersonalRewardImage.empty();
    if (button && button->Owner()) button->Owner()->SetActive(shown);
    // A tap is taken just for tile rewards, matching the test in ClickPersonalReward; other
    // rewards are shown but have no information to open.
    if (button) button->interactable = ahead && data_.PersonalReward && data_.PersonalReward->IsTile();
    std::string amount = ahead ? data_.PersonalRewardAmount : std::string();
    // A currency carries no name of its own: its amount is shown.
    if (amount.empty() && ahead && data_.PersonalReward && rewardInfo_)
        amount = rewardInfo_->GetRewardAmount(*data_.PersonalReward);
    SetText(PersonalRewardAmount, amount);
    if (!image) return;
    if (ahead && data_.PersonalReward)
        ShowRewardSprite(image->Owner(), *data_.PersonalReward);
    else
        image->sprite = data_.PersonalRewardImage;
}

// The reward's value is text and has to parse to a known tile type. If it doesn't, or no click
// handler is bound, the tap does nothing.
void CommunityEventView::ClickPersonalReward() {
    if (!data_.PersonalReward || !tileClicks_) return;
    const auto& reward = *data_.PersonalReward;
    Data::TileType type = Data::TileType::None;
    if (!reward.IsTile() || !Data::TryParse(reward.Value, type)) return;
    tileClicks_->Click(type, reward.Level, reward.Seed);
}

void CommunityEventView::ShowRows() {
    auto* rows = LeaderboardText.Get();
    if (!rows) return;
    // Kept for ShowProfile, which must map a slot to the same item that is drawn here.
    firstShownRow_ = FirstShownRow(data_.LeaderboardItems);
    for (std::size_t slot = 0; slot < RowSlots; ++slot) {
        auto* object = rows->Find("Row" + std::to_string(slot));
        if (!object) continue;
        // Slot 3 with first row 7 shows item 10. Slots past the end of the list are switched off,
        // so rows from a longer earlier list don't linger.
        const std::size_t index = firstShownRow_ + slot;
        const bool shown = index < data_.LeaderboardItems.size();
        object->SetActive(shown);
        if (!shown) continue;
        const auto& row = data_.LeaderboardItems[index];
        auto text = [&](const char* name, const std::string& value) {
            if (auto* child = object->Find(name))
                if (auto* label = child->GetComponent<Engine::Text>()) label->text = value;
        };
        text("Rank", std::to_string(row.Rank));
        text("Name", row.IsPlayer ? row.Name + " (you)" : row.Name);
        text("Score", std::to_string(row.Score));
        // A real player's row opens the profile card; a simulated player's has none to open.
        const bool tappable = IsRowTappable(row);
        if (auto* button = object->GetComponent<Engine::Button>()) button->interactable = tappable;
        if (auto* mark = object->Find("Open")) mark->SetActive(tappable);
        // The player's own row is highlighted.
        if (auto* band = object->GetComponent<Engine::Image>())
            band->color = row.IsPlayer ? Engine::Color{1.0f, 0.88f, 0.51f, 0.8f} : Engine::Color{1, 1, 1, 0};
        // A portrait needs both the portrait service and a named player; otherwise the slot is
        // left as it is.
        if (auto* slotObject = object->Find("Portrait"); slotObject && portraits_ && !row.Name.empty())
            if (auto* portrait = portraits_->Attach(*slotObject, false)) portrait->LoadAvatar(row.PlayerId, row.Avatar);
    }
}

void CommunityEventView::ShowTierImages() {
    for (std::size_t tier = 0; tier < TierCount; ++tier) {
        auto* image = TierImage(tier);
        if (!image || !image->Owner()) continue;
        // A tier's picture needs an entry in both lists: CommunityRewards says the tier exists and
        // SharedRewardTrack says what it pays.
        const bool present = tier < data_.CommunityRewards.size() && tier < data_.SharedRewardTrack.size();
        image->Owner()->SetActive(present);
        if (!present || !rewardInfo_) continue;
        const auto& rewards = data_.SharedRewardTrack[tier].MultiReward;
        if (rewards.empty()) continue;
        // The picture stands for the tier's first reward alone; the bubble lists up to three.
        ShowRewardSprite(image->Owner()->Find("Icon"), rewards.front());
    }
}

void CommunityEventView::ShowRewardSprite(Engine::GameObject* icon, const Data::RewardData& reward) {
    auto* image = icon ? icon->GetComponent<Engine::Image>() : nullptr;
    if (!image || !rewardInfo_) return;
    // The sprite may arrive after the image or the view is gone, so the callback holds a reference
    // to the image and a weak pointer to the counter instead of this. It writes only if the
    // counter still lives, its value is unchanged and the image exists. A request made at count 4
    // is ignored once SetData has moved the count to 5.
    Engine::Ref<Engine::Image> target = image->SelfRef<Engine::Image>();
    std::weak_ptr<int> showing = showing_;
    const int generation = *showing_;
    // A sprite that arrives after the window was filled again is dropped.
    image->sprite =
        rewardInfo_->GetRewardSpriteOrPlaceholder(reward, [target, showing, generation](const std::string& loaded) {
            if (auto alive = showing.lock(); alive && *alive == generation && target) target->sprite = loaded;
        });
}

// ---- The detail bubble, the profile and the information screen ----------------------------------

std::string CommunityEventView::CellAmount(const Data::RewardData& reward) const {
    // Tries the looked-up name, then the looked-up amount, and last the name in the reward itself,
    // which is also the caption when no reward information is bound.
    std::string amount = rewardInfo_ ? rewardInfo_->GetRewardName(reward) : std::string();
    if (amount.empty() && rewardInfo_) amount = rewardInfo_->GetRewardAmount(reward);
    return amount.empty() ? reward.Name : amount;
}

bool CommunityEventView::IsRewardDetailVisible() const {
    auto* bubble = RewardDetail.Get();
    return bubble && bubble->ActiveSelf();
}

void CommunityEventView::HideRewardDetail() {
    // Index -1 means no tier. It is reset together with the bubble, so the next tap on any tier
    // opens it.
    rewardIndexDisplayed_ = -1;
    if (auto* bubble = RewardDetail.Get()) bubble->SetActive(false);
}

void CommunityEventView::ShowRewardDetail(std::size_t tier) {
    // A second tap on the same tier closes the bubble. A tap on another tier while it is open goes
    // on and refills it in place.
    if (IsRewardDetailVisible() && rewardIndexDisplayed_ == static_cast<int>(tier)) return HideRewardDetail();
    if (tier >= data_.SharedRewardTrack.size() || tier >= TierCount) return;
    rewardIndexDisplayed_ = static_cast<int>(tier);
    const auto& shown = data_.SharedRewardTrack[tier];
    auto* bubble = RewardDetail.Get();
    if (!bubble) return;
    for (std::size_t cell = 0; cell < BubbleCells; ++cell) {
        auto* object = bubble->Find("Cell" + std::to_string(cell));
        if (!object) continue;
        // Cells beyond the tier's rewards are switched off, since the bubble is shared by all
        // tiers and may still hold another tier's cells.
        const bool filled = cell < shown.MultiReward.size();
        object->SetActive(filled);
        if (!filled) continue;
        const auto& reward = shown.MultiReward[cell];
        if (auto* amount = object->Find("Amount"))
            if (auto* text = amount->GetComponent<Engine::Text>()) text->text = CellAmount(reward);
        ShowRewardSprite(object->Find("Icon"), reward);
    }
    const BubbleOffset& at = BubbleOffsets[tier];
    auto& place = bubble->GetTransform();
    // Top is measured downwards while the anchored y grows upwards, hence the minus: tier 1 stands
    // at (240, -720). Below, just the tail's x is changed, to 220 for that tier.
    place.anchoredPosition = {at.Left, -at.Top};
    if (auto* tail = bubble->Find("Tail")) tail->GetTransform().anchoredPosition.x = at.TailLeft;
    // The bubble uses the track's TargetValue while the claim button uses the Target in
    // CommunityRewards, so both lists must carry the same figure for the two to agree. A target of
    // 5000 with 3800 earned leaves 1200; at zero or less the line is hidden.
    const long long remaining = static_cast<long long>(shown.TargetValue) - earned_;
    SetText(AmountRemaining, RemainingText(remaining) + " more to go");
    if (auto* text = AmountRemaining.Get(); text && text->Owner()) text->Owner()->SetActive(remaining > 0);
    bubble->SetActive(true);
}

void CommunityEventView::ShowProfile(std::size_t slot) {
    // Undoes the mapping of ShowRows. An empty slot gives an index past the list and is ignored.
    const std::size_t index = firstShownRow_ + slot;
    if (index >= data_.LeaderboardItems.size() || !signals_) return;
    // The tappable test is repeated here because this method is public and can be called without
    // going through the row's button.
    const auto& row = data_.LeaderboardItems[index];
    if (!IsRowTappable(row)) return;
    signals_->Fire(Social::ViewSocialProfileCommand::InvokeSignal{row.PlayerId, row.Name, ProfileReason, std::nullopt});
}

void CommunityEventView::ShowInfo() {
    if (infoScreens_) infoScreens_->ShowScreen(InfoScreen, 2);
}

void CommunityEventView::ClaimCommunityReward(std::size_t tier) {
    if (tier >= data_.CommunityRewards.size()) return;
    auto* button = TierButton(tier);
    CommunityEvent::ClaimCommunityRewardSignal claim;
    claim.EventId = data_.EventId;
    claim.TouchPosition = button && button->Owner() ? Engine::WorldPositionOf(*button->Owner()) : Engine::Vec2{};
    claim.Index = static_cast<int>(tier);
    const int target = data_.CommunityRewards[tier].Target;
    // The completion may run after the view is gone, so it holds a weak pointer to the view's
    // lifetime and checks it before touching this.
    std::weak_ptr<void> alive = Lifetime();
    // The tier is shown as claimed when this completion runs, not when the signal is fired. The
    // claim is also written to data_, so the view's copy agrees with the button.
    claim.OnComplete = [this, alive, tier, target] {
        if (alive.expired()) return;
        data_.CommunityRewards[tier].IsClaimed = true;
        ShowTier(tier, {target, true});
    };
    if (signals_) signals_->Fire(claim);
}

}  // namespace Pebblefen::Community
