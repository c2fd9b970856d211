/*
 * Turns a pack's data into the contents of its popup. UpdatePackView spawns a pooled line for each
 * resolved unlock and each currency item, then picks the store product to show and passes
 * everything to the view. GetItem resolves an unlock for both the popup and ArePurchasesValid, so
 * the two agree on what can still be granted.
 */
#include "shop/BasePackController.h"

#include <stdexcept>

#include "core/ILocalizedTextProvider.h"
#include "data/offers/OfferData.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shop/IPackItemClickHandler.h"
#include "shop/StarterPackView.h"

namespace Pebblefen::Shop {

BasePackController::BasePackController(std::shared_ptr<StarterPackItemView::Pool> itemPool,
                                       std::shared_ptr<Core::ILocalizedTextProvider> texts,
                                       std::shared_ptr<IOfferPurchases> purchases,
                                       std::shared_ptr<IPackItemClickHandler> clickHandler)
    : itemPool_(std::move(itemPool)),
      texts_(std::move(texts)),
      purchases_(std::move(purchases)),
      clickHandler_(std::move(clickHandler)) {}

std::optional<OfferProduct> BasePackController::GetItem(const Data::MtxPackItem& item,
                                                        const IOfferPurchases& purchases) {
    // The order of PossibleItems is the order of preference. With {10, 11, 12}, where 10 is owned
    // and the store does not sell 11, the result is 12.
    for (int id : item.PossibleItems) {
        if (purchases.HasPurchasedItem(id)) continue;
        if (auto product = purchases.Product(id)) return product;
    }
    return std::nullopt;
}

// Items without MustSatisfy never fail the check, and a pack with no unlocks passes.
bool BasePackController::ArePurchasesValid(const Data::IPackData& packData, const IOfferPurchases& purchases) {
    for (const auto& item : packData.MtxItems)
        if (item.MustSatisfy && !GetItem(item, purchases)) return false;
    return true;
}

void BasePackController::ItemClick(const Data::CurrencyPackItem& itemData) {
    if (clickHandler_) clickHandler_->HandleClick(itemData);
}

void BasePackController::UpdatePackView(IPackView& packView, const std::string& titleToken,
                                        const Data::IPackData* packData, Engine::UtcTime offerEndDate) {
    if (!packData) throw std::invalid_argument("Pack data cannot be null");
    if (!purchases_->IsCatalogReady()) return;
    IPackView::Lines lines;
    // Without a pool this gives null, and the loops below then skip the line.
    auto spawn = [this]() -> std::shared_ptr<StarterPackItemView> { return itemPool_ ? itemPool_->Spawn() : nullptr; };
    std::optional<OfferProduct> firstResolved;
    for (const auto& mtx : packData->MtxItems) {
        auto product = GetItem(mtx, *purchases_);
        if (!product) {
            // A required unlock that cannot be resolved ends the unlock lines; those already built
            // stay, and the currency lines still follow.
            if (mtx.MustSatisfy) break;
            continue;
        }
        if (!firstResolved) firstResolved = product;
        if (auto line = spawn()) {
            if (auto* t = line->Title.Get()) t->text = product->Title;
            if (auto* i = line->ItemIcon.Get()) i->sprite = product->Icon;
            lines.push_back(std::move(line));
        }
    }
    for (const auto& item : packData->CurrencyItems) {
        auto line = spawn();
        if (!line) continue;
        line->Init(item);
        if (auto* b = line->Button.Get()) {
            // The click comes long after this loop, so the listener keeps its own copy of the
            // item. It also captures this, so the controller must outlive it.
            const Data::CurrencyPackItem copy = item;
            b->onClick.AddListener([this, copy] { ItemClick(copy); });
        }
        lines.push_back(std::move(line));
    }

    std::optional<OfferProduct> product;
    // Chooses the product: a store pack not yet owned shows its own, and an owned one shows what
    // its first unlock still resolves to. For the rest, product stays empty.
    const bool owned = packData->IsSoldInStore() && purchases_->HasPurchasedItem(packData->CatalogId);
    if (packData->IsSoldInStore() && !owned) {
        product = purchases_->Product(packData->CatalogId);
        if (!product) {
            // Shown without its product the pack would read as a free or gem pack.
            Engine::Log::Error("The store sells no product " + purchases_->ProductName(packData->CatalogId) +
                               " for pack " + packData->PackId);
            // The lines were spawned before the product was known, so each early exit from here on
            // has to return them to the pool.
            for (auto& line : lines)
                if (itemPool_ && line) itemPool_->Despawn(line);
            return;
        }
    } else if (owned && !packData->MtxItems.empty()) {
        product = packData->MtxItems.empty() ? std::nullopt : GetItem(packData->MtxItems.front(), *purchases_);
        if (!product) {
            Engine::Log::Error("Cannot update pack with null catalog item");
            for (auto& line : lines)
                if (itemPool_ && line) itemPool_->Despawn(line);
            return;
        }
    }
    const std::string title = texts_ ? texts_->GetLocalString(titleToken) : titleToken;
    // The view takes over the lines with this call; nothing here despawns them afterwards.
    packView.UpdatePackContents(title, std::move(lines), product, *packData, offerEndDate);
}

}  // namespace Pebblefen::Shop
