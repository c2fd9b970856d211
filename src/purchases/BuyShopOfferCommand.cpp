/*
 * Turns shop signals into purchases that are recorded in the ledger. A money purchase is checked
 * against the store's catalog first, then shows the waiting message, begins a ledger row and
 * passes the catalog item with the row's id to the store command. The outcome comes back later as
 * a grant signal, which is matched by that id. The id and the callback form a single slot,
 * overwritten by the latest purchase started here; packs granted without the store leave it alone.
 */
#include "purchases/BuyShopOfferCommand.h"

#include <cstdio>

#include "core/ILocalizedTextProvider.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/DataLoader.h"
#include "data/offers/OfferTypes.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "purchases/PurchaseGranter.h"
#include "purchases/PurchaseHandler.h"
#include "purchases/framework/IPurchases.h"
#include "purchases/framework/PurchaseProductCommand.h"
#include "shop/PackSignals.h"
#include "shop/RequirementProvider.h"
#include "shop/ShopPackCommand.h"
#include "ui/MessageData.h"
#include "ui/MessageView.h"
#include "ui/SignalView.h"

namespace Pebblefen::Purchases {

BuyShopOfferCommand::BuyShopOfferCommand(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<IPurchases> purchases,
                                         std::shared_ptr<IPurchaseProductCommand> command,
                                         std::shared_ptr<PurchaseHandler> handler,
                                         std::shared_ptr<ICatalogData> catalog,
                                         Di::Optional<Shop::RequirementProvider> requirements,
                                         Di::Optional<Core::ILocalizedTextProvider> texts,
                                         Di::Optional<Core::ISendAnalyticsCommand> analytics,
                                         Di::Optional<Data::IDataLoader> data)
    : signals_(std::move(signals)),
      purchases_(std::move(purchases)),
      command_(std::move(command)),
      handler_(std::move(handler)),
      catalog_(std::move(catalog)),
      requirements_(requirements.Shared()),
      texts_(texts.Shared()),
      analytics_(analytics.Shared()),
      data_(data.Shared()) {}

void BuyShopOfferCommand::Initialize() {
    subscriptions_.push_back(signals_->Subscribe<Shop::ShopOfferPurchaseSignal>(
        [this](const Shop::ShopOfferPurchaseSignal& s) { BuyOffer(s); }));
    subscriptions_.push_back(
        signals_->Subscribe<Shop::ApplyPackSignal>([this](const Shop::ApplyPackSignal& s) { ApplyPack(s); }));
    // This signal is subscribed to only where the bus has it declared; the other subscriptions
    // have no such check.
    if (signals_->IsDeclared<Shop::ShopPackPurchaseSignal>())
        subscriptions_.push_back(signals_->Subscribe<Shop::ShopPackPurchaseSignal>(
            [this](const Shop::ShopPackPurchaseSignal& s) { BuyShopPack(s); }));
    subscriptions_.push_back(signals_->Subscribe<PurchaseHandler::PurchaseGrantedSignal>(
        [this](const PurchaseHandler::PurchaseGrantedSignal& s) {
            // Grants of other rows, such as packs applied without the store, also arrive here and
            // must not use up the waiting callback.
            if (!activeLedgerId_ || *activeLedgerId_ != s.LedgerId) return;
            // The slot is emptied before the callback runs. A callback that starts another
            // purchase fills it again, and clearing it afterwards would lose the new id and
            // callback.
            auto callback = std::move(callback_);
            activeLedgerId_.reset();
            callback_ = nullptr;
            if (callback) callback();
        }));
}

void BuyShopOfferCommand::ShowProcessing() {
    // Without a text provider the key itself is shown.
    auto text = [this](const char* key) { return texts_ ? texts_->GetLocalString(key) : std::string(key); };
    signals_->Fire(Ui::SignalView::ShowViewSignal{
        .ViewToShow = Ui::ViewType::Of<Ui::MessageView>(),
        .Data =
            Ui::MessageData{.Title = text("PURCHASE_PROCESSING_TITLE"), .Message = text("PURCHASE_PROCESSING_MESSAGE")},
        .OverlayClickClosesView = false});
}

// Each refusal returns before the callback is stored and the message shown, so a refused request
// leaves a purchase already waiting untouched.
void BuyShopOfferCommand::BuyOffer(const Shop::ShopOfferPurchaseSignal& signal) {
    const auto* pack = signal.PackData;
    if (!pack) {
        Engine::Log::Error("[BuyShopOfferCommand] An offer purchase without a pack was ignored");
        return;
    }
    const auto sku = static_cast<PurchaseData::Id>(signal.CatalogItem);
    // The store item is the one the pack sells; a signal naming another is refused.
    if (signal.CatalogItem != pack->CatalogId) {
        Engine::Log::Error("[BuyShopOfferCommand] Pack '" + pack->Identifier + "' is sold as " +
                           ToString(static_cast<PurchaseData::Id>(pack->CatalogId)) + ", not " + ToString(sku));
        return;
    }
    std::shared_ptr<ICatalogItem> item;
    // A catalog that has no value yet leaves the item null, the same as a product the store does
    // not list; both end in the error below.
    if (auto products = purchases_->ProductCatalog())
        for (const auto& p : *products)
            if (p->PurchaseId() == sku) item = p;
    if (!item) {
        Engine::Log::Error("[BuyShopOfferCommand] The store sells no " + ToString(sku) + " (yet)");
        return;
    }
    // Reached only when the store item exists, so a refused offer is not reported as offered
    // energy. A pack with two energy lines reports twice.
    for (const auto& line : pack->CurrencyItems)
        if (line.CurrencyType == "Energy" && requirements_) requirements_->EnergyOffered();
    callback_ = signal.Callback;
    ShowProcessing();
    if (analytics_) {
        // Stays empty when the catalog data has no entry for the product; the event is still sent.
        std::string value;
        for (const auto& product : catalog_->Purchases())
            if (product->PurchaseId() == sku) {
                char text[32];
                // %g keeps six significant digits and drops trailing zeros, so 4.99 is sent as
                // "4.99" and 5.0 as "5". Its longest output is far shorter than 32 characters.
                std::snprintf(text, sizeof text, "%g", product->UsdValue());
                value = text;
            }
        Framework::Core::EventParameters p{
            {"OfferId", pack->Identifier}, {"CatalogId", ToString(sku)}, {"Value", value}};
        if (!pack->PrimaryImageSprite.empty()) p.emplace_back("PrimaryImage", pack->PrimaryImageSprite);
        if (!pack->SecondaryImageSprite.empty()) p.emplace_back("SecondaryImage", pack->SecondaryImageSprite);
        analytics_->Invoke(Core::PebblefenEvents::OfferBuyStart, p);
    }
    // The signal's type is carried over by number, so the two enums must keep the same values for
    // the same kinds; renumbering one alone would file purchases under the wrong type.
    const auto type = static_cast<PendingPurchaseType>(static_cast<int>(signal.PurchaseType));
    // The id is stored before the store is asked, so a grant that arrives while the command is
    // still running already matches.
    activeLedgerId_ = handler_->BeginPurchase(type, sku, PurchaseGranter::PackIdentifier(*pack));
    command_->Invoke(*item, activeLedgerId_);
}

void BuyShopOfferCommand::BuyShopPack(const Shop::ShopPackPurchaseSignal& signal) {
    if (!data_) return;
    // An unknown pack, or one not sold through the store, is dropped without a message or log
    // entry.
    const auto found = Shop::ShopPackCommand::FindPack(data_->ShopConfig(), signal, texts_.get());
    if (!found || !found->second.IsIAP) return;
    PurchaseData::Id sku = PurchaseData::Id::None;
    // A name that parses to None is refused as well, because None is no product.
    if (!TryParse(signal.ProductId, sku) || sku == PurchaseData::Id::None) {
        Engine::Log::Error("[BuyShopOfferCommand] Could not parse IAP item " + signal.ProductId);
        return;
    }
    std::shared_ptr<ICatalogItem> item;
    if (auto products = purchases_->ProductCatalog())
        for (const auto& p : *products)
            if (p->PurchaseId() == sku) item = p;
    if (!item) {
        Engine::Log::Error("[BuyShopOfferCommand] The store sells no " + ToString(sku) + " (yet)");
        return;
    }
    // This signal brings no callback. Without the reset, one left by an earlier offer would run
    // when this pack is granted.
    callback_ = nullptr;
    ShowProcessing();
    const std::string identifier =
        "Shop:" + Data::ToString(signal.ShopId) + "|" + found->first + "|" + signal.ProductId;
    activeLedgerId_ = handler_->BeginPurchase(PendingPurchaseType::Sku, sku, identifier);
    command_->Invoke(*item, activeLedgerId_);
}

// Shows no message and keeps no callback. The signal's transaction id goes along to the handler,
// and the active ledger id stays as it was.
void BuyShopOfferCommand::ApplyPack(const Shop::ApplyPackSignal& signal) {
    const auto* pack = signal.PackData;
    if (!pack) return;
    handler_->GrantWithoutStore(PendingPurchaseType::Offer, static_cast<PurchaseData::Id>(pack->CatalogId),
                                PurchaseGranter::PackIdentifier(*pack), pack, signal.TransactionId);
}

}  // namespace Pebblefen::Purchases
