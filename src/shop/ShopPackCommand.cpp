/*
 * Sells currency packs for gems: a purchase signal is resolved to a pack, paid through
 * SpendGemsCommand, and granted by the callback that the payment carries. PurchaseProduct itself
 * grants nothing; AwardPack runs from that callback, changes the wallet, then fires the refreshes
 * and the success message. Texts fall back to their raw keys when no localized text provider is
 * bound.
 */
#include "shop/ShopPackCommand.h"

#include "core/ILocalizedTextProvider.h"
#include "data/DataLoader.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/SpendGemsCommand.h"
#include "shop/DynamicPackController.h"
#include "shop/PackSignals.h"
#include "ui/MessageData.h"
#include "ui/MessageView.h"
#include "ui/SignalView.h"

namespace Pebblefen::Shop {

using PackCurrency = Data::ShopPackDefinition::PackCurrency;

ShopPackCommand::ShopPackCommand(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Data::IDataLoader> data,
                                 std::shared_ptr<Rewards::CurrencyTracker> wallet,
                                 Di::Optional<Core::ILocalizedTextProvider> texts)
    : signals_(std::move(signals)), data_(std::move(data)), wallet_(std::move(wallet)), texts_(texts) {}

// Asks for the dynamic packs and the offers tab once at start-up; AwardPack fires the same two
// signals after each grant.
void ShopPackCommand::Initialize() {
    signals_->Fire(DynamicPackController::RefreshSignal{});
    signals_->Fire(RefreshOffersTabSignal{});
    subscription_ =
        signals_->Subscribe<ShopPackPurchaseSignal>([this](const ShopPackPurchaseSignal& s) { PurchaseProduct(s); });
}

std::string ShopPackCommand::Text(const std::string& key) const { return texts_ ? texts_->GetLocalString(key) : key; }

// A category matches by its name tag or, when texts are given, by the tag's localized text,
// because the signal may carry either. The pack is returned as a copy, so the result does not
// depend on the config staying alive, and the tag returned is the unlocalized one.
std::optional<std::pair<std::string, Data::ShopPackDefinition>> ShopPackCommand::FindPack(
    const Data::ShopConfigData& config, const ShopPackPurchaseSignal& signal,
    const Core::ILocalizedTextProvider* texts) {
    const Data::ShopDefinition* shop = config.FindShop(signal.ShopId);
    if (!shop) return std::nullopt;
    for (const auto& category : shop->PackCategories) {
        const bool named = category.NameTag == signal.ShopCategory ||
                           (texts && texts->GetLocalString(category.NameTag) == signal.ShopCategory);
        if (!named) continue;
        // The first category of that title holds the pack, or nothing does.
        if (const auto* pack = category.Items.Find(signal.ProductId)) return std::make_pair(category.NameTag, *pack);
        return std::nullopt;
    }
    return std::nullopt;
}

void ShopPackCommand::PurchaseProduct(const ShopPackPurchaseSignal& signal) {
    const auto found = FindPack(data_->ShopConfig(), signal, texts_.get());
    if (!found) {
        Engine::Log::Error("[ShopPackCommand] Could not award pack " + signal.ProductId + " of " + signal.ShopCategory);
        return;
    }
    // Copied here and captured by value below, so the award still has its pack if the payment
    // calls back after this method has returned.
    const Data::ShopPackDefinition pack = found->second;
    if (pack.IsIAP) return;  // the store sells it
    // Checked before paying, since the payment below takes gems: a pack priced in coins stops here
    // with nothing spent.
    if (pack.PriceCurrency != PackCurrency::Gems) {
        Engine::Log::Error("[ShopPackCommand] Unsupported currency pack purchase " + signal.ProductId);
        return;
    }
    // The gems and the pack land in one save commit (the gem payment's).
    signals_->Fire(
        Rewards::SpendGemsCommand::Signal{pack.Price, PackReason, [this, pack] { AwardPack(pack, "None"); }});
}

// The balance changes first, so listeners to the refreshes and the message already find the new
// amount.
void ShopPackCommand::AwardPack(const Data::ShopPackDefinition& pack, const std::string& transactionId) {
    IncrementCurrencyBalance(pack.Qty, pack.Currency, transactionId);
    signals_->Fire(DynamicPackController::RefreshSignal{});
    signals_->Fire(RefreshOffersTabSignal{});
    signals_->Fire(Ui::SignalView::ShowViewSignal{
        .ViewToShow = Ui::ViewType::Of<Ui::MessageView>(),
        .Data = Ui::MessageData{.Title = Text("PURCHASE_SUCCESSFUL_TITLE"),
                                .Message = std::to_string(pack.Qty) + " " + GetCurrencyString(pack.Currency)}});
}

std::string ShopPackCommand::GetCurrencyString(PackCurrency currency) const {
    switch (currency) {
        case PackCurrency::Gems: return Text("GEMS");
        case PackCurrency::Coins: return Text("COINS");
    }
    Engine::Log::Error("Unsupported currency type: " + std::to_string(static_cast<int>(currency)));
    return {};
}

void ShopPackCommand::IncrementCurrencyBalance(int qty, PackCurrency currency, const std::string& transactionId) {
    switch (currency) {
        case PackCurrency::Gems: wallet_->ModifyGems(qty, "Gem Pack", transactionId); return;
        // The coin balance is changed by a float, which holds every whole number exactly up to
        // 16,777,216.
        case PackCurrency::Coins: wallet_->ModifyBalance(static_cast<float>(qty), PackReason, transactionId); return;
    }
    Engine::Log::Error("Unsupported currency type: " + std::to_string(static_cast<int>(currency)));
}

// Both ends of each range count: 109 gives "Gems", 110 to 199 give none, and 200 gives "Coins".
std::optional<std::string> ShopPackCommand::GetCategoryForId(int id) {
    if (id >= 100 && id <= 109) return "Gems";
    if (id >= 200 && id <= 209) return "Coins";
    return std::nullopt;
}

}  // namespace Pebblefen::Shop
