// What a shop shows, and the restocks that building it brings: the producer's free picks, the
// daily categories, the flash sale, the currency packs and the store offers.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <set>
#include <stdexcept>

#include "core/ILocalizedTextProvider.h"
#include "core/ISendAnalyticsCommand.h"
#include "data/DataLoader.h"
#include "data/GameData.h"
#include "data/offers/OfferData.h"
#include "data/records/StoreState.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/base/RandomSource.h"
#include "platform/di/SignalBus.h"
#include "producers/IActiveOrderTiles.h"
#include "producers/ShopTileProducer.h"
#include "producers/storage/IMergeResources.h"
#include "rewards/CostCalculator.h"
#include "shop/IOfferCatalog.h"
#include "shop/IShopProductCatalog.h"
#include "shop/OfferRequirements.h"
#include "shop/OfferSaveData.h"
#include "shop/RefreshShopTracker.h"
#include "shop/ShopClock.h"
#include "shop/ShopController.h"
#include "shop/ShopItemFilter.h"

namespace Pebblefen::Shop {

namespace {

using Framework::Data::SaveTime;

ShopSpan ToSpan(Engine::UtcTime::duration d) { return std::chrono::duration_cast<ShopSpan>(d); }

}  // namespace

// Building is not read-only: it adds missing stock entries, drops filtered ones, restocks when a
// refresh is due, may create the shop's producer and records newly shown offers. A disabled shop
// returns early with only its title, level and flag, so none of that happens for it.
ShopData ShopController::BuildShopData(Data::BuildingId shopId) {
    const Data::ShopDefinition& definition = Definition(shopId);
    auto& state = State(shopId);
    ShopData data;
    data.Title = Text(definition.NameTag);
    data.Level = state.Level;
    data.IsEnabled = definition.IsEnabled;
    if (!definition.IsEnabled) return data;

    // Decided once, before anything is changed, so that all categories of the shop restock
    // together or not at all. state.LastRefresh must stay untouched until the loop is over, since
    // the branch for an undue refresh still reads it.
    const bool due = AreCategoriesDue(state);
    const Engine::UtcTime now = Now();
    const SaveTime nowSaved = ToSaveTime(now);
    const Engine::UtcTime next = GetNextCategoryRefreshTime();

    if (!definition.ProducerCategory.Producer.empty())
        if (auto producer = GenerateShopProducer(shopId, definition.ProducerCategory))
            data.ShopCategoryItems.push_back(std::move(*producer));

    for (const Data::ShopCategoryDefinition& categoryDefinition : definition.Categories) {
        const std::string key = Text(categoryDefinition.NameTag);
        ShopCategoryItem category;
        category.Id = categoryDefinition.NameTag;
        category.Title = key;
        category.ShopId = shopId;
        category.HasExpiry = true;
        category.HasChoiceCount = false;
        // Creates an empty stock the first time a category is built. The same key goes into each
        // item's ShopCategory, which is how a purchase finds its way back to this entry, so the
        // two must stay equal.
        auto& stock = state.Inventory[key];
        for (const Data::ShopItemDefinition& item : categoryDefinition.Items) {
            const ShopItemId id{item.Type, item.Level};
            if (s_.filter && !s_.filter->IsAvailable(item)) {
                // Forgetting the stock means that an item which becomes available again starts
                // afresh with the definition's quantity and price, not with what was left before.
                stock.erase(id);
                continue;
            }
            auto it = stock.find(id);
            if (it == stock.end())
                it = stock.emplace(id, Data::ShopItemState{item.Qty, item.Price, item.Currency}).first;
            // A restock refills the quantity; a price raised by purchases stays raised.
            if (due) it->second.Qty = item.Qty;
            // A zero cost in the saved stock counts as not priced yet and takes the definition's
            // price. Any other saved cost wins over the definition, even if the definition has
            // changed since.
            if (it->second.Cost == 0) it->second.Cost = item.Price;
            ShopItem shown;
            shown.ItemData = GetItemData(item.Type, item.Level);
            shown.QtyRemaining = it->second.Qty;
            shown.Cost = it->second.Cost;
            shown.Currency = item.Currency;
            shown.ShopId = shopId;
            shown.ShopCategory = key;
            shown.Type = item.Type;
            shown.Level = item.Level;
            shown.DoesPriceIncrease = item.DoesPriceIncrease;
            category.ShopItems.push_back(std::move(shown));
        }
        category.IsDirty = due;
        if (due) {
            category.LastRefresh = nowSaved;
            // The interval is measured from LastRefresh, which is now, so it is simply the time
            // left until the next refresh.
            category.ExpiryInterval = ToSpan(next - now);
        } else {
            category.LastRefresh = state.LastRefresh;
            // Here the interval spans from the last refresh to the next one, because TimeRemaining
            // subtracts the time already passed. Refreshed at 08:00 with the next refresh at
            // midnight, it is 16 hours, and at 20:00 the timer shows 16 - 12 = 4 hours.
            category.ExpiryInterval = std::chrono::duration_cast<ShopSpan>(ToSaveTime(next) - state.LastRefresh);
        }
        data.ShopCategoryItems.push_back(std::move(category));
        // Fires for every category on every build, restocked or not; IsDirty on the record tells
        // the two apart. On a restock it goes out before state.LastRefresh moves and the store is
        // saved.
        s_.signals->Fire(ShopCategoryRefreshSignal{shopId, key});
    }
    if (due) {
        state.LastRefresh = nowSaved;
        SaveStore(true);
    }
    if (definition.IncludeFlashSaleItems) data.ShopCategoryItems.push_back(GenerateRandomItems(shopId));
    data.ShopPackCategoryItems = GeneratePackCategories(shopId, definition.PackCategories);
    data.Offers = GetShopOffers();
    // Points at the live record rather than a copy, so later purchases show through it, and it
    // must not outlive the offer data. Null when the shop runs without offers.
    data.OfferSaveData = s_.offers ? &s_.offers->Data() : nullptr;
    return data;
}

// Builds the category of free picks. The cards come from the producer table for the shop's level,
// while the quantities come from the live producer, so an item that has run out is still listed
// with zero left. Returns nothing when the table has no entry for the level.
std::optional<ShopCategoryItem> ShopController::GenerateShopProducer(Data::BuildingId shopId,
                                                                     const Data::ShopProducerDefinition& definition) {
    auto& state = State(shopId);
    const auto entry = ProducerEntryFor(definition, state.Level);
    if (!entry) {
        // A table without a key at or below the shop's level: the shop opens without its producer.
        Engine::Log::Error("The shop " + Data::ToString(shopId) + " has no producer for level " +
                           std::to_string(state.Level));
        return std::nullopt;
    }
    const Data::ProducerData& producerData = *entry->second;
    // The producer is created on the first build and reused afterwards. An existing one is not
    // replaced here when the shop's level leads to another entry.
    if (!tileProducers_.contains(shopId)) tileProducers_[shopId] = CreateProducer(shopId, entry->first, producerData);
    const auto producer = FindProducer(shopId);

    ShopCategoryItem category;
    category.Id = definition.NameTag;
    category.Title = Text(definition.NameTag);
    category.ShopId = shopId;
    category.HasExpiry = producer && producer->IsRecharging();
    category.HasChoiceCount = true;
    const int supply = state.ShopProducerState ? state.ShopProducerState->Supply : 0;
    // With no supply the text stays empty, although HasChoiceCount is still true.
    if (supply >= 1) category.ChoicesRemaining = Text("CHOOSE") + " " + std::to_string(supply);
    std::vector<Producers::AbstractTileProducer::Item> remaining;
    if (producer && supply > 0) remaining = producer->AvailableItems();
    std::set<std::pair<Data::TileType, int>> listed;
    if (producerData.ProducedItems) {
        for (const auto& produced : *producerData.ProducedItems) {
            // The table may name the same tile and level more than once; only the first gets a
            // card.
            if (!listed.insert({produced.Type, produced.Level}).second) continue;
            ShopItem item;
            item.ItemData = GetItemData(produced.Type, produced.Level);
            item.Currency = "Coins";
            item.Cost = 0;
            item.DoesPriceIncrease = false;
            item.ShopCategory = category.Title;
            item.Type = produced.Type;
            item.Level = produced.Level;
            item.ShopId = shopId;
            // Each remaining copy counts as one. If the producer still holds two tiles of level 1
            // and one of level 2 from the same chain, the two cards show 2 and 1.
            item.QtyRemaining = static_cast<int>(std::count_if(remaining.begin(), remaining.end(), [&](const auto& r) {
                return r.Type == produced.Type && r.Level == produced.Level;
            }));
            category.ShopItems.push_back(std::move(item));
        }
    }
    // Without a saved producer state the minimum time stands for never recharged, which
    // TimeRemaining turns into zero left.
    category.LastRefresh = state.ShopProducerState ? state.ShopProducerState->LastRechargeStartTime : SaveTime::min();
    category.ExpiryInterval = std::chrono::minutes(producerData.RechargeTimeInMinutes);
    return category;
}

// Either draws a new flash sale and saves it, or shows the saved one again. A new sale appears in
// the order it was drawn; later builds show the same tiles sorted, because the stock is all that
// is kept.
ShopCategoryItem ShopController::GenerateRandomItems(Data::BuildingId shopId) {
    const Data::ShopDefinition& definition = Definition(shopId);
    auto& state = State(shopId);
    ShopCategoryItem category;
    category.Id = ShopCategoryItem::FlashSaleId;
    category.Title = Text(FlashSaleNameTag);
    category.ShopId = shopId;
    category.HasExpiry = true;
    std::vector<std::pair<ShopItemId, Data::ShopItemState>> shown;
    if (IsFlashSaleDue(state, definition)) {
        shown = GetRandomItems(definition.FlashSaleDefaultTileSets);
        auto& stock = state.Inventory[FlashSaleKey];
        // The old sale has to go first: emplace does not overwrite an entry with the same id, and
        // tiles left over would turn up beside the new ones on the next build.
        stock.clear();
        for (const auto& [id, item] : shown) stock.emplace(id, item);
        state.FlashSaleLastRefresh = ToSaveTime(Now());
        category.IsDirty = true;
        SaveStore(true);
        s_.signals->Fire(ShopCategoryRefreshSignal{shopId, category.Title});
    } else {
        const auto it = state.Inventory.find(FlashSaleKey);
        if (it != state.Inventory.end()) shown.assign(it->second.begin(), it->second.end());
        // The saved stock has no order of its own: show it by item kind and level.
        std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) {
            return std::make_pair(a.first.Type, a.first.Level) < std::make_pair(b.first.Type, b.first.Level);
        });
    }
    // Read after the branch above, so a sale drawn just now starts its timer from the new time.
    category.LastRefresh = state.FlashSaleLastRefresh;
    category.ExpiryInterval = std::chrono::hours(definition.FlashSaleRefreshInHours);
    category.AllowGemRefreshRush = definition.AllowFlashSaleRushRefresh;
    category.GemRefreshCost = definition.FlashSaleRushRefreshGemCost;
    category.AllowAdRefreshRush =
        definition.AllowFlashSaleRushRefresh && s_.refreshTracker && s_.refreshTracker->IsAdWatchAvailable();
    for (const auto& [id, stock] : shown) {
        ShopItem item;
        item.ItemData = GetItemData(id.Type, id.Level);
        // The purchase looks the tile up in the stock, which lies under FlashSaleKey, so this is
        // the key and not the localised title.
        item.ShopCategory = FlashSaleKey;
        item.Cost = stock.Cost;
        item.Currency = stock.Currency;
        item.QtyRemaining = stock.Qty;
        item.Type = id.Type;
        item.Level = id.Level;
        item.DoesPriceIncrease = false;
        item.ShopId = shopId;
        category.ShopItems.push_back(std::move(item));
    }
    return category;
}

