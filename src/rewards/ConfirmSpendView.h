#pragma once
// The question before gems are spent, opened by the buy buttons whose data asks for it: a title,
// a message and the gem price. Spending closes the question and then runs the payment handed in
// OnConfirmSpend (which takes the gems); closing it spends nothing.
//
// Template: the window chrome's children, "Window/Message" (Text), "Window/Cost" (Text) and
// "Window/btnSpend" (Button).
#include <any>
#include <functional>
#include <string>

#include "ui/DefaultWindowView.h"

namespace Pebblefen::Rewards {

class ConfirmSpendView : public Ui::DefaultWindowView {
public:
    struct ConfirmSpendViewData {
        std::string Title;
        std::string Message;
        std::string Reason;
        int GemCost = 0;
        std::function<void()> OnConfirmSpend;
    };
    static constexpr const char* SpendButton = "Window/btnSpend";

    // Shown before any data arrives.
    std::string Title = "Rush Refresh";
    std::string Message = "Are you sure you want to refresh the Flash Sale?";
    std::string Reason;
    int GemCost = 10;

    void ConfirmSpend();
    void EnableButton();

protected:
    void Initialize() override;
    void SetData(const std::any& data) override;
    void Refresh() override;

private:
    std::function<void()> onConfirmSpend_;
};

}  // namespace Pebblefen::Rewards
