/*
 * Fills one pooled offer line from a CurrencyPackItem in Init and strips it in Reset, which runs
 * on despawn, so that the next user of the line does not inherit its listeners or badge.
 */
#include "shop/StarterPackItemView.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shop/IPackItemMetadataProvider.h"

namespace Pebblefen::Shop {

PF_COMPONENT(StarterPackItemView, "StarterPackItemView",
             .Field("Button", &StarterPackItemView::Button)
                 .Field("Title", &StarterPackItemView::Title)
                 .Field("ItemIcon", &StarterPackItemView::ItemIcon)
                 .Field("CardPack", &StarterPackItemView::CardPack));

void StarterPackItemView::Construct(std::shared_ptr<IPackItemMetadataProvider> metadata) {
    metadata_ = std::move(metadata);
}

// Without a metadata provider the title is put together here: 250 of "Coins" reads "250 Coins",
// while an amount of 1 or less shows the name alone and no icon.
void StarterPackItemView::Init(const Data::CurrencyPackItem& currencyItem) {
    item_ = currencyItem;
    const auto meta = metadata_
                          ? metadata_->GetMetadata(currencyItem)
                          : PackItemMetadata{(currencyItem.Value > 1 ? std::to_string(currencyItem.Value) + " " : "") +
                                                 currencyItem.NameToken,
                                             {}};
    if (auto* t = Title.Get()) t->text = meta.Title;
    if (auto* i = ItemIcon.Get()) i->sprite = meta.Icon;
    // Set on or off each time, since a reused line may still carry the former state.
    if (auto* badge = CardPack.Get()) badge->SetActive(currencyItem.CurrencyType == "CardPack");
}

void StarterPackItemView::Reset() {
    if (auto* b = Button.Get()) b->onClick.RemoveAllListeners();
    if (auto* badge = CardPack.Get()) badge->SetActive(false);
}

}  // namespace Pebblefen::Shop