// Swaps each position with a random one from itself to the end, which gives every order the same
// chance if the random source is even. Range must leave out its upper bound, or the swap would
// reach past the end of the list. An empty list is left alone.
void ShopController::Shuffle(std::vector<const Data::MergeTileSetMetadata*>& list) {
    const int n = static_cast<int>(list.size());
    for (int i = 0; i < n; ++i) std::swap(list[i], list[s_.random->Range(i, n)]);
}

void ShopController::Shuffle(std::vector<int>& list) {
    const int n = static_cast<int>(list.size());
    for (int i = 0; i < n; ++i) std::swap(list[i], list[s_.random->Range(i, n)]);
}

int ShopController::ValueModifier(Data::TileType type, int level) const {
    try {
        return s_.data->TileConfig().GetTileData(type, level).ValueModifier;
    } catch (const std::out_of_range&) {
        return 100;  // a chain the tile configuration lacks prices as a plain item
    }
}

// Picks the flash sale in three steps: gather chains, from active orders first and then from fill
// and defaults; give each chain a shuffled list of levels; then deal tiles from the chains in
// turn. The result may be shorter than FlashSaleSize, or empty when no chain is found.
std::vector<std::pair<ShopItemId, Data::ShopItemState>> ShopController::GetRandomItems(
    const std::vector<Data::TileType>& defaultTileSets) {
    // The order tiles, each pair once, in the orders' order.
    std::vector<std::pair<Data::TileType, int>> orderTiles;
    if (s_.orderTiles)
        for (const auto& tile : s_.orderTiles->GetActiveOrderTiles())
            if (std::find(orderTiles.begin(), orderTiles.end(), tile) == orderTiles.end()) orderTiles.push_back(tile);
    std::set<Data::TileType> orderTypes;
    for (const auto& [type, level] : orderTiles) orderTypes.insert(type);
    // Levels per chain, in the order the chains were added.
    std::vector<std::pair<Data::TileType, std::vector<int>>> levelMap;
    auto inLevelMap = [&levelMap](Data::TileType type) {
        return std::any_of(levelMap.begin(), levelMap.end(), [type](const auto& e) { return e.first == type; });
    };
    if (!orderTiles.empty()) {
        // One ordered tile is offered at exactly the level asked for. It goes into levelMap first,
        // so the dealing below starts with it.
        const auto& picked = orderTiles[s_.random->Range(0, static_cast<int>(orderTiles.size()))];
        levelMap.push_back({picked.first, {picked.second}});
    }
    const auto& metadata = s_.gameData->MergeTileSetsMetadata;
    std::vector<const Data::MergeTileSetMetadata*> chains;
    for (const auto& m : metadata)
        if (orderTypes.contains(m.Type)) chains.push_back(&m);
    // Level 0 stands for the whole chain. A chain missing from the tile configuration gets 100
    // from ValueModifier and so never counts as high value.
    auto highValue = [this](const Data::MergeTileSetMetadata* m) { return ValueModifier(m->Type, 0) > 1000; };
    auto inChains = [&chains](Data::TileType type) {
        return std::any_of(chains.begin(), chains.end(), [type](const auto* m) { return m->Type == type; });
    };
    if (chains.size() <= 5) {
        std::set<Data::TileType> available;
        if (s_.resources) available = s_.resources->GetAvailableResources();
        std::vector<const Data::MergeTileSetMetadata*> fill;
        // Chains from the orders are left out because they are already in the list. Without a
        // resource provider nothing counts as available and the fill stays empty.
        for (const auto& m : metadata)
            if (m.IsStoreItem && available.contains(m.Type) && !orderTypes.contains(m.Type)) fill.push_back(&m);
        Shuffle(fill);
        // At least one high-value chain when one is to be had.
        if (std::none_of(chains.begin(), chains.end(), highValue)) {
            const auto it = std::find_if(fill.begin(), fill.end(), highValue);
            if (it != fill.end()) {
                chains.push_back(*it);
                // Taken out of the fill so that the top-up below can't add the same chain twice.
                fill.erase(it);
            }
        }
        const std::size_t n = chains.size();
        // Tops the list up to six, counting the high-value chain just added. Two order chains plus
        // one high-value chain leave room for three from the fill; five plus one leave none.
        if (n < 6) {
            const std::size_t wanted = 6 - n;
            for (std::size_t i = 0; i < fill.size() && i < wanted; ++i) chains.push_back(fill[i]);
        }
        // The defaults are a last resort for when orders and fill gave two chains or fewer, and
        // they stop at three. Unknown sets and chains already listed are skipped.
        if (chains.size() <= 2) {
            for (const auto type : defaultTileSets) {
                const auto* m = s_.gameData->GetTileSet(type);
                if (!m || inChains(m->Type)) continue;
                chains.push_back(m);
                if (chains.size() > 2) break;
            }
        }
    }
    // The chain of the picked order tile already has its entry in levelMap. Left in, it would be
    // dealt from twice and could offer the same tile again.
    chains.erase(std::remove_if(chains.begin(), chains.end(), [&](const auto* m) { return inLevelMap(m->Type); }),
                 chains.end());
    Shuffle(chains);
    const std::size_t keep = static_cast<std::size_t>(FlashSaleSize) - levelMap.size();
    if (chains.size() > keep) chains.resize(keep);
    if (chains.empty()) return {};

    int total = static_cast<int>(levelMap.size());
    for (const auto* m : chains) {
        // Levels start at 0, so a chain with MaxLevel 3 has four of them. Longer chains are cut to
        // their five lowest, 0 to 4.
        int count = std::min(5, m->MaxLevel + 1);
        if (orderTypes.contains(m->Type)) {
            // A chain an order asks for is offered below the ordered level.
            const auto pair =
                std::find_if(orderTiles.begin(), orderTiles.end(), [m](const auto& t) { return t.first == m->Type; });
            // An order for level 3 offers levels 0, 1 and 2, from which it can be merged; an order
            // for level 0 leaves the chain without tiles. The cap of five does not apply here. If
            // several orders ask for the chain, the first one counts.
            if (pair != orderTiles.end() && !(static_cast<int>(pair->first) == 0 && pair->second == 0))
                count = pair->second;
        }
        std::vector<int> levels;
        for (int l = 0; l < count; ++l) levels.push_back(l);
        Shuffle(levels);
        levelMap.push_back({m->Type, std::move(levels)});
        total += count;
    }
    if (total <= 5) Engine::Log::Error("Insufficient tiles to fully populate flash sale: " + std::to_string(total));

    std::vector<std::pair<ShopItemId, Data::ShopItemState>> result;
    // total is the number of levels over all entries, the picked order tile included, so the loop
    // never waits for more tiles than there are.
    const int wanted = std::min(FlashSaleSize, total);
    std::vector<std::size_t> taken(levelMap.size(), 0);
    const Rewards::CostCalculator costs;
    while (static_cast<int>(result.size()) < wanted) {
        bool any = false;
        // Each pass takes at most one tile from every chain, which keeps the sale varied. With 1,
        // 5 and 2 levels and six wanted, the passes yield 3, 2 and 1 tiles.
        for (std::size_t k = 0; k < levelMap.size() && static_cast<int>(result.size()) < wanted; ++k) {
            auto& [type, levels] = levelMap[k];
            if (taken[k] >= levels.size()) continue;
            const int level = levels[taken[k]++];
            any = true;
            const int cost =
                costs.CalculateShopSellPrice("Gems", level, static_cast<float>(ValueModifier(type, level)));
            result.push_back({ShopItemId{type, level}, Data::ShopItemState{5, cost, "Gems"}});
        }
        if (!any) break;
    }
    return result;
}

