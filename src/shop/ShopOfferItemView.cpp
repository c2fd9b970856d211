/*
 * Fills an offer card and its reward lines from display records and turns taps into calls on the
 * shared services. Each Bind stores copies of its record and services first, because later clicks
 * and callbacks read those copies. The card's Bind hands one reward to each slot's Bind. A
 * purchase goes out as a signal, and its callback returns through OnPurchaseSuccess to the
 * function given to Bind. The picture and purchase callbacks may run after the view is gone, so
 * they check a weak lifetime token before touching it.
 */
#include "shop/ShopOfferItemView.h"

#include <charconv>
#include <exception>

#include "data/TileType.h"
#include "data/offers/OfferData.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/ITileClickHandler.h"
#include "rewards/RewardInfo.h"
#include "shop/PackSignals.h"
#include "shop/StarterPackView.h"

namespace Pebblefen::Shop {

PF_COMPONENT(ShopOfferRewardItemView, "ShopOfferRewardItemView",
             .Field("ItemImage", &ShopOfferRewardItemView::ItemImage)
                 .Field("QuantityText", &ShopOfferRewardItemView::QuantityText)
                 .Field("ItemButton", &ShopOfferRewardItemView::ItemButton));
PF_COMPONENT(ShopOfferItemView, "ShopOfferItemView",
             .Field("PriceText", &ShopOfferItemView::PriceText)
                 .Field("DiscountPriceText", &ShopOfferItemView::DiscountPriceText)
                 .Field("RefreshText", &ShopOfferItemView::RefreshText)
                 .Field("LimitText", &ShopOfferItemView::LimitText)
                 .Field("DebugText", &ShopOfferItemView::DebugText)
                 .Field("TitleText", &ShopOfferItemView::TitleText)
                 .Field("DiscountText", &ShopOfferItemView::DiscountText)
                 .Field("BackgroundImage", &ShopOfferItemView::BackgroundImage)
                 .Field("OfferImage", &ShopOfferItemView::OfferImage)
                 .Field("DiscountBadge", &ShopOfferItemView::DiscountBadge)
                 .Field("LimitBadge", &ShopOfferItemView::LimitBadge)
                 .Field("PurchaseButton", &ShopOfferItemView::PurchaseButton)
                 .Field("OfferItemSlots", &ShopOfferItemView::OfferItemSlots));

namespace {

// A reference that resolves to null is skipped, so a template can leave out a text without
// breaking Bind.
void SetText(const Engine::Ref<Engine::Text>& ref, const std::string& text) {
    if (auto* t = ref.Get()) t->text = text;
}

void Show(const Engine::Ref<Engine::GameObject>& ref, bool shown) {
    if (auto* o = ref.Get()) o->SetActive(shown);
}

}  // namespace

// ---- One line of a card -----------------------------------------------------------------------

void ShopOfferRewardItemView::Awake() {
    // The listener captures this, so it is registered together with the component's lifetime
    // token.
    if (auto* button = ItemButton.Get()) button->onClick.AddListener([this] { OnItemClicked(); }, Lifetime());
}

// A value that isn't a tile is read as a whole number: "250" gives 250, while "12a", an empty
// value or one too large for an int gives 1.
int ShopOfferRewardItemView::QuantityOf(const Data::RewardData& reward) {
    if (reward.IsTile()) return reward.Quantity;
    int value = 0;
    const auto* first = reward.Value.data();
    const auto* last = first + reward.Value.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // The end check matters because from_chars stops at the first non-digit without an error;
    // alone, the error code would let "12a" pass as 12.
    return error == std::errc() && end == last ? value : 1;
}

void ShopOfferRewardItemView::Bind(const Data::RewardData& reward, const ShopViewServices& services) {
    reward_ = reward;
    services_ = services;
    SetText(QuantityText, std::to_string(QuantityOf(reward)));
    auto* image = ItemImage.Get();
    // The amount is already written by now, so a line without an image or reward info still shows
    // its number.
    if (!image || !services_.rewardInfo) return;
    try {
        if (reward.IsTile()) {
            std::weak_ptr<void> alive = Lifetime();
            // The returned sprite goes in at once, and the callback can replace it later. By then
            // the slot may show another reward, so the callback compares the value it captured
            // with the one bound now and drops a picture that no longer matches.
            image->sprite = services_.rewardInfo->GetRewardSpriteOrPlaceholder(
                reward, [this, alive, value = reward.Value](const std::string& sprite) {
                    if (alive.expired() || reward_.Value != value) return;
                    if (auto* late = ItemImage.Get()) late->sprite = sprite;
                });
        } else {
            image->sprite = services_.rewardInfo->GetImmediateRewardSprite(reward);
        }
    } catch (const std::exception& e) {
        // Catching here limits a failed lookup to one missing picture; the card's Bind carries on
        // with its remaining slots.
        Engine::Log::Warning(std::string("[ShopOfferRewardItemView] no picture for an offer line: ") + e.what());
    }
}

void ShopOfferRewardItemView::OnItemClicked() {
    if (!reward_.IsTile() || !services_.tileClicks) return;
    Data::TileType type = Data::TileType::None;
    // The reward keeps its tile type as text, so it is parsed on each tap; a name that doesn't
    // parse makes the tap do nothing.
    if (Data::TryParse(reward_.Value, type)) services_.tileClicks->Click(type, reward_.Level, reward_.Seed);
}

// ---- One card ---------------------------------------------------------------------------------

void ShopOfferItemView::Awake() {
    if (auto* button = PurchaseButton.Get()) button->onClick.AddListener([this] { OnPurchaseClicked(); }, Lifetime());
}

void ShopOfferItemView::Bind(const ShopOfferItem& item, const ShopViewServices& services,
                             std::function<void()> onPurchased) {
    item_ = item;
    services_ = services;
    onPurchased_ = std::move(onPurchased);
    // The buy button carries the store's price; a discounted pack also shows the price before it.
    SetText(PriceText, item.IsDiscounted ? item.Price : item.DiscountPrice);
    SetText(DiscountPriceText, item.DiscountPrice);
    // Without a discount both price texts hold the same price, so this one's object is hidden: a
    // pack at 4.99 shows 4.99 once. The flag is set on every Bind because cards are reused for
    // other offers.
    if (auto* before = PriceText.Get())
        if (auto* owner = before->Owner()) owner->SetActive(item.IsDiscounted);
    SetText(RefreshText, item.RefreshText);
    SetText(LimitText, item.LimitText);
    SetText(DebugText, item.DebugText);
    SetText(TitleText, services_.Text("SHOP_FEATURED_OFFER"));
    if (item.PackData)
        SetText(DiscountText, StarterPackView::DiscountText(item.PackData->DiscountFactor, services_.Text("OFF"),
                                                            services_.Text("HOT")));
    // An empty background name keeps the sprite already there, whereas an empty offer image hides
    // its whole object below.
    if (auto* background = BackgroundImage.Get(); background && !item.BackgroundSprite.empty())
        background->sprite = item.BackgroundSprite;
    if (auto* image = OfferImage.Get()) {
        image->sprite = item.ImageSprite;
        if (auto* owner = image->Owner()) owner->SetActive(!item.ImageSprite.empty());
    }
    Show(DiscountBadge, item.IsDiscounted);
    Show(LimitBadge, item.HasLimit);
    // The slots are fixed by the template. With four slots and two rewards, slots 0 and 1 are
    // shown and bound while 2 and 3 are hidden; rewards beyond the last slot are not shown.
    for (std::size_t i = 0; i < OfferItemSlots.size(); ++i) {
        auto* slot = OfferItemSlots[i].Get();
        if (!slot) continue;
        const bool used = i < item.OfferItems.size();
        if (auto* owner = slot->Owner()) owner->SetActive(used);
        if (used) slot->Bind(item.OfferItems[i], services_);
    }
}

void ShopOfferItemView::OnPurchaseClicked() {
    // A card without its pack or product ignores the tap, and the signal below can then read the
    // pack freely.
    if (!item_.PackData || !item_.CatalogItem) return;
    if (!services_.signals || !services_.signals->IsDeclared<ShopOfferPurchaseSignal>()) {
        Engine::Log::Error("[ShopOfferItemView] no store hears the purchase of " + item_.PackData->PackId);
        return;
    }
    // The purchase may be granted after the screen has destroyed this card, so the callback tests
    // the token before calling a member.
    std::weak_ptr<void> alive = Lifetime();
    services_.signals->Fire(ShopOfferPurchaseSignal{item_.PackData->CatalogId, item_.PackData,
                                                    [this, alive] {
                                                        if (!alive.expired()) OnPurchaseSuccess();
                                                    },
                                                    OfferPurchaseType::Offer});
}

void ShopOfferItemView::OnPurchaseSuccess() {
    if (onPurchased_) onPurchased_();
}

}  // namespace Pebblefen::Shop
