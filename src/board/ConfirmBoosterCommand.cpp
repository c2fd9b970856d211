/*
 * Turns the booster popup's callbacks into a bool that a coroutine can await. Invoke clears the
 * last answer, fires the question and waits for isComplete_; the buttons, the hide signal,
 * SelectedYes and SelectedNo all go through Answer. The waiting_ flag both refuses a second
 * question and drops answers that come when none is open.
 */
#include "board/ConfirmBoosterCommand.h"

#include <functional>

#include "board/BoosterPopupView.h"
#include "core/ILocalizedTextProvider.h"
#include "framework/ui/QuestionPopupView.h"
#include "platform/async/Scheduler.h"
#include "platform/di/SignalBus.h"

namespace Pebblefen::Board {

using Popup = Framework::Ui::QuestionPopupView;

ConfirmBoosterCommand::ConfirmBoosterCommand(std::shared_ptr<Di::SignalBus> signals,
                                             std::shared_ptr<Async::Scheduler> scheduler,
                                             Di::Optional<Core::ILocalizedTextProvider> texts)
    : signals_(std::move(signals)), scheduler_(std::move(scheduler)), texts_(texts.Shared()) {}

void ConfirmBoosterCommand::Initialize() {
    // Where the hide signal is not declared there is no subscription, and a question then ends
    // only through Answer's other callers.
    if (!signals_->IsDeclared<Popup::HideSignal>()) return;
    // Taken away without a choice: no.
    hidden_ = signals_->Subscribe<Popup::HideSignal>([this](const Popup::HideSignal&) {
        if (waiting_) Answer(false);
    });
}

// The null for other tile types is what makes Invoke return false without showing a popup.
const char* ConfirmBoosterCommand::MessageKey(Data::TileType boosterType) {
    if (boosterType == Data::TileType::BoosterScissors) return "BOOSTER_SCISSORS_CONFIRM";
    if (boosterType == Data::TileType::BoosterMergeMirror) return "BOOSTER_MIRROR_CONFIRM";
    return nullptr;
}

// Without a text provider the key itself is shown.
std::string ConfirmBoosterCommand::Text(const char* key) const { return texts_ ? texts_->GetLocalString(key) : key; }

// Only stores the answer. The coroutine sees isComplete_ at its next check and clears waiting_
// itself.
void ConfirmBoosterCommand::Answer(bool yes) {
    if (!waiting_) return;
    popupResponse_ = yes;
    isComplete_ = true;
}

Async::Task<bool> ConfirmBoosterCommand::Invoke(Data::TileType boosterType, Data::TileType targetType,
                                                int targetLevel) {
    const char* key = MessageKey(boosterType);
    if (!key || waiting_ || !signals_->IsDeclared<BoosterPopupView::ShowBoosterPopupSignal>()) co_return false;
    // All three flags are set before the signal is fired, because the answer may arrive inside
    // Fire; a leftover isComplete_ would end the new wait at once.
    isComplete_ = false;
    popupResponse_ = false;
    waiting_ = true;
    // Expires with the command, so a button pressed later does not touch this.
    std::weak_ptr<int> alive = alive_;
    auto answer = [this, alive](bool yes) {
        if (!alive.expired()) Answer(yes);
    };
    BoosterPopupView::ShowBoosterPopupSignal ask;
    ask.Message = Text(key);
    ask.YesCallback = [answer] { answer(true); };
    ask.NoCallback = [answer] { answer(false); };
    ask.YesButtonText = Text("DIALOG_YES");
    ask.NoButtonText = Text("DIALOG_NO");
    // What the booster will do, in pictures.
    if (boosterType == Data::TileType::BoosterScissors) {
        // scissors -> the item they cut
        ask.Tile2 = BoosterPopupView::Tile{Data::TileType::BoosterScissors, 0};
        // Tile1 and the plus stay unset for the scissors, so the row starts at Tile2.
        ask.IsArrowActive = true;
        ask.Tile3 = BoosterPopupView::Tile{targetType, targetLevel};
    } else {
        // mirror + the item -> the item one level up
        ask.Tile1 = BoosterPopupView::Tile{Data::TileType::BoosterMergeMirror, 0};
        ask.IsPlusActive = true;
        ask.Tile2 = BoosterPopupView::Tile{targetType, targetLevel};
        ask.IsArrowActive = true;
        // A level 3 target shows mirror, plus, level 3, arrow, level 4. No highest level is
        // checked here.
        ask.Tile3 = BoosterPopupView::Tile{targetType, targetLevel + 1};
    }
    signals_->Fire(ask);
    // An answer given inside the signal (a test's popup) is already here.
    if (!isComplete_) {
        std::function<bool()> answered = [this] { return isComplete_; };
        co_await scheduler_->WaitUntil(answered);
    }
    // Nothing suspends between this line and the return, so a new question cannot overwrite the
    // answer first.
    waiting_ = false;
    co_return popupResponse_;
}

}  // namespace Pebblefen::Board