std::vector<ShopPackCategoryItem> ShopController::GeneratePackCategories(
    Data::BuildingId shopId, const std::vector<Data::ShopPackCategoryDefinition>& definitions) {
    std::vector<ShopPackCategoryItem> result;
    // No pack category is shown until the store's products are ready, not even packs sold for gems
    // or coins. GeneratePack relies on this check and uses s_.products without one of its own.
    if (!s_.products || !s_.products->IsReady()) return result;
    for (const auto& definition : definitions)
        result.push_back(GeneratePack(shopId, Text(definition.NameTag), definition));
    return result;
}

ShopPackCategoryItem ShopController::GeneratePack(Data::BuildingId shopId, const std::string& categoryName,
                                                  const Data::ShopPackCategoryDefinition& definition) {
    ShopPackCategoryItem category;
    category.Title = categoryName;
    category.Style = definition.Style;
    for (const auto& [key, pack] : definition.Items) {
        ShopPack shown;
        shown.ProductId = key;
        shown.PriceCurrency = Data::ToString(pack.PriceCurrency);
        shown.Quantity = pack.Qty;
        shown.Currency = pack.Currency;
        shown.ShopId = shopId;
        shown.ShopCategory = categoryName;
        shown.IsIAP = pack.IsIAP;
        if (pack.IsIAP) {
            if (!s_.products->IsProductName(key)) {
                Engine::Log::Error("Could not parse IAP item " + key);
                continue;
            }
            const auto product = s_.products->Find(key);
            // A known product that the store catalog does not return is left out without an error,
            // unlike a key that is no product name at all.
            if (!product) continue;
            shown.ItemIcon = product->Icon;
            shown.Price = static_cast<float>(product->PriceValue);
            shown.PriceLabel = product->Price;
        } else {
            const Data::CurrencyPackData* asset = s_.currencyPacks ? s_.currencyPacks->Find(key) : nullptr;
            if (!asset) {
                Engine::Log::Error("Could not find data for pack " + key);
                continue;
            }
            shown.ItemIcon = asset->Icon;
            shown.Price = static_cast<float>(pack.Price);
            shown.PriceLabel = std::to_string(pack.Price);
        }
        category.ShopItems.push_back(std::move(shown));
    }
    return category;
}

