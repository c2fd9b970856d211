/*
 * Lays out offer cards, builds analytics parameters and sends purchases, keeping no state of its
 * own. The caller owns the card list and passes the same one to each LayOutCards call, which is
 * how cards get reused. The container is sized last, from the card width and the number of offers.
 */
#include "shop/ShopOfferStrip.h"

#include <algorithm>
#include <cstdio>

#include "data/offers/OfferData.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "shop/PackSignals.h"
#include "shop/ShopItemViews.h"
#include "shop/ShopOfferItemView.h"

namespace Pebblefen::Shop {

void ShopOfferStrip::LayOutCards(Engine::Runtime& runtime, Engine::GameObject& container,
                                 const std::string& cardTemplate, std::vector<Engine::GameObject*>& cards,
                                 const std::vector<ShopOfferItem>& offers, const ShopViewServices& services,
                                 const std::function<void()>& onBought) {
    if (cardTemplate.empty()) return;
    while (cards.size() < offers.size()) cards.push_back(&runtime.Scenes().Instantiate(cardTemplate, &container));
    // The first card's width is the page step for all of them: at 900 wide, three offers sit at 0,
    // 900 and 1800 in a strip 2700 wide.
    const float width = cards.empty() ? 0 : cards.front()->GetTransform().sizeDelta.x;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        Engine::GameObject* card = cards[i];
        const bool used = i < offers.size();
        // Spare cards stay in the list, hidden and not rebound, ready for a longer offer list.
        card->SetActive(used);
        if (!used) continue;
        card->GetTransform().anchoredPosition.x = static_cast<float>(i) * width;
        if (auto* view = card->GetComponent<ShopOfferItemView>()) view->Bind(offers[i], services, onBought);
    }
    // Counting at least one offer keeps the strip one page wide when the list empties but cards
    // remain; if no card was ever made, the width is 0.
    container.GetTransform().sizeDelta.x = width * static_cast<float>(std::max<std::size_t>(1, offers.size()));
}

std::optional<Framework::Core::EventParameters> ShopOfferStrip::OfferViewParameters(const ShopOfferItem& card,
                                                                                    int index) {
    if (!card.PackData || !card.CatalogItem) return std::nullopt;
    Framework::Core::EventParameters parameters{{"OfferId", card.PackData->PackId},
                                                {"PositionIndex", std::to_string(index)},
                                                {"CatalogId", card.CatalogItem->Name},
                                                {"Value", Invariant(card.CatalogItem->PriceValue)}};
    // A sprite without a name leaves its key out instead of sending an empty value.
    if (!card.PackData->PrimaryImageSprite.empty())
        parameters.push_back({"PrimaryImage", card.PackData->PrimaryImageSprite});
    if (!card.PackData->SecondaryImageSprite.empty())
        parameters.push_back({"SecondaryImage", card.PackData->SecondaryImageSprite});
    return parameters;
}

bool ShopOfferStrip::Purchase(Di::SignalBus* bus, const ShopOfferItem& item, std::function<void()> onBought) {
    // Returning true here lets the caller read false as one thing only: nobody listens for the
    // signal.
    if (!item.PackData || !item.CatalogItem) return true;  // nothing to buy, nothing missing
    if (!bus || !bus->IsDeclared<ShopOfferPurchaseSignal>()) return false;
    bus->Fire(ShopOfferPurchaseSignal{item.PackData->CatalogId, item.PackData, std::move(onBought),
                                      OfferPurchaseType::Offer});
    return true;
}

std::string ShopOfferStrip::Invariant(double value) {
    char text[32];
    // %g keeps six significant digits and drops trailing zeros, so 4.99 gives "4.99" and 5.0 gives
    // "5".
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace Pebblefen::Shop
