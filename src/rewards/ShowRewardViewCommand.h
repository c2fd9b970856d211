#pragma once
// The reward-view queue: every reward popup is shown through it, strictly one at a time, in
// request order. The head of the queue is the request showing; it leaves the queue when its
// popup closes (the queue's close action runs after the caller's OnClose, so the ledger has
// delivered the row before the next popup shows) or when the watchdog gives up on it.
//
// The watchdog counts, once a second while a reward popup should be up, the seconds in which
// nothing at all is displayed; at 4 in a row the showing counts as failed: the ledger hears the
// row id (it keeps the row for a later presentation) and the next request shows. Each request
// is closed once: when a popup given up on comes up late after all and closes, its close action
// finds its request gone and leaves the queue alone.
//
//   queue.Invoke({.ViewType = "MultiRewardView", .Set = set, .LedgerRowId = rowId});   // the ledger
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "rewards/BaseRewardView.h"
#include "rewards/IRewardViewQueue.h"
#include "ui/SignalView.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Framework::Core {
class ICrashReporter;
class IntervalTimers;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Framework::Ui {
class IViewDisplayManager;
}  // namespace Pebblefen::Framework::Ui
namespace Pebblefen::Data {
class GameData;
}  // namespace Pebblefen::Data

namespace Pebblefen::Rewards {

class ShowRewardViewCommand final : public IRewardViewQueue, public Di::IDisposable {
public:
    static constexpr int FailureIdleSeconds = 4;

    using Interfaces = Di::Interfaces<IRewardViewQueue>;
    using Deps = Di::Deps<Framework::Ui::IViewDisplayManager, Di::SignalBus, Framework::Core::IntervalTimers,
                          Di::Optional<Framework::Core::ICrashReporter>, Data::GameData>;
    ShowRewardViewCommand(std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                          std::shared_ptr<Di::SignalBus> signals,
                          std::shared_ptr<Framework::Core::IntervalTimers> timers,
                          Di::Optional<Framework::Core::ICrashReporter> crashReporter = {},
                          std::shared_ptr<Data::GameData> gameData = {});
    ~ShowRewardViewCommand() override;

    // The ledger's presentation of a row (IRewardViewQueue): the popup of the row's view type with
    // the data it builds from the row's set (its container's picture asked for now).
    void Invoke(Request request) override;
    // Any reward popup with its data (a shared pointer to its BaseRewardView::BaseRewardData
    // record). A view that is not a reward popup is logged ("{0} is not supported") and dropped,
    // as is a request without such data (nothing would close it).
    void Invoke(Ui::SignalView::ShowViewSignal signal);
    void AddOnPresentFailed(PresentFailed handler) override { failed_.push_back(std::move(handler)); }
    void Dispose() override;

    bool IsShowingReward() const { return showing_; }
    std::size_t PendingCount() const { return pending_.size(); }
    int IdleSeconds() const { return idleSeconds_; }
    // The views this queue shows.
    static bool IsRewardView(const Ui::ViewType& type);

private:
    struct Pending {
        std::uint64_t id = 0;
        Ui::SignalView::ShowViewSignal signal;
        std::shared_ptr<BaseRewardView::BaseRewardData> data;
    };

    void Enqueue(Ui::SignalView::ShowViewSignal signal, std::shared_ptr<BaseRewardView::BaseRewardData> data);
    void Process();
    void Close(std::uint64_t id);
    void Tick();
    void StopWatchdog();

    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Framework::Core::IntervalTimers> timers_;
    Di::Optional<Framework::Core::ICrashReporter> crashReporter_;
    std::shared_ptr<Data::GameData> gameData_;
    std::deque<Pending> pending_;
    std::vector<PresentFailed> failed_;
    std::uint64_t nextId_ = 1;
    bool showing_ = false;
    int idleSeconds_ = 0;
    std::uint64_t watchdog_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Rewards