// ---- Store offers -----------------------------------------------------------------------------

namespace {

// Gives the minimum time both for an offer never shown and for one saved with the minimum, so
// callers need only one test.
Engine::UtcTime ShownTime(const OfferSaveData& record, const std::string& packId) {
    const auto it = record.ShownOfferIds.find(packId);
    // The saved minimum does not fit the clock's resolution: it stays the earliest time.
    if (it == record.ShownOfferIds.end() || it->second == SaveTime::min()) return Engine::UtcTime::min();
    return Engine::UtcTime(std::chrono::duration_cast<Engine::UtcTime::duration>(it->second.time_since_epoch()));
}

std::string InvariantDate(Engine::UtcTime time) {
    // No date (an offer without its end): the earliest and latest times have no day to floor to.
    if (time == Engine::UtcTime::min() || time == Engine::UtcTime::max()) return {};
    // Month/day/year hours:minutes:seconds.
    const auto day = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day ymd(day);
    const std::chrono::hh_mm_ss<std::chrono::seconds> hms(std::chrono::floor<std::chrono::seconds>(time - day));
    char text[40];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d %02ld:%02ld:%02ld", static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()),
                  static_cast<long>(hms.hours().count()), static_cast<long>(hms.minutes().count()),
                  static_cast<long>(hms.seconds().count()));
    return text;
}

}  // namespace

