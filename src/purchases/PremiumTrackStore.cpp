/*
 * Sells the premium track through the store and reports its grants. A caller turns a configured
 * name into a product number, reads its price, and begins a purchase, which returns a ledger id.
 * The same id comes back through the grant handler, so callers keep it to recognise their
 * purchase.
 */
#include "purchases/PremiumTrackStore.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/di/SignalBus.h"
#include "purchases/PurchaseHandler.h"
#include "purchases/framework/IPurchases.h"
#include "purchases/framework/PurchaseData.h"
#include "purchases/framework/PurchaseProductCommand.h"

namespace Pebblefen::Purchases {

PremiumTrackStore::PremiumTrackStore(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<IPurchases> purchases,
                                     std::shared_ptr<IPurchaseProductCommand> command,
                                     std::shared_ptr<PurchaseHandler> handler)
    : signals_(std::move(signals)),
      purchases_(std::move(purchases)),
      command_(std::move(command)),
      handler_(std::move(handler)) {
    // All four services are required, so the methods below use them without checking again.
    if (!signals_ || !purchases_ || !command_ || !handler_)
        throw std::invalid_argument("The premium track store is missing a service");
}

std::optional<int> PremiumTrackStore::ParseProduct(const std::string& memberName) const {
    // Member names only: a number is no bundle id.
    if (memberName.empty() ||
        std::all_of(memberName.begin(), memberName.end(), [](unsigned char c) { return std::isdigit(c) || c == '-'; }))
        return std::nullopt;
    PurchaseData::Id id{};
    if (!TryParse(memberName, id) || id == PurchaseData::Id::None) return std::nullopt;
    return static_cast<int>(id);
}

// Ready means the catalog has a value; a fetched but empty catalog counts too, and FindPrice then
// finds nothing.
bool PremiumTrackStore::IsCatalogReady() const { return purchases_->ProductCatalog().has_value(); }

// No price means either that the catalog is not there yet or that it lacks the product;
// IsCatalogReady tells the two apart.
std::optional<std::string> PremiumTrackStore::FindPrice(int product) const {
    const auto catalog = purchases_->ProductCatalog();
    if (!catalog) return std::nullopt;
    for (const auto& item : *catalog)
        if (item && static_cast<int>(item->PurchaseId()) == product) return item->Price();
    return std::nullopt;
}

std::string PremiumTrackStore::BeginTrackPurchase(int product, const std::string& identifier) {
    const auto catalog = purchases_->ProductCatalog();
    std::shared_ptr<ICatalogItem> found;
    if (catalog)
        for (const auto& item : *catalog)
            if (item && static_cast<int>(item->PurchaseId()) == product) {
                found = item;
                break;
            }
    // Thrown before the ledger is touched, so a product that cannot be sold leaves no pending row
    // behind.
    if (!found) throw std::invalid_argument("product " + std::to_string(product) + " is not in the catalog");
    const auto ledgerId =
        handler_->BeginPurchase(PendingPurchaseType::Milestone, static_cast<PurchaseData::Id>(product), identifier);
    // The row must exist first, because the store command is given its id.
    command_->Invoke(*found, ledgerId);
    return ledgerId;
}

Di::Subscription PremiumTrackStore::OnTrackGranted(std::function<void(const std::string& ledgerId)> handler) {
    return signals_->Subscribe<PurchaseHandler::PurchaseGrantedSignal>(
        [handler = std::move(handler)](const PurchaseHandler::PurchaseGrantedSignal& s) {
            // Offer and shop pack grants arrive on the same signal, so the type check keeps them
            // from the track's handler. An empty handler is skipped.
            if (s.Type == PendingPurchaseType::Milestone && handler) handler(s.LedgerId);
        });
}

}  // namespace Pebblefen::Purchases
