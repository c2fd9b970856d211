#include "board/ConfirmBoosterCommand.h"

#include <functional>

#include "platform/async/Scheduler.h"
#include "platform/di/SignalBus.h"
#include "ui/framework/QuestionPopupView.h"

namespace Pebblefen::Board {

ConfirmBoosterCommand::ConfirmBoosterCommand(std::shared_ptr<Di::SignalBus> signals,
                                             std::shared_ptr<Async::Scheduler> scheduler)
    : signals_(std::move(signals)), scheduler_(std::move(scheduler)) {}

Async::Task<bool> ConfirmBoosterCommand::Invoke(TileType boosterType, TileType targetType, int targetLevel) {
    using Popup = Tesk::Core::Views::QuestionPopupView;
    if (!signals_->IsDeclared<Popup::ShowSignal>()) co_return false;
    // 0 waiting, 1 yes, 2 no.
    auto answer = std::make_shared<int>(0);
    const std::string what = boosterType == TileType::BoosterScissors ? "Split" : "Copy";
    signals_->Fire(Popup::ShowSignal{
        .Message = what + " this " + ToString(targetType) + " (level " + std::to_string(targetLevel + 1) + ")?",
        .YesCallback = [answer] { *answer = 1; },
        .NoCallback = [answer] { *answer = 2; },
        .YesButtonText = "Yes",
        .NoButtonText = "No"});
    std::function<bool()> answered = [answer] { return *answer != 0; };
    co_await scheduler_->WaitUntil(answered);
    co_return *answer == 1;
}

}  // namespace Pebblefen::Board