bool ShopController::IsStoreOffer(const Data::IPackData& offer) const { return offer.IsStoreOffer; }

bool ShopController::IsScheduled(const Data::IPackData& offer) const {
    return !s_.offerFilters || s_.offerFilters->IsScheduled(offer);
}

// A shown offer stays active for DurationInHours from its recorded start, the last moment
// included; fractions count, so 1.5 hours from 10:00 lasts until 11:30. After that a one-time
// offer fails for good, because its id stays in the record.
bool ShopController::IsActiveOrNotYetShown(const Data::IPackData& offer) const {
    const Engine::UtcTime shown = ShownTime(s_.offers->Data(), offer.PackId);
    if (shown != Engine::UtcTime::min() &&
        Now() <= shown + std::chrono::duration_cast<Engine::UtcTime::duration>(
                             std::chrono::duration<double, std::ratio<3600>>(offer.DurationInHours)))
        return true;
    return IsNotYetShownAndNotRepeatable(offer);
}

bool ShopController::IsNotYetShownAndNotRepeatable(const Data::IPackData& offer) const {
    // Repeatable offers pass whatever the record says, so the duration above only limits offers
    // that run once.
    if (offer.IsRepeatable) return true;
    return !s_.offers->Data().ShownOfferIds.contains(offer.PackId);
}

