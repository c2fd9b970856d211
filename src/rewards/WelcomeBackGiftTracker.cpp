/*
 * Waits for two events, achievements started and clouds cleared, in whichever order they come; the
 * later one runs the first Check, and resumes after that run it again. Check measures the time
 * from previous_ to now and, when it is long enough, fires the signal that opens the gift view
 * with a claim key made from that stamp. Initialize must run before the events, so that previous_
 * holds the stored stamp.
 */
#include "rewards/WelcomeBackGiftTracker.h"

#include <chrono>

#include "data/StickerBookData.h"
#include "data/records/PlayerState.h"
#include "framework/core/IApplicationLifecycle.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "rewards/IAchievementsProgress.h"
#include "rewards/ICloudsCleared.h"
#include "rewards/RewardClaimKeys.h"
#include "rewards/WelcomeBackGiftView.h"
#include "ui/SignalView.h"
#include "ui/ViewType.h"

namespace Pebblefen::Rewards {

WelcomeBackGiftTracker::WelcomeBackGiftTracker(std::shared_ptr<PlayerRecord> player,
                                               Di::Optional<Framework::Core::ITimeProvider> time,
                                               std::shared_ptr<Di::SignalBus> signals,
                                               Di::Optional<Data::WelcomeBackGiftCatalog> catalog,
                                               Di::Optional<ICloudsCleared> clouds,
                                               Di::Optional<Framework::Core::IApplicationLifecycle> lifecycle,
                                               Di::Optional<IAchievementsProgress> achievements)
    : player_(std::move(player)),
      time_(std::move(time)),
      signals_(std::move(signals)),
      catalog_(std::move(catalog)),
      clouds_(std::move(clouds)),
      lifecycle_(std::move(lifecycle)),
      achievements_(std::move(achievements)) {}

WelcomeBackGiftTracker::~WelcomeBackGiftTracker() { Dispose(); }

void WelcomeBackGiftTracker::Initialize() {
    previous_ = player_->Data().LastSessionStart;
    if (achievements_) startedListener_ = achievements_->AddOnStarted([this] { OnAchievementsInitialized(); });
    if (clouds_) world_ = clouds_->OnCloudsCleared([this] { OnWorldLoaded(); });
    if (lifecycle_) pauseListener_ = lifecycle_->AddOnApplicationPaused([this](bool paused) { OnPaused(paused); });
}

void WelcomeBackGiftTracker::Dispose() {
    // An id of 0 means not registered. Resetting the ids lets the destructor call Dispose again
    // after an explicit call without removing a listener twice.
    if (achievements_ && startedListener_) achievements_->RemoveOnStarted(startedListener_);
    startedListener_ = 0;
    world_ = {};
    if (lifecycle_ && pauseListener_) lifecycle_->RemoveOnApplicationPaused(pauseListener_);
    pauseListener_ = 0;
}

void WelcomeBackGiftTracker::OnAchievementsInitialized() {
    if (achievementsInitialized_) return;
    achievementsInitialized_ = true;
    if (achievements_ && startedListener_) achievements_->RemoveOnStarted(startedListener_);
    startedListener_ = 0;
    if (worldLoaded_) Check();
}

void WelcomeBackGiftTracker::OnWorldLoaded() {
    if (worldLoaded_) return;
    worldLoaded_ = true;
    world_ = {};
    if (achievementsInitialized_) Check();
}

void WelcomeBackGiftTracker::OnPaused(bool paused) {
    if (paused) {
        // Taken on pause, so the resume compares against the stamp in force when the app left,
        // even if the record is renewed before this handler runs. The absence counts from that
        // session's start, not from the moment of the pause.
        previous_ = player_->Data().LastSessionStart;
        return;
    }
    if (achievementsInitialized_ && worldLoaded_) Check();
}

double WelcomeBackGiftTracker::AbsenceDays(Framework::Data::SaveTime stamp) const {
    // -1 means no measurable absence. Check rejects every negative value, which also covers a
    // stamp later than the clock's time.
    if (stamp == Framework::Data::SaveTime::min() || !time_) return -1;
    const auto span = time_->Now() - stamp;
    // One unit is 86400 seconds and the count is a double, so a span of 36 hours gives 1.5.
    return std::chrono::duration<double, std::ratio<86400>>(span).count();
}

void WelcomeBackGiftTracker::Check() {
    const double absence = AbsenceDays(previous_);
    if (absence < 0 || !catalog_) return;
    // The bound is inclusive: with 30 required days, exactly 30.0 qualifies and 29.9 does not.
    if (absence < catalog_->RequiredAbsenceDays) return;
    Engine::Log::Info("[WelcomeBackGiftTracker] welcome back after " + std::to_string(absence) + " days");
    // The claim key depends on the stamp alone, so repeated checks against one stamp name the same
    // claim.
    const auto stampMs = previous_.time_since_epoch().count();
    signals_->Fire(Ui::SignalView::ShowViewSignal{
        .ViewToShow = Ui::ViewType::Of<WelcomeBackGiftView>(),
        .Data = WelcomeBackGiftView::Absence{RewardClaimKeys::WelcomeBack(stampMs).value_or("")},
        .OverlayClickClosesView = true,
        .Priority = Priority});
}

}  // namespace Pebblefen::Rewards
