/*
 * Asks before gems are spent and runs the caller's payment at most once per question. SetData
 * stores the texts, the price and the payment callback, and Refresh writes the message and price
 * to the window; Initialize ties the button to ConfirmSpend. Until data arrives the callback is
 * empty, so a tap merely closes the window.
 */
#include "rewards/ConfirmSpendView.h"

#include "framework/ui/ViewChildren.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Rewards {

void ConfirmSpendView::Initialize() {
    Framework::Ui::RequireChildComponent<Engine::Text>(*this, "Window/Message");
    Framework::Ui::RequireChildComponent<Engine::Button>(*this, SpendButton)
        .onClick.AddListener([this] { ConfirmSpend(); }, Lifetime());
    Ui::DefaultWindowView::Initialize();
    Refresh();
}

// Data of another type, even a shared pointer to the struct, is logged and leaves the earlier
// texts, price and callback in place.
void ConfirmSpendView::SetData(const std::any& data) {
    const auto* confirm = std::any_cast<ConfirmSpendViewData>(&data);
    if (!confirm) {
        Engine::Log::Error("ConfirmSpendView " + ViewName() + " was given no ConfirmSpendViewData");
        return;
    }
    Title = confirm->Title;
    Message = confirm->Message;
    Reason = confirm->Reason;
    GemCost = confirm->GemCost;
    onConfirmSpend_ = confirm->OnConfirmSpend;
    EnableButton();
    Refresh();
}

void ConfirmSpendView::Refresh() {
    WindowTitle = Title;
    Ui::DefaultWindowView::Refresh();
    Framework::Ui::SetText(*this, "Window/Message", Message);
    Framework::Ui::SetText(*this, "Window/Cost", std::to_string(GemCost));
}

void ConfirmSpendView::EnableButton() {
    if (auto* button = Framework::Ui::ChildComponent<Engine::Button>(*this, SpendButton)) button->interactable = true;
}

void ConfirmSpendView::ConfirmSpend() {
    // One answer per question: a second tap while the view closes spends nothing more.
    auto spend = std::move(onConfirmSpend_);
    // A moved-from std::function has an unspecified state, so it is this assignment that makes a
    // second call find nothing to run.
    onConfirmSpend_ = nullptr;
    Close();
    if (spend) spend();
}

PF_SIGNAL_VIEW(ConfirmSpendView, "ConfirmSpendView", .Base<Ui::DefaultWindowView>());

}  // namespace Pebblefen::Rewards