bool ShopController::IsCooldownExpired(const Data::IPackData& offer) const {
    if (!offer.IsRepeatable) return false;
    const Engine::UtcTime shown = ShownTime(s_.offers->Data(), offer.PackId);
    if (shown == Engine::UtcTime::min()) return true;
    const double hours = std::chrono::duration<double, std::ratio<3600>>(Now() - shown).count();
    // The cooldown runs from the recorded start, not from the end of the offer, and must be
    // exceeded: at exactly 24 of 24 hours it still holds.
    return hours > offer.CooldownInHours;
}

// Not a plain query: an expired cooldown resets the purchase count, which gives a repeatable offer
// its full limit again. A limit below 1 means unlimited. With a limit of 3, two purchases leave
// one and pass, three leave none.
bool ShopController::IsLimitRemaining(const Data::IPackData& offer) {
    auto& counts = s_.offers->Data().PurchasedOfferCounts;
    if (IsCooldownExpired(offer)) counts[offer.PackId] = 0;
    if (offer.PurchaseLimit < 1) return true;
    const auto it = counts.find(offer.PackId);
    return offer.PurchaseLimit - (it == counts.end() ? 0 : it->second) > 0;
}

bool ShopController::IsRequirementsMet(const Data::IPackData& offer) const {
    return !s_.offerFilters || s_.offerFilters->IsRequirementsMet(offer);
}

