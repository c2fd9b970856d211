/*
 * Queues completed areas and celebrates them one at a time. A signal ends up in CompleteArea,
 * which queues the area; Next takes areas out, calls back at once for those already recorded or
 * without rewards, and hands the others to Celebrate, which starts the RunCelebration coroutine.
 * The coroutine ends by opening the reward popup, and the popup's callback records the area and
 * calls Finished, which returns to Next. celebrating_ holds the queue back meanwhile, and a shared
 * flag keeps the sender's callback from running twice.
 */
#include "tasks/world/AreaCompletionCommand.h"

#include <algorithm>
#include <cctype>

#include "core/ILocalizedTextProvider.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/AreaData.h"
#include "data/records/TaskState.h"
#include "orders/cards/TaskCardView.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"
#include "rewards/LevelCompleteView.h"
#include "rewards/RewardClaimKeys.h"
#include "tasks/TaskData.h"
#include "tasks/TaskMarker.h"
#include "tasks/dialog/IPlayerInput.h"
#include "tasks/world/ICelebrationCamera.h"
#include "tasks/world/VictoryEffect.h"
#include "ui/SignalView.h"

namespace Pebblefen::Tasks {

AreaCompletionCommand::AreaCompletionCommand(
    std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<TaskRecord> taskState,
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics, std::shared_ptr<Data::AreaData> areaData,
    Di::Optional<Core::ILocalizedTextProvider> texts, Di::Optional<Async::Scheduler> scheduler,
    Di::Optional<Engine::UiSystem> ui, Di::Optional<IPlayerInput> playerInput, Di::Optional<ICelebrationCamera> camera,
    Di::Optional<VictoryEffect> victory)
    : signals_(std::move(signals)),
      taskState_(std::move(taskState)),
      analytics_(std::move(analytics)),
      areaData_(std::move(areaData)),
      texts_(std::move(texts)),
      stage_{std::move(scheduler), std::move(ui), std::move(playerInput), std::move(camera), std::move(victory)} {}

void AreaCompletionCommand::Initialize() {
    // The handler captures a bare this, so the subscription must not outlive the command; Dispose
    // drops it but leaves the queue and a running celebration alone.
    subscription_ = signals_->Subscribe<Signal>([this](const Signal& s) { Invoke(s); });
}

void AreaCompletionCommand::Dispose() { subscription_ = {}; }

// "Old Mill 2" gives "OldMill2"; a name with no letter or digit gives an empty id. The bytes are
// read as unsigned char because isalnum is undefined for negative values.
std::string AreaCompletionCommand::AnalyticsId(const std::string& localizedName) {
    std::string id;
    for (unsigned char c : localizedName)
        if (std::isalnum(c)) id += static_cast<char>(c);
    return id;
}

void AreaCompletionCommand::Invoke(const Signal& signal) {
    // Without a marker or its data there is no area to look up, but the sender still gets its
    // callback.
    if (!signal.TaskMarker || !signal.TaskMarker->Data()) {
        if (signal.OnComplete) signal.OnComplete();
        return;
    }
    CompleteArea(signal.TaskMarker->Data()->AreaNameId, signal.TaskMarker->Owner(), signal.OnComplete);
}

void AreaCompletionCommand::CompleteArea(const std::string& area, Engine::GameObject* target,
                                         std::function<void()> onComplete) {
    // The area may wait behind others, so the target is kept as a Ref and looked up again when its
    // celebration starts, not as a raw pointer.
    Engine::Ref<Engine::GameObject> followed;
    if (target) followed = target->SelfRef();
    queue_.push_back({area, std::move(onComplete), followed});
    if (!celebrating_) Next();
}

void AreaCompletionCommand::Next() {
    // A celebration that ends while this loop starts the next one leaves the queue to the loop.
    if (inNext_) return;
    // A callback run by the loop may complete another area and so re-enter Next; that call returns
    // above, and the loop picks the new entry up on its next pass.
    inNext_ = true;
    while (!queue_.empty() && !celebrating_) {
        Pending area = std::move(queue_.front());
        queue_.pop_front();
        const auto& completed = taskState_->Data().CompletedAreas;
        const bool hasRewards = areaData_ && areaData_->HasRewards(area.Area);
        // The record is checked when an area leaves the queue, not when it enters. If the same
        // area is queued twice, the first is recorded before Finished moves on, so the second only
        // calls back.
        if (std::find(completed.begin(), completed.end(), area.Area) != completed.end() || !hasRewards) {
            if (area.OnComplete) area.OnComplete();
            continue;
        }
        Celebrate(std::move(area));
    }
    inNext_ = false;
}

void AreaCompletionCommand::Celebrate(Pending area) {
    celebrating_ = true;
    auto called = std::make_shared<bool>(false);
    if (!stage_.Scheduler) {
        Engine::Log::Error("[AreaCompletionCommand] No scheduler: area " + area.Area + " is not celebrated");
        // No call to Next is needed: its loop is still running, sees the flag cleared and goes on.
        // The area is not recorded.
        celebrating_ = false;
        if (area.OnComplete) area.OnComplete();
        return;
    }
    // Copied out first, because the next call moves area and the order in which arguments are
    // initialised is unspecified.
    Engine::Ref<Engine::GameObject> target = area.Target;
    stage_.Scheduler->Start(RunCelebration(std::move(area), target, called), weak_from_this().lock(),
                            "AreaCompletionCommand.Celebrate");
}

void AreaCompletionCommand::SetInput(bool enabled) {
    // Repeated calls do nothing, so Restore can run when input was never taken, or was already
    // given back, without switching on input that something else turned off.
    if (enabled == !inputOff_) return;
    inputOff_ = !enabled;
    if (stage_.PlayerInput) stage_.PlayerInput->SetPlayerInputEnabled(enabled);
    if (enabled) {
        if (auto* events = disabledEvents_.Get()) events->SetEnabled(true);
        disabledEvents_.Reset();
        return;
    }
    if (!stage_.Ui) return;
    // Only an event system that was on is switched off and remembered; one that was already off is
    // not switched on later.
    if (auto* events = stage_.Ui->CurrentEventSystem(); events && events->Enabled()) {
        events->SetEnabled(false);
        disabledEvents_ = events->SelfRef<Engine::Component>();
    }
}

// Used on both ways out: before the popup with showStrip false, so this call does not bring the
// strip back, and after a failure with true.
void AreaCompletionCommand::Restore(bool showStrip) {
    if (stage_.Victory) stage_.Victory->Clear();
    if (stage_.Camera) stage_.Camera->SetCelebrating(false);
    SetInput(true);
    if (showStrip && signals_->IsDeclared<Orders::TaskCardView::VisibilitySignal>())
        signals_->Fire(Orders::TaskCardView::VisibilitySignal{true, true});
}

void AreaCompletionCommand::Finished() {
    // Must be cleared before Next, whose loop does not start while it is set.
    celebrating_ = false;
    Next();
}

// Needs the command to be owned by a shared_ptr, since shared_from_this throws otherwise; self
// then keeps the command alive across the waits. Input stays off for both waits, 1 + 4 = 5
// seconds.
Async::Task<void> AreaCompletionCommand::RunCelebration(Pending area, Engine::Ref<Engine::GameObject> target,
                                                        std::shared_ptr<bool> called) {
    auto self = shared_from_this();
    // Tells the handler below who finishes the area: the handler itself while this is false, the
    // popup's callback once it is true.
    bool opened = false;
    try {
        if (signals_->IsDeclared<Orders::TaskCardView::VisibilitySignal>())
            signals_->Fire(Orders::TaskCardView::VisibilitySignal{false, true});
        Engine::Log::Info("Area " + area.Area + " completed");
        const Data::Area* record = areaData_->Areas.Find(area.Area);
        if (!record) throw std::runtime_error("no area record " + area.Area);
        // Copied, so that no pointer into the area data is needed after the waits.
        std::vector<Data::RewardData> rewards = record->Rewards;
        SetInput(false);
        if (stage_.Camera) {
            if (auto* object = target.Get()) stage_.Camera->FollowCelebration(*object);
            stage_.Camera->SetCelebrating(true);
        }
        co_await stage_.Scheduler->Delay(CameraSeconds);
        const std::string name = texts_ ? texts_->GetLocalString(area.Area) : area.Area;
        if (stage_.Victory) {
            stage_.Victory->Begin();
            stage_.Victory->ShowText(name);
        }
        co_await stage_.Scheduler->Delay(VictorySeconds);
        // Comes before the popup opens, because the player needs input back to collect.
        Restore(false);

        // Collecting (or a key claimed before) closes the popup and lands here, once.
        std::weak_ptr<AreaCompletionCommand> weak = self;
        Rewards::LevelCompleteView::Data data;
        data.Rewards = std::move(rewards);
        data.Title = texts_ ? texts_->GetLocalString("LEVEL_COMPLETE_TITLE") : "LEVEL_COMPLETE_TITLE";
        data.Reason = "AreaReward";
        data.ClaimKey = Rewards::RewardClaimKeys::LevelComplete("area", area.Area).value_or(std::string());
        // The popup may close long after this coroutine has ended, so the callback carries its own
        // copies and only a weak pointer to the command. The captures live in the closure, not in
        // the coroutine's frame, so the closure has to outlive the run.
        data.Callback = [weak, called, areaName = area.Area, onComplete = area.OnComplete]() -> Async::Task<void> {
            auto command = weak.lock();
            if (!command || *called) co_return;
            *called = true;
            // Recording comes before Finished so that a queued duplicate finds the record. The
            // sender's callback also runs while celebrating_ is still set, so an area it completes
            // waits in the queue.
            command->CompleteAreaCelebration(areaName, onComplete);
            command->Finished();
        };
        signals_->Fire(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<Rewards::LevelCompleteView>(),
                                                      .Data = std::any(std::move(data)),
                                                      .OverlayClickClosesView = false,
                                                      .Priority = Rewards::LevelCompleteView::DisplayPriority});
        opened = true;
        // Built from the localized name, so the id depends on the language when texts are present.
        Framework::Core::EventParameters parameters{{"Id", AnalyticsId(name)}};
        analytics_->Invoke(Core::PebblefenEvents::AreaComplete, parameters);
    } catch (...) {
        std::string why = "unknown error";
        try {
            // Rethrown only to read its message; an exception not derived from std::exception
            // keeps "unknown error".
            throw;
        } catch (const std::exception& e) {
            why = e.what();
        } catch (...) {
        }
        Engine::Log::Error("[AreaCompletionCommand] The celebration of area " + area.Area + " failed: " + why);
        if (opened) co_return;  // the popup is up: its collect finishes the area
        // A failure can come at any step, even before input was taken. A handler cannot co_await,
        // so the clean-up is made of plain calls.
        Restore(true);
        if (!*called) {
            *called = true;
            // The area stays unrecorded: it celebrates again at the next load.
            if (area.OnComplete) area.OnComplete();
        }
        Finished();
    }
}

// Saves before it signals and calls back, so listeners already find the area in the record. It
// does not look for an existing entry; Next has filtered those out.
void AreaCompletionCommand::CompleteAreaCelebration(const std::string& areaName,
                                                    const std::function<void()>& onComplete) {
    taskState_->Data().CompletedAreas.push_back(areaName);
    taskState_->ForceSave();
    signals_->Fire(TaskMarker::TaskCompletedSignal{});
    if (onComplete) onComplete();
}

}  // namespace Pebblefen::Tasks
