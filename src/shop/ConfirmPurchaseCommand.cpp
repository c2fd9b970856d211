/*
 * Builds a yes/no question from a purchase name and its cost and fires it as a popup signal. The
 * purchase itself is only the caller's callback, which runs at once for a zero cost and otherwise
 * travels with the question.
 */
#include "shop/ConfirmPurchaseCommand.h"

#include "core/ILocalizedTextProvider.h"
#include "framework/ui/QuestionPopupView.h"
#include "platform/di/SignalBus.h"

namespace Pebblefen::Shop {

ConfirmPurchaseCommand::ConfirmPurchaseCommand(std::shared_ptr<Di::SignalBus> signals,
                                               Di::Optional<Core::ILocalizedTextProvider> texts)
    : signals_(std::move(signals)), texts_(texts.Shared()) {}

const std::map<std::string, std::string>& ConfirmPurchaseCommand::PurchaseStringTokens() {
    static const std::map<std::string, std::string> tokens{{"Gems", "BUY_FOR_GEMS"}, {"Coins", "BUY_FOR_COINS"}};
    return tokens;
}

std::string ConfirmPurchaseCommand::Text(const std::string& key) const {
    // Without a text provider the key itself is the text, so the button would read DIALOG_YES.
    return texts_ ? texts_->GetLocalString(key) : key;
}

void ConfirmPurchaseCommand::Invoke(const std::string& purchaseName, const std::string& /*icon*/,
                                    const Framework::Core::CostData& cost, std::function<void()> yesCallback) {
    if (cost.Cost == 0) {
        if (yesCallback) yesCallback();
        return;
    }
    const auto& tokens = PurchaseStringTokens();
    const auto token = tokens.find(cost.Currency);
    Framework::Ui::QuestionPopupView::ShowSignal question;
    // A currency without a token falls back to the cost's own text, so the question still names a
    // price.
    question.Message = purchaseName + "\n" + (token == tokens.end() ? cost.ToString() : Text(token->second));
    question.YesCallback = std::move(yesCallback);
    question.NoCallback = [] {};
    question.YesButtonText = Text("DIALOG_YES");
    question.NoButtonText = Text("DIALOG_NO");
    signals_->Fire(question);
}

}  // namespace Pebblefen::Shop
