#include "board/BoardCommandSupport.h"

#include <chrono>

#include "board/IMergeTile.h"
#include "board/MergeGrid.h"
#include "core/ILocalizedTextProvider.h"
#include "data/records/PlayerState.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/SignalBus.h"
#include "rewards/IRewardedAds.h"
#include "ui/MessageData.h"
#include "ui/MessageView.h"
#include "ui/SignalView.h"

namespace Pebblefen::Board {

std::string TileText(const IMergeTile& tile) {
    return Data::ToString(tile.Type()) + " " + std::to_string(tile.Level());
}

Framework::Core::EventParameters TileParameters(const IMergeTile& tile) {
    return {{"Type", Data::ToString(tile.Type())}, {"Level", std::to_string(tile.Level())}};
}

std::optional<Framework::Data::ISaveCommits::Scope> BoardCommit(
    const std::shared_ptr<Framework::Data::ISaveCommits>& commits) {
    std::optional<Framework::Data::ISaveCommits::Scope> commit;
    if (commits) commit.emplace(commits->BeginCommit());
    return commit;
}

void RecordAndForceSave(MergeGrid& board, const std::shared_ptr<IMergeTile>& tile) {
    if (tile && tile->IsSpawned()) board.TrackTile(tile->GridPosition(), tile, true);
    board.ForceBoardSave();
}

bool ResetDailyAdCount(int& count, Framework::Data::SaveTime& lastReset, Engine::UtcTime now) {
    using namespace std::chrono;
    auto boundary = floor<days>(now) + hours(8);
    if (now < boundary) boundary -= days(1);
    if (lastReset >= boundary) return false;
    const bool dropped = count != 0;
    count = 0;
    lastReset = floor<milliseconds>(now);
    return dropped;
}

DailyAdCount::DailyAdCount(std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player,
                           std::shared_ptr<Framework::Core::ITimeProvider> time,
                           std::shared_ptr<Framework::Core::IntervalTimers> intervals, CountField count,
                           ResetField lastReset)
    : player_(std::move(player)),
      time_(std::move(time)),
      intervals_(std::move(intervals)),
      count_(count),
      lastReset_(lastReset) {}

DailyAdCount::~DailyAdCount() { Stop(); }

void DailyAdCount::Start() {
    ResetIfNecessary();
    if (!minuteListener_) minuteListener_ = intervals_->AddOnOneMinute([this] { ResetIfNecessary(); });
}

void DailyAdCount::Stop() {
    if (minuteListener_) intervals_->RemoveOnOneMinute(minuteListener_);
    minuteListener_ = 0;
}

void DailyAdCount::ResetIfNecessary() {
    auto& player = player_->Data();
    if (ResetDailyAdCount(player.*count_, player.*lastReset_, time_->Now())) player_->ForceSave();
}

void DailyAdCount::CountOne() {
    ++(player_->Data().*count_);
    player_->ForceSave();
}

void ShowAdFailed(Di::SignalBus& signals, const Core::ILocalizedTextProvider* texts, const std::string& message) {
    static constexpr const char* TitleKey = "AD_FAILED_TITLE";
    signals.Fire(Ui::SignalView::ShowViewSignal{
        .ViewToShow = Ui::ViewType::Of<Ui::MessageView>(),
        .Data = std::any(
            Ui::MessageData{.Title = texts ? texts->GetLocalString(TitleKey) : TitleKey, .Message = message})});
}

void BoardAdPlayer::Play(const std::shared_ptr<Rewards::IRewardedAds>& ads, const char* placement,
                         const std::shared_ptr<Di::SignalBus>& signals,
                         const std::shared_ptr<Core::ILocalizedTextProvider>& texts, std::function<void()> onRewarded) {
    if (!ads) return ShowAdFailed(*signals, texts.get(), "No ad is available.");
    *playing_ = true;
    std::weak_ptr<bool> playing = playing_;
    Rewards::IRewardedAds::Callbacks callbacks;
    callbacks.OnRewarded = [playing, onRewarded = std::move(onRewarded)] {
        auto flag = playing.lock();
        if (!flag) return;
        *flag = false;
        onRewarded();
    };
    callbacks.OnClosed = [playing] {
        if (auto flag = playing.lock()) *flag = false;
    };
    callbacks.OnFailed = [playing, signals, texts](const std::string& message) {
        auto flag = playing.lock();
        if (!flag) return;
        *flag = false;
        ShowAdFailed(*signals, texts.get(), message);
    };
    ads->Play(placement, std::move(callbacks));
}

}  // namespace Pebblefen::Board
