#pragma once
// What a canvas buy button (BuyButtonUGUI) shows and does: the price in coins, gems or an ad,
// the spending reason, the ad placement, whether a short balance disables the button, whether
// gems are spent only after a question, and the owner's actions for the press and the payment.
#include <functional>
#include <string>

namespace Pebblefen::Rewards {

struct BuyButtonData {
    static constexpr const char* Coins = "Coins";
    static constexpr const char* Gems = "Gems";
    static constexpr const char* Ad = "Ad";

    std::string Currency = Coins;  // "Coins", "Gems" or "Ad"
    float Amount = 0;
    std::string Reason;         // the spending reason given to the wallet and the gem payment
    std::string PlacementType;  // the ad placement, for "Ad"
    bool EnableInsufficientFundsCheck = true;
    bool ConfirmSpend = false;  // ask before gems are spent
    std::string ConfirmSpendTitle;
    std::string ConfirmSpendDescription;
    std::function<void()> OnBuySuccess;  // after the payment went through
    std::function<void()> OnBuyStart;    // when the button is pressed
};

}  // namespace Pebblefen::Rewards
