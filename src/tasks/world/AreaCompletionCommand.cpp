#include "tasks/world/AreaCompletionCommand.h"

#include <algorithm>
#include <cctype>

#include "core/ILocalizedTextProvider.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/AreaData.h"
#include "data/records/TaskState.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "rewards/RewardClaimKeys.h"
#include "rewards/RewardLedger.h"
#include "rewards/RewardSet.h"
#include "tasks/TaskData.h"
#include "tasks/TaskMarker.h"

namespace Pebblefen::Tasks {

AreaCompletionCommand::AreaCompletionCommand(std::shared_ptr<Di::SignalBus> signals,
                                             std::shared_ptr<TaskRecord> taskState,
                                             std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
                                             Di::Optional<Rewards::RewardLedger> ledger,
                                             std::shared_ptr<Data::AreaData> areaData,
                                             Di::Optional<Core::ILocalizedTextProvider> texts)
    : signals_(std::move(signals)),
      taskState_(std::move(taskState)),
      analytics_(std::move(analytics)),
      ledger_(std::move(ledger)),
      areaData_(std::move(areaData)),
      texts_(std::move(texts)) {}

void AreaCompletionCommand::Initialize() {
    subscription_ = signals_->Subscribe<Signal>([this](const Signal& s) { Invoke(s); });
}

void AreaCompletionCommand::Dispose() { subscription_ = {}; }

std::string AreaCompletionCommand::AnalyticsId(const std::string& localizedName) {
    std::string id;
    for (unsigned char c : localizedName)
        if (std::isalnum(c)) id += static_cast<char>(c);
    return id;
}

void AreaCompletionCommand::Invoke(const Signal& signal) {
    if (!signal.TaskMarker || !signal.TaskMarker->Data()) {
        if (signal.OnComplete) signal.OnComplete();
        return;
    }
    queue_.push_back({signal.TaskMarker->Data()->AreaNameId, signal.OnComplete});
    if (!celebrating_) Next();
}

void AreaCompletionCommand::Next() {
    while (!queue_.empty() && !celebrating_) {
        Pending area = std::move(queue_.front());
        queue_.pop_front();
        const auto& completed = taskState_->Data().CompletedAreas;
        const bool hasRewards = areaData_ && areaData_->HasRewards(area.Area);
        if (hasRewards && !ledger_)
            Engine::Log::Error("[AreaCompletionCommand] No reward ledger: area " + area.Area + " pays nothing");
        if (std::find(completed.begin(), completed.end(), area.Area) != completed.end() || !hasRewards || !ledger_) {
            if (area.OnComplete) area.OnComplete();
            continue;
        }
        Celebrate(area);
    }
}

void AreaCompletionCommand::Celebrate(const Pending& area) {
    celebrating_ = true;
    Engine::Log::Info("Area " + area.Area + " completed");
    const std::string name = texts_ ? texts_->GetLocalString(area.Area) : area.Area;
    // The victory effect and the area's camera come with the world's effects.
    Rewards::RewardSet set;
    set.Rewards = areaData_->Areas.Find(area.Area)->Rewards;
    set.Title = texts_ ? texts_->GetLocalString("LEVEL_COMPLETE_TITLE") : "LEVEL_COMPLETE_TITLE";
    set.Reason = "AreaReward";
    // Called once, when the popup closes (or at once when the key was claimed before).
    auto done = std::make_shared<bool>(false);
    std::weak_ptr<AreaCompletionCommand> weak = weak_from_this();
    std::function<void()> onClosed = [weak, done, areaName = area.Area, onComplete = area.OnComplete] {
        auto self = weak.lock();
        if (*done || !self) return;
        *done = true;
        self->CompleteAreaCelebration(areaName, onComplete);
        self->celebrating_ = false;
        // A popup that closed while it was being opened leaves the queue to the loop in Next.
        if (!self->opening_) self->Next();
    };
    opening_ = true;
    const bool granted = ledger_->Grant(set, {Rewards::RewardClaimKeys::LevelComplete("area", area.Area)}, onClosed);
    opening_ = false;
    Framework::Core::EventParameters parameters{{"Id", AnalyticsId(name)}};
    analytics_->Invoke(Core::PebblefenEvents::AreaComplete, parameters);
    if (!granted) onClosed();
}

void AreaCompletionCommand::CompleteAreaCelebration(const std::string& areaName,
                                                    const std::function<void()>& onComplete) {
    taskState_->Data().CompletedAreas.push_back(areaName);
    taskState_->ForceSave();
    signals_->Fire(TaskMarker::TaskCompletedSignal{});
    if (onComplete) onComplete();
}

}  // namespace Pebblefen::Tasks
