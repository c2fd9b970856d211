/*
 * Turns event values into the texts, fills, sprites and visibility of one button. The setters are
 * independent and can be called in any order, and each overwrites what an earlier call left on the
 * elements it touches. No values are kept for later redrawing, so callers must call a setter again
 * when its value changes. Number and time formatting and reward sprites come from two optional
 * services received in Construct.
 */
#include "ui/EventButton.h"

#include <cmath>

#include "platform/di/InjectorRegistry.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/IRewardSpriteLookup.h"

namespace Pebblefen::Ui {

PF_INJECTABLE_COMPONENT(EventButton, "EventButton",
                        .Field("Fill", &EventButton::Fill)
                            .Field("Progress", &EventButton::Progress)
                            .Field("Rank", &EventButton::Rank)
                            .Field("GroupRankBackground", &EventButton::GroupRankBackground)
                            .Field("GroupRank", &EventButton::GroupRank)
                            .Field("TimeRemaining", &EventButton::TimeRemaining)
                            .Field("Balance", &EventButton::Balance)
                            .Field("NotificationPip", &EventButton::NotificationPip)
                            .Field("Reward", &EventButton::Reward)
                            .Field("Claim", &EventButton::Claim)
                            .Field("Button", &EventButton::Button)
                            .Field("GroupRankBackgrounds", &EventButton::GroupRankBackgrounds)
                            .Field("OrderKey", &EventButton::OrderKey));

namespace {
// Switches the whole object that owns the element, not just the component, so its children go with
// it. Null is accepted, which lets callers pass Get() unchecked.
void Show(Engine::Component* element, bool shown) {
    if (element && element->Owner()) element->Owner()->SetActive(shown);
}
void Write(const Engine::Ref<Engine::Text>& text, std::string value) {
    if (auto* t = text.Get()) t->text = std::move(value);
}
}  // namespace

// Either service may be absent; the setters that use them test for null first.
void EventButton::Construct(Di::Optional<Framework::Core::INumberFormatter> numberFormatter,
                            Di::Optional<IRewardSpriteLookup> rewardInfo) {
    numberFormatter_ = std::move(numberFormatter);
    rewardInfo_ = std::move(rewardInfo);
}

void EventButton::SetProgress(int value, int target, const std::string& rewardIcon) {
    Write(Progress, std::to_string(value) + "/" + std::to_string(target));
    // A target of 0 or less gives an empty fill and avoids a division by zero. The casts keep the
    // fraction: 3 of 4 gives 0.75, where integer division would give 0.
    if (auto* fill = Fill.Get())
        fill->fillAmount = target < 1 ? 0.0f : static_cast<float>(value) / static_cast<float>(target);
    if (auto* reward = Reward.Get()) {
        Show(reward, !rewardIcon.empty());
        if (!rewardIcon.empty()) reward->sprite = rewardIcon;
    }
}

void EventButton::SetProgress(int value, int target, const Data::RewardData* reward) {
    // The empty icon name hides the reward image first, so it stays hidden when there is no reward
    // or no lookup. It is shown again below only if the lookup returns a sprite name.
    SetProgress(value, target, std::string());
    auto* image = Reward.Get();
    if (!reward || !image || !rewardInfo_) return;
    image->sprite = rewardInfo_->GetRewardSprite(*reward);
    Show(image, !image->sprite.empty());
}

// Sets the finished look without needing numbers; a later SetProgress call replaces it.
void EventButton::MarkProgressDone() {
    Write(Progress, "Done!");
    if (auto* fill = Fill.Get()) fill->fillAmount = 1;
    Show(Reward.Get(), false);
}

void EventButton::SetRank(int rank) {
    if (!Rank) return;
    // A rank of 0 or less means no rank to show, so the label is hidden; its text is still written
    // but not seen.
    Show(Rank.Get(), rank > 0);
    Write(Rank, std::to_string(rank));
}

void EventButton::SetGroupRank(int rank, bool useOrdinal) {
    if (!GroupRank) return;
    Show(GroupRank.Get(), true);
    Show(GroupRankBackground.Get(), true);
    // Unlike SetRank, a rank below 1 keeps the label visible as an invitation, and the background
    // keeps its present sprite.
    if (rank < 1) {
        Write(GroupRank, "Join!");
        return;
    }
    Write(GroupRank, useOrdinal ? ToOrdinal(rank) : std::to_string(rank));
    if (auto* background = GroupRankBackground.Get(); background && !GroupRankBackgrounds.empty()) {
        // Ranks start at 1 and the list at 0. With three backgrounds, rank 1 takes the first, rank
        // 3 the last, and rank 7 also the last, since ranks past the end share it.
        const std::size_t index = static_cast<std::size_t>(rank - 1);
        background->sprite =
            index < GroupRankBackgrounds.size() ? GroupRankBackgrounds[index] : GroupRankBackgrounds.back();
    }
}

std::string EventButton::ToOrdinal(int rank) {
    const std::string number = std::to_string(rank);
    if (rank < 1) return number;
    // 11, 12 and 13 take "th" despite their last digit, also within larger numbers, so this test
    // must come before the switch: 112 leaves 12 and gives "112th", while 121 leaves 21 and gives
    // "121st".
    const int hundred = rank % 100;
    if (hundred >= 11 && hundred <= 13) return number + "th";
    switch (rank % 10) {
        case 1: return number + "st";
        case 2: return number + "nd";
        case 3: return number + "rd";
        default: return number + "th";
    }
}

void EventButton::SetBalance(double balance) {
    if (!Balance) return;
    Show(Balance.Get(), true);
    // Small balances are written whole, rounded down: 999.9 becomes "999", not "1000". The
    // formatter is needed only from 1000 upwards in size, for negative amounts too.
    if (std::fabs(balance) < 1000)
        Write(Balance, std::to_string(static_cast<long long>(std::floor(balance))));
    else if (numberFormatter_)
        Write(Balance, numberFormatter_->ToKmb(balance, 1, true));
}

void EventButton::SetClaimActive(bool isActive) {
    if (auto* claim = Claim.Get()) claim->SetActive(isActive);
}

void EventButton::SetTimeRemaining(Framework::Core::TimeSpan span) {
    if (!TimeRemaining || !numberFormatter_) return;
    // An end time already passed is shown as zero time left, not as a negative duration.
    if (span.count() < 0) span = Framework::Core::TimeSpan::zero();
    Write(TimeRemaining, numberFormatter_->FormatDuration(span));
}

}  // namespace Pebblefen::Ui
