/*
 * Shows one outcome of a random box and explains it when tapped. SetItem keeps the item and copies
 * its picture and amount to the child widgets; a release without a drag goes through Tap to
 * Explain, which reads the kept item and the injected services. Explain is static and uses only
 * its arguments, so it also works without a view. Depending on the row's items it fires a signal
 * for the contents window or calls the click handler.
 */
#include "rewards/RandomRewardItemView.h"

#include "core/ILocalizedTextProvider.h"
#include "data/CurrencyData.h"
#include "data/DataLoader.h"
#include "data/TileType.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/BoxContentsViewData.h"
#include "rewards/ITileClickHandler.h"
#include "ui/SignalView.h"

namespace Pebblefen::Rewards {

PF_INJECTABLE_COMPONENT(RandomRewardItemView, "RandomRewardItemView");

namespace {

// Without a text provider the key itself is shown.
std::string Localized(const RandomRewardItemView::Services& s, const std::string& key) {
    return s.texts ? s.texts->GetLocalString(key) : key;
}

// The name tag of an item level, or of a card pack.
std::string ItemNameTag(const Data::IDataLoader* data, Data::TileType type, int level) {
    if (!data) return {};
    // Card packs have their own configuration, so the type picks the table. HasLevel is asked
    // before either lookup, and an unknown level gives an empty tag.
    if (Data::TileTypeExtensions::IsCardPack(type)) {
        const auto& packs = data->CardPackConfig();
        return packs.HasLevel(type, level) ? packs.GetPackData(type, level).NameTag : std::string();
    }
    const auto& tiles = data->TileConfig();
    return tiles.HasLevel(type, level) ? tiles.GetTileData(type, level).NameTag : std::string();
}

void ShowContents(const RandomRewardItemView::Services& s, RandomRewardsContentsViewData data) {
    if (!s.signals) return;
    s.signals->Fire(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Named(BoxContentsViewName),
                                                   .Data = std::move(data)});
}

}  // namespace

void RandomRewardItemView::Construct(Di::Optional<Data::IDataLoader> dataLoader,
                                     Di::Optional<Core::ILocalizedTextProvider> texts,
                                     Di::Optional<Di::SignalBus> signals, Di::Optional<Data::CurrencyData> currencyData,
                                     Di::Optional<ITileClickHandler> clickHandler) {
    // All five services are optional, so each use in this file tests its pointer first.
    services_ = {dataLoader.Shared(), texts.Shared(), signals.Shared(), currencyData.Shared(), clickHandler.Shared()};
}

void RandomRewardItemView::SetItem(const RandomRewardItem& item) {
    // Stored before the owner is looked up, so Tap works on the new item even when there is no
    // object to draw on.
    item_ = item;
    auto* object = Owner();
    if (!object) return;
    if (auto* image = object->Find("Image")) {
        if (auto* picture = image->GetComponent<Engine::Image>()) picture->sprite = item.RewardSprite;
        // Only x and y of the scale are passed on; z is ignored.
        image->GetTransform().localScale = {item.RewardSpriteScale.x, item.RewardSpriteScale.y};
    }
    if (auto* amount = object->Find("Amount"))
        if (auto* text = amount->GetComponent<Engine::Text>()) text->text = item.RewardAmount;
}

void RandomRewardItemView::OnPointerUp(Engine::PointerEventData& e) {
    // A release that ends a drag does not count as a tap.
    if (e.dragging) return;
    Tap();
}

void RandomRewardItemView::Tap() { Explain(item_, services_); }

void RandomRewardItemView::Explain(const RandomRewardItem& row, const Services& s) {
    // A row without items has nothing to explain, and the calls to front() below rely on this
    // check.
    if (row.Items.empty()) return;
    const Data::ProducerData::ProducedItem& first = row.Items.front();
    // The first item decides for the whole row, so a row must not mix currencies with tiles.
    if (first.Type == Data::TileType::None) {
        RandomRewardsContentsViewData data;
        // When the currency is not found, the title falls back to the currency type's own name and
        // the icon stays empty.
        const Data::CurrencyData::Currency* currency = s.currencyData ? s.currencyData->Find(first.Currency) : nullptr;
        data.Title = currency ? Localized(s, currency->NameTag) : Data::ToString(first.Currency);
        data.Icon = currency ? currency->Icon : std::string();
        data.Items = row.Items;
        ShowContents(s, std::move(data));
        return;
    }
    // Currency rows have already returned, so a currency with one amount still opens the contents
    // window; only a single tile goes to the click handler, with the row reward's seed.
    if (row.Items.size() == 1) {
        if (s.clickHandler) s.clickHandler->Click(first.Type, first.Level, row.RewardData.Seed);
        return;
    }
    RandomRewardsContentsViewData data;
    data.Title = Localized(s, ItemNameTag(s.dataLoader.get(), first.Type, first.Level));
    // The picture is given as a tile type and level here, not as a sprite name as for a currency.
    data.IconTileType = first.Type;
    data.IconTileLevel = first.Level;
    data.Items = row.Items;
    ShowContents(s, std::move(data));
}

}  // namespace Pebblefen::Rewards
