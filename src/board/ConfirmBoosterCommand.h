#pragma once
// Asks the player to confirm a booster (scissors, merge mirror) before it is used on an item: the
// booster popup's three pictures show what will happen (the scissors and an arrow to the item;
// the mirror plus the item and an arrow to the item one level up). The answer comes later; Invoke resumes with
// true for yes.
//
// One confirmation at a time: a second question while one is open is answered no at once (the
// popup holds one question, and replacing it would leave the first waiting for ever). A popup
// taken away without a choice (QuestionPopupView::HideSignal) answers no, so the dragged booster
// always goes back.
#include <memory>
#include <optional>
#include <string>

#include "data/TileType.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Async {
class Scheduler;
}
namespace Di {
class SignalBus;
}
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}  // namespace Pebblefen::Core

namespace Pebblefen::Board {

class ConfirmBoosterCommand final : public Di::IInitializable {
public:
    using Deps = Di::Deps<Di::SignalBus, Async::Scheduler, Di::Optional<Core::ILocalizedTextProvider>>;
    ConfirmBoosterCommand(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Async::Scheduler> scheduler,
                          Di::Optional<Core::ILocalizedTextProvider> texts = {});

    // Hears QuestionPopupView::HideSignal.
    void Initialize() override;

    // False at once when no question popup can be shown, for another booster, or while another
    // question waits.
    Async::Task<bool> Invoke(Data::TileType boosterType, Data::TileType targetType, int targetLevel);
    void SelectedYes() { Answer(true); }
    void SelectedNo() { Answer(false); }

    // The message key of a booster's question; none for a booster asked about without one.
    static const char* MessageKey(Data::TileType boosterType);
    bool IsWaiting() const { return waiting_; }

private:
    void Answer(bool yes);
    std::string Text(const char* key) const;

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
    Di::Subscription hidden_;
    bool waiting_ = false;
    bool isComplete_ = false;
    bool popupResponse_ = false;
    // The popup outlives the game scene: its buttons reach the command only while it exists.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Board
