/*
 * Runs reward popups one after another from a single deque. Both Invoke overloads end in Enqueue,
 * which appends a request and calls Process. Process wraps the front request's OnClose and fires
 * its ShowViewSignal; later that wrapper, or Tick when nothing appears, calls Close, which pops
 * the request and calls Process again. The showing_ flag blocks a second popup, and the request id
 * keeps a stale close from removing the wrong entry.
 */
#include "rewards/ShowRewardViewCommand.h"

#include <exception>

#include "data/GameData.h"
#include "framework/core/ICrashReporter.h"
#include "framework/core/IntervalTimers.h"
#include "framework/ui/IViewDisplayManager.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "rewards/CollectionFinalRewardView.h"
#include "rewards/CollectionOpenCrystalBallView.h"
#include "rewards/CollectionRewardView.h"
#include "rewards/MultiRewardView.h"

namespace Pebblefen::Rewards {

namespace {

// any_cast matches only the exact type stored, so a shared pointer to a derived record is not
// found by asking for the base. Each record type therefore needs its own line here; one that is
// not listed gives null, and Invoke drops the request.
std::shared_ptr<BaseRewardView::BaseRewardData> DataOf(const std::any& data) {
    if (auto* p = std::any_cast<std::shared_ptr<MultiRewardView::DisplayAndRewardData>>(&data)) return *p;
    if (auto* p = std::any_cast<std::shared_ptr<MultiRewardView::DisplayOnlyData>>(&data)) return *p;
    if (auto* p = std::any_cast<std::shared_ptr<BaseRewardView::BaseRewardData>>(&data)) return *p;
    if (auto* p = std::any_cast<std::shared_ptr<CollectionRewardView::CollectionRewardsData>>(&data)) return *p;
    return nullptr;
}

}  // namespace

ShowRewardViewCommand::ShowRewardViewCommand(std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                                             std::shared_ptr<Di::SignalBus> signals,
                                             std::shared_ptr<Framework::Core::IntervalTimers> timers,
                                             Di::Optional<Framework::Core::ICrashReporter> crashReporter,
                                             std::shared_ptr<Data::GameData> gameData)
    : viewDisplayManager_(std::move(viewDisplayManager)),
      signals_(std::move(signals)),
      timers_(std::move(timers)),
      crashReporter_(std::move(crashReporter)),
      gameData_(std::move(gameData)) {}

// The timer callback holds a raw this, so it has to be removed before the object goes.
ShowRewardViewCommand::~ShowRewardViewCommand() { StopWatchdog(); }

void ShowRewardViewCommand::Dispose() { StopWatchdog(); }

bool ShowRewardViewCommand::IsRewardView(const Ui::ViewType& type) {
    return type == Ui::ViewType::Of<MultiRewardView>() || type == Ui::ViewType::Of<CollectionOpenCrystalBallView>() ||
           type == Ui::ViewType::Of<CollectionRewardView>() || type == Ui::ViewType::Of<CollectionFinalRewardView>();
}

void ShowRewardViewCommand::Invoke(Request request) {
    Ui::SignalView::ShowViewSignal signal;
    // The multi-reward view is matched by its short type name and gets its typed ViewType; other
    // names go through Named and are still checked by IsRewardView in the second overload.
    signal.ViewToShow = request.ViewType == Ui::ViewType::ShortName(typeid(MultiRewardView))
                            ? Ui::ViewType::Of<MultiRewardView>()
                            : Ui::ViewType::Named(request.ViewType);
    if (signal.ViewToShow.IsEmpty()) {
        Engine::Log::Error(request.ViewType + " is not supported");
        return;
    }
    auto data = MultiRewardView::DisplayAndRewardData::OfRow(std::move(request.Set), std::move(request.LedgerRowId),
                                                             std::move(request.Packs), gameData_.get());
    // Set before queueing, because Process wraps whatever OnClose the record holds when its turn
    // comes.
    data->OnClose = std::move(request.OnClose);
    signal.Data = std::move(data);
    signal.Priority = request.Priority;
    signal.OverlayClickClosesView = false;
    Invoke(std::move(signal));
}

void ShowRewardViewCommand::Invoke(Ui::SignalView::ShowViewSignal signal) {
    const std::string name = signal.ViewToShow.IsEmpty() ? std::string("(no view)") : signal.ViewToShow.Name();
    if (!IsRewardView(signal.ViewToShow)) {
        Engine::Log::Error(name + " is not supported");
        return;
    }
    auto data = DataOf(signal.Data);
    if (!data) {  // nothing would tell the queue that it closed
        Engine::Log::Error("[RewardQueue] " + name + " was asked for without reward data; not shown");
        return;
    }
    // A missing row id is only reported: the request is still queued and shown.
    if (auto* reward = dynamic_cast<MultiRewardView::DisplayAndRewardData*>(data.get());
        reward && reward->LedgerRowId.empty()) {
        if (crashReporter_) crashReporter_->Log("Reward view shown without a ledger row: " + reward->Reason);
        Engine::Log::Error("[RewardQueue] " + name + " for reason '" + reward->Reason +
                           "' was shown without a reward ledger row; route it through RewardLedger.Grant");
    }
    Engine::Log::Info("[RewardQueue] queued " + name + " (showing=" + (showing_ ? "true" : "false") +
                      ", pending=" + std::to_string(pending_.size()) + ")");
    Enqueue(std::move(signal), std::move(data));
}

void ShowRewardViewCommand::Enqueue(Ui::SignalView::ShowViewSignal signal,
                                    std::shared_ptr<BaseRewardView::BaseRewardData> data) {
    // The id is what a close action is checked against later, so it is never taken from the
    // position in the queue.
    pending_.push_back({nextId_++, std::move(signal), std::move(data)});
    Process();
}

void ShowRewardViewCommand::Process() {
    // The request showing stays at the front, so one popup up and two waiting make a pending count
    // of 3. An Invoke made while a popup is up only appends, and Close starts the next one.
    if (pending_.empty() || showing_) return;
    showing_ = true;
    idleSeconds_ = 0;
    Pending& head = pending_.front();
    const std::uint64_t id = head.id;
    // The popup can outlive this queue, so the close action checks this token before it touches
    // this.
    std::weak_ptr<int> alive = alive_;
    auto close = [this, alive, id] {
        if (!alive.expired()) Close(id);
    };
    // The record is shared with signal.Data, so the popup that receives the signal sees the
    // wrapped OnClose as well. The caller's action runs first; anything it queues waits, since
    // showing_ is still true.
    auto callers = std::move(head.data->OnClose);
    head.data->OnClose = [callers = std::move(callers), close] {
        if (callers) callers();
        close();
    };
    Engine::Log::Info("[RewardQueue] showing " + head.signal.ViewToShow.Name() +
                      " (pending=" + std::to_string(pending_.size()) + ")");
    if (timers_ && !watchdog_) watchdog_ = timers_->AddOnOneSecond([this] { Tick(); });
    // Fired from a copy, since a handler that closes the popup at once would pop the front entry
    // during the call.
    const Ui::SignalView::ShowViewSignal signal = head.signal;  // the handler may queue more
    signals_->Fire(signal);
}

// Once per request: the head it closes must still be that request (a late popup whose showing
// the watchdog gave up on finds it gone and changes nothing).
void ShowRewardViewCommand::Close(std::uint64_t id) {
    if (pending_.empty() || pending_.front().id != id || !showing_) {
        Engine::Log::Info("[RewardQueue] a popup closed after its showing was given up; the queue is unchanged");
        return;
    }
    // The order matters: showing_ must be false before Process runs, or it would return at once
    // and the queue would stall. Process starts a fresh watchdog if another request is waiting.
    StopWatchdog();
    showing_ = false;
    pending_.pop_front();
    Process();
}

// Zero means no timer is registered, so repeated calls do nothing.
void ShowRewardViewCommand::StopWatchdog() {
    if (watchdog_ && timers_) timers_->RemoveOnOneSecond(watchdog_);
    watchdog_ = 0;
}

void ShowRewardViewCommand::Tick() {
    // A second with something displayed restarts the count, so only an unbroken run of idle
    // seconds counts as failure.
    if (!showing_ || !viewDisplayManager_->NothingDisplayed()) {
        idleSeconds_ = 0;
        return;
    }
    // With a limit of 4, idle ticks 1 to 3 return here and the fourth goes on.
    if (++idleSeconds_ < FailureIdleSeconds) return;
    const std::string line = "Error detected while showing reward view";
    if (crashReporter_) crashReporter_->Log(line);
    Engine::Log::Error(line);
    if (pending_.empty()) return;
    // A copy, so the row id and request id stay valid whatever the handlers do to the queue. The
    // caller's OnClose is not run on this path.
    const Pending head = pending_.front();
    if (!head.data->LedgerRowId.empty())
        for (const auto& handler : failed_) handler(head.data->LedgerRowId);
    Close(head.id);
}

}  // namespace Pebblefen::Rewards
