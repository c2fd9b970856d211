/*
 * Pays for a board action with a rewarded ad and keeps that ad's daily count in the player record,
 * reached through the member pointers in limit_. Start and a minute listener keep the count
 * current, and Play hands the ad service callbacks that share the playing_ flag. The class
 * compares the count with no maximum and Play does not look at IsPlaying, so both checks belong to
 * the caller.
 */
#include "board/DailyAdPayment.h"

#include <chrono>
#include <string>

#include "board/BoardCommandSupport.h"
#include "core/ILocalizedTextProvider.h"
#include "data/records/PlayerState.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/SignalBus.h"
#include "rewards/IRewardedVideoPlayer.h"
#include "ui/MessageData.h"
#include "ui/MessageView.h"
#include "ui/SignalView.h"

namespace Pebblefen::Board {

namespace {

// The message view titled "AD_FAILED_TITLE" (localised when texts are there) with the ad's message.
void ShowAdFailed(Di::SignalBus& signals, const Core::ILocalizedTextProvider* texts, const std::string& message) {
    static constexpr const char* TitleKey = "AD_FAILED_TITLE";
    signals.Fire(Ui::SignalView::ShowViewSignal{
        .ViewToShow = Ui::ViewType::Of<Ui::MessageView>(),
        .Data = std::any(
            Ui::MessageData{.Title = texts ? texts->GetLocalString(TitleKey) : TitleKey, .Message = message})});
}

}  // namespace

bool ResetDailyAdCount(int& count, Framework::Data::SaveTime& lastReset, Engine::UtcTime now) {
    using namespace std::chrono;
    // At 07:30 on the 5th, today's 08:00 is still ahead, so the boundary steps back to 08:00 on
    // the 4th; at exactly 08:00 it is already today's.
    auto boundary = floor<days>(now) + hours(8);
    if (now < boundary) boundary -= days(1);
    // A reset stamped exactly on the boundary belongs to the new day and is not repeated.
    if (lastReset >= boundary) return false;
    const bool dropped = count != 0;
    count = 0;
    // Rounding down to milliseconds cannot put the stamp before the boundary, which is a whole
    // hour.
    lastReset = floor<milliseconds>(now);
    return dropped;
}

DailyAdPayment::DailyAdPayment(Limit limit, std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player,
                               std::shared_ptr<Framework::Core::ITimeProvider> time,
                               std::shared_ptr<Framework::Core::IntervalTimers> intervals,
                               std::shared_ptr<Di::SignalBus> signals,
                               std::shared_ptr<Rewards::IRewardedVideoPlayer> ads,
                               std::shared_ptr<Framework::Data::ISaveCommits> commits,
                               std::shared_ptr<Core::ILocalizedTextProvider> texts)
    : limit_(limit),
      player_(std::move(player)),
      time_(std::move(time)),
      intervals_(std::move(intervals)),
      signals_(std::move(signals)),
      ads_(std::move(ads)),
      commits_(std::move(commits)),
      texts_(std::move(texts)) {}

// The minute listener holds a bare this, so it must be removed before the object goes.
DailyAdPayment::~DailyAdPayment() { Stop(); }

void DailyAdPayment::Start() {
    ResetIfNecessary();
    // A listener id of 0 means none, so a second Start adds no second listener and Stop can be
    // called at any time.
    if (!minuteListener_) minuteListener_ = intervals_->AddOnOneMinute([this] { ResetIfNecessary(); });
}

void DailyAdPayment::Stop() {
    if (minuteListener_) intervals_->RemoveOnOneMinute(minuteListener_);
    minuteListener_ = 0;
}

void DailyAdPayment::ResetIfNecessary() {
    auto& player = player_->Data();
    if (ResetDailyAdCount(player.*limit_.Count, player.*limit_.LastReset, time_->Now())) player_->ForceSave();
}

void DailyAdPayment::CountOne() {
    ++(player_->Data().*limit_.Count);
    player_->ForceSave();
}

void DailyAdPayment::Play(std::function<void()> onRewarded) {
    // Leaves before the flag is raised, and onRewarded is dropped without being run.
    if (!ads_) return ShowAdFailed(*signals_, texts_.get(), "No ad is available.");
    *playing_ = true;
    // The callbacks hold the flag weakly; a strong copy would keep it alive after the payment and
    // defeat their check.
    std::weak_ptr<bool> playing = playing_;
    Rewards::IRewardedVideoPlayer::Callbacks callbacks;
    // The flag lives as long as this payment: a reward that still finds it finds the payment.
    callbacks.OnRewarded = [this, playing, onRewarded = std::move(onRewarded)] {
        auto flag = playing.lock();
        if (!flag) return;
        *flag = false;
        // Held until the end of the callback, so the forced save in CountOne and the saves made by
        // onRewarded both fall within it.
        auto commit = BoardCommit(commits_);
        CountOne();
        onRewarded();
    };
    callbacks.OnClosed = [playing] {
        if (auto flag = playing.lock()) *flag = false;
    };
    // Works on its own copies of the signal bus and the texts, and uses the flag only to learn
    // whether the payment still exists.
    callbacks.OnFailed = [playing, signals = signals_, texts = texts_](const std::string& message) {
        auto flag = playing.lock();
        if (!flag) return;
        *flag = false;
        ShowAdFailed(*signals, texts.get(), message);
    };
    ads_->Play(limit_.Placement, std::move(callbacks));
}

}  // namespace Pebblefen::Board