std::vector<ShopOffer> ShopController::GetShopOffers() {
    std::vector<ShopOffer> result;
    if (!s_.catalog || !s_.offers) return result;
    std::vector<const Data::IPackData*> offers;
    for (const Data::IPackData* offer : s_.catalog->AllOffers()) {
        if (!offer || !IsStoreOffer(*offer)) continue;
        // All four checks run before they are combined, so the log shows every answer and the
        // count reset in IsLimitRemaining happens even for an offer that another check turns down.
        const bool scheduled = IsScheduled(*offer), active = IsActiveOrNotYetShown(*offer);
        const bool limit = IsLimitRemaining(*offer), requirements = IsRequirementsMet(*offer);
        Engine::Log::Info("ShopOffer: " + offer->PackId +
                          " IsStoreOffer:True IsScheduled:" + (scheduled ? "True" : "False") +
                          " IsActive:" + (active ? "True" : "False") + " IsLimitRemain:" + (limit ? "True" : "False") +
                          " IsRequirementMet:" + (requirements ? "True" : "False"));
        if (scheduled && active && limit && requirements) offers.push_back(offer);
    }
    // Lower Priority values come first, and offers of equal priority keep the catalog's order.
    std::stable_sort(offers.begin(), offers.end(),
                     [](const auto* a, const auto* b) { return a->Priority < b->Priority; });
    auto& record = s_.offers->Data();
    for (const Data::IPackData* offer : offers) {
        // Keeps a showing from being recorded and reported again on each build. The limit check
        // must already have run, because the line that stores the new start also changes what
        // IsCooldownExpired sees.
        if (record.ShownOfferIds.contains(offer->PackId) && !IsCooldownExpired(*offer)) continue;
        // A scheduled offer counts its duration and cooldown from its planned start, however late
        // the player first opens the shop.
        const Engine::UtcTime start = offer->IsScheduled ? offer->StartDate() : Now();
        record.ShownOfferIds[offer->PackId] = ToSaveTime(start);
        Framework::Core::EventParameters parameters{{"OfferId", offer->PackId},
                                                    {"OfferEnd", InvariantDate(offer->EndDate())}};
        if (s_.products && offer->CatalogId != Data::kNoCatalogId) {
            if (const auto product = s_.products->FindById(offer->CatalogId)) {
                parameters.push_back({"CatalogId", product->Name});
                char value[32];
                std::snprintf(value, sizeof value, "%g", product->PriceValue);
                parameters.push_back({"Value", value});
            }
        }
        if (!offer->PrimaryImageSprite.empty()) parameters.push_back({"PrimaryImage", offer->PrimaryImageSprite});
        if (!offer->SecondaryImageSprite.empty()) parameters.push_back({"SecondaryImage", offer->SecondaryImageSprite});
        s_.analytics->Invoke("OfferStart", parameters);
    }
    // Saved even when no offer has started, since the checks above may have reset purchase counts.
    s_.offers->ForceSave();
    // Runs after the recording loop, so every offer here already has its start time and the lookup
    // does not add an empty one.
    for (const Data::IPackData* offer : offers)
        result.push_back(ShopOffer{offer->PackId, record.ShownOfferIds[offer->PackId], offer});
    return result;
}

}  // namespace Pebblefen::Shop
