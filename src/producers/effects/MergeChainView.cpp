/*
 * Gathers and draws the window for one item: its merge levels, and what it produces or is produced
 * by. Open stores the request and calls Rebuild, which fills the row and entry lists from the
 * services; Refresh then writes that state into the child objects. Tapping a row or an entry runs
 * the same path for another item. Sprites and purchase answers can arrive late, so their callbacks
 * check the lifetime token and the rebuilds_ counter before they touch a list that a rebuild may
 * have replaced.
 */
#include "producers/effects/MergeChainView.h"

#include <algorithm>

#include "core/ILocalizedTextProvider.h"
#include "data/DataLoader.h"
#include "data/GameData.h"
#include "data/records/PlayerState.h"
#include "framework/data/ISaveManager.h"
#include "framework/ui/ViewChildren.h"
#include "platform/base/Log.h"
#include "platform/base/RandomSource.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "producers/MagicTileSelector.h"
#include "producers/effects/IMergeChainCounts.h"
#include "producers/effects/IOnboardingSwitches.h"
#include "producers/effects/IShopAvailability.h"
#include "producers/effects/IShopItemPurchase.h"
#include "producers/storage/MergeStorage.h"
#include "rewards/BuyButtonUGUI.h"
#include "rewards/IShops.h"
#include "rewards/ScreenPoints.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Producers {

PF_SIGNAL_VIEW(MergeChainView, "MergeChainView");

namespace {

using Framework::Ui::ChildComponent;
using Framework::Ui::SetText;
using Framework::Ui::ShowChild;

}  // namespace

void MergeChainView::Construct(
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState,
    std::shared_ptr<Data::GameData> gameData, std::shared_ptr<Core::ILocalizedTextProvider> texts,
    std::shared_ptr<Data::IDataLoader> dataLoader, std::shared_ptr<IMergeChainCounts> gridCache,
    std::shared_ptr<MergeStorage> mergeStorage, Di::Optional<IShopAvailability> shopAvailability,
    std::shared_ptr<IOnboardingSwitches> onboarding, std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager, std::shared_ptr<Di::SignalBus> signals,
    std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter, std::shared_ptr<Engine::Tweener> tweener,
    Di::Optional<Rewards::IShops> shops, Di::Optional<IShopItemPurchase> purchases) {
    // Filled by position, so the order here has to match the members of services_. The pointers
    // are copied, while the ones for the base class are moved on below.
    services_ = {playerState,  gameData,         texts,      dataLoader, gridCache,
                 mergeStorage, shopAvailability, onboarding, shops,      purchases};
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), std::move(tweener));
}

// Without a text provider the key itself is shown.
std::string MergeChainView::Text(const std::string& key) const {
    return services_.texts ? services_.texts->GetLocalString(key) : key;
}

void MergeChainView::Initialize() {
    Ui::SignalView::Initialize();
    // A path with no button in the template is skipped, so a template may leave some out.
    auto listen = [this](const std::string& path, std::function<void()> action) {
        if (auto* button = Framework::Ui::ChildComponent<Engine::Button>(*this, path))
            listeners_.push_back(button->onClick.AddListener(std::move(action), Lifetime()));
    };
    listen("Window/btnClose", [this] { Close(); });
    listen("Window/VisitShop/Button", [this] { VisitShop(); });
    // The handlers hold the row number, not the item, and look up what the row shows when pressed.
    // They are registered once and stay right through every rebuild; the bounds check covers rows
    // the current chain does not fill.
    for (int i = 0; i < ChainRows; ++i)
        listen("Window/Chain/Row" + std::to_string(i), [this, i] {
            if (i < static_cast<int>(MergeChainData.size())) ShowItemChain(MergeChainData[i]);
        });
    for (int i = 0; i < ProducerEntries; ++i)
        listen("Window/Produce/Entry" + std::to_string(i), [this, i] {
            if (i < static_cast<int>(ProducerData.size())) ShowProducerChain(ProducerData[i]);
        });
    Framework::Ui::SetText(*this, "Window/VisitShop/Button/Label", Text("MERGE_CHAIN_VISIT"));
}

void MergeChainView::SetData(const std::any& any) {
    // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
    // payload is logged and the view keeps its state.
    const auto* data = std::any_cast<MergeChainViewData>(&any);
    if (!data) {
        Engine::Log::Error("MergeChainView was given no MergeChainViewData");
        return;
    }
    Open(*data);
}

void MergeChainView::Open(const MergeChainViewData& data) {
    // Stored before Rebuild, because GetProducesData reads the seed and the available tiles from
    // it.
    currentViewData_ = data;
    // Set but not cleared here: when the player goes on from an order item to one of its
    // producers, Open runs again without the order mark, and closing still highlights the sources
    // of the original item.
    if (data.IsOrderItem && IsMergeInfoHintsEnabled()) orderItem_ = data.type;
    Rebuild(data.type, data.level);
    if (auto* bus = Signals()) bus->Fire(ShopPauseRefreshSignal{true});
}

MergeChainView::MergeChainViewData MergeChainView::ForSelectedItem(Data::TileType type, int level, int seed,
                                                                   const std::vector<Data::TileType>& availableKinds,
                                                                   const Data::TileConfigData& tiles) {
    MergeChainViewData data(type, level);
    // Only this type carries a seed and the available chains; GetProducesData needs both to work
    // out its items.
    if (type != Data::TileType::MagicCrate) return data;
    data.Seed = seed;
    Data::OrderedMap<Data::TileType, std::vector<Data::TileData>> available;
    // Walks the configuration rather than availableKinds, so the chains come in configuration
    // order whatever the order of the kinds passed in.
    for (const auto& [chainType, chain] : tiles.Tiles)
        if (std::find(availableKinds.begin(), availableKinds.end(), chainType) != availableKinds.end())
            available.Insert(chainType, chain);
    data.AvailableTiles = std::move(available);
    return data;
}

void MergeChainView::Show(Di::SignalBus& signals, Data::TileType type, int level) {
    // The payload has to be exactly a MergeChainViewData, the one type SetData accepts.
    signals.Fire(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<MergeChainView>(),
                                                .Data = MergeChainViewData(type, level)});
}

void MergeChainView::ShowForOrderItem(Di::SignalBus& signals, Data::TileType type, int level) {
    MergeChainViewData data(type, level);
    data.IsOrderItem = true;
    signals.Fire(
        Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<MergeChainView>(), .Data = std::move(data)});
}

void MergeChainView::ShowForSelectedItem(Di::SignalBus& signals, Data::TileType type, int level, int seed,
                                         const std::vector<Data::TileType>& availableKinds,
                                         const Data::TileConfigData& tiles) {
    signals.Fire(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<MergeChainView>(),
                                                .Data = ForSelectedItem(type, level, seed, availableKinds, tiles)});
}

void MergeChainView::Close() {
    if (auto* bus = Signals()) {
        // Ends the shop pause that Open began. Both signals go out before the base class closes
        // the view, and orderItem_ is read before it is reset, so the next opening starts without
        // an old highlight.
        bus->Fire(ShopPauseRefreshSignal{false});
        if (orderItem_) bus->Fire(HighlightSourcesSignal{*orderItem_});
    }
    orderItem_.reset();
    Ui::SignalView::Close();
}

bool MergeChainView::IsMergeInfoHintsEnabled() const {
    return services_.onboarding && services_.onboarding->IsEnabled(MergeInfoHints);
}

// Works out the complete state for level s of type t and draws it. The order matters: the lists
// must be in their members before sprites are requested, since the sprite callbacks find their row
// there by index, and Refresh comes last.
void MergeChainView::Rebuild(Data::TileType t, int s) {
    // Makes callbacks from the previous chain stale; they compare the number they captured with
    // this one.
    ++rebuilds_;
    IsShopButtonActive = false;
    type_ = t;
    // With no record for the type, -1 leaves just level 0 and the opened level discovered.
    int reached = -1;
    if (services_.playerState) {
        const auto& levels = services_.playerState->Data().MaxTileTypeLevel;
        if (auto it = levels.find(t); it != levels.end()) reached = it->second;
    }
    const int top = services_.gameData ? services_.gameData->GetMaxMergeLevel(t) : -1;
    const Data::TileConfigData* tiles = services_.dataLoader ? &services_.dataLoader->TileConfig() : nullptr;
    const std::vector<Data::TileData>* chain = tiles ? tiles->FindChain(t) : nullptr;
    // Null when the type has no chain or the level lies outside it; the code below then treats the
    // item as mergeable and as producing nothing.
    const Data::TileData* d = chain && s >= 0 && s < static_cast<int>(chain->size()) ? &(*chain)[s] : nullptr;

    ProducerData = GetProducesData(d);
    const bool mergeable = chain ? (d ? d->IsMergeable : true) : true;
    const std::string desc = chain ? Text(Data::ToString(t) + "_DESC_ALT") : std::string();
    // What the item produces comes first. Only when that is empty does the section turn to its
    // producers, and when none are found either, a single question mark entry stands in. Its None
    // type keeps it from being tapped or given a sprite.
    if (ProducerData.empty()) {
        ProduceText = Text("MERGE_CHAIN_PRODUCED_BY") + ":";
        ProducerData = GetProducerData(t, s);
        if (ProducerData.empty()) ProducerData.push_back({QuestionMarkSprite, Data::TileType::None, 0});
    } else {
        ProduceText = Text("MERGE_CHAIN_PRODUCES") + ":";
    }
    const bool hints = IsMergeInfoHintsEnabled();

    std::vector<MergeChainItem> rows;
    // An item that does not merge gets one row, its own level. Otherwise the rows run from 0 to
    // the top level: a top of 7 gives eight rows, labelled 1 to 8. Without game data the top is -1
    // and there are no rows.
    const int first = mergeable ? 0 : s, last = mergeable ? top : s;
    for (int c = first; c <= last; ++c) {
        MergeChainItem row;
        // With level 3 reached and level 5 opened, levels 0 to 3 and 5 are discovered and level 4
        // stays a question mark.
        row.IsDiscovered = c == 0 || c == s || reached >= c;
        if (row.IsDiscovered && services_.shopAvailability) {
            // Price and currency are kept even when the level is not for sale now, so Refresh can
            // still show them. An "Ad" entry ends up that way too: it has a price line but no buy
            // button.
            if (const auto state = services_.shopAvailability->GetItemState(t, c)) {
                row.Cost = state->Cost;
                row.Currency = state->Currency;
                row.ShopCategory = state->Category;
                if (services_.shopAvailability->IsAvailable(t, c) && state->Currency != "Ad") {
                    row.IsAvailableInShop = true;
                    IsShopButtonActive = true;
                }
            }
        }
        row.Level = mergeable ? Text("LEVEL") + " " + std::to_string(c + 1) : std::string();
        row.LevelInt = c;
        row.Type = t;
        row.Sprite = QuestionMarkSprite;
        row.IsSelected = c == s;
        row.IsProducer = chain && c >= 0 && c < static_cast<int>(chain->size()) && (*chain)[c].Producer.has_value();
        row.BoardCount = hints && services_.gridCache ? services_.gridCache->GetAvailableCountForMerging(t, c) : 0;
        rows.push_back(std::move(row));
    }
    MergeChainData = std::move(rows);
    // The link to the shop, and the cart on the levels it sells, show only where the game has
    // the general shop; the prices stay.
    if (!services_.shops || !services_.shops->IsOpen(Rewards::IShops::GeneralShop)) {
        IsShopButtonActive = false;
        for (auto& row : MergeChainData) row.IsAvailableInShop = false;
    }
    for (std::size_t i = 0; i < MergeChainData.size(); ++i)
        if (MergeChainData[i].IsDiscovered) SetChainItemSprite(i);
    for (std::size_t i = 0; i < ProducerData.size(); ++i)
        if (ProducerData[i].Type != Data::TileType::None) SetProducerItemSprite(i);

    const bool eventTile =
        Data::TileTypeExtensions::IsProducerTileEventType(t) || Data::TileTypeExtensions::IsRewardTrackTileEventType(t);
    // These items show their description in place of the produce section. MagicCrate keeps the
    // produce section even when it does not merge, unless it counts as an event tile.
    if ((t != Data::TileType::MagicCrate && !mergeable) || eventTile) {
        ShowFind = false;
        ShowDescription = true;
        Description = desc;
    } else {
        ShowFind = true;
        ShowDescription = false;
    }
    if (!MergeChainData.empty() && d) Title = Text(d->NameTag);
    Refresh();
}

// The configured list wins when it has items. Otherwise the items are computed from the seed and
// available chains in the current request; without those the result is empty and Rebuild looks for
// producers instead.
std::vector<ProducerItem> MergeChainView::GetProducesData(const Data::TileData* d) {
    std::vector<ProducerItem> entries;
    if (!d || !d->Producer) return entries;
    const Data::ProducerData& producer = *d->Producer;
    std::vector<Data::ProducerData::ProducedItem> items;
    if (producer.ProducedItems && !producer.ProducedItems->empty()) {
        items = *producer.ProducedItems;
    } else if (currentViewData_ && currentViewData_->Seed && currentViewData_->AvailableTiles) {
        const auto& available = *currentViewData_->AvailableTiles;
        // The callback gives the selector pointers to the chains inside currentViewData_, so that
        // data must not be replaced while the selector is in use.
        MagicTileSelector selector(
            *currentViewData_->Seed, producer,
            [&available] {
                MagicTileSelector::AvailableTiles tiles;
                for (const auto& [chainType, chainLevels] : available) tiles.emplace_back(chainType, &chainLevels);
                return tiles;
            },
            std::make_shared<Engine::SeededRandom>(0));
        // A failing selector costs only this list: the error is logged and the window still opens.
        try {
            for (const auto& item : selector.RemainingItems())
                if (std::none_of(items.begin(), items.end(), [&](const auto& i) { return i.SameItem(item); }))
                    items.push_back(item);
        } catch (const std::exception& e) {
            Engine::Log::Warning(std::string("[MergeChainView] ") + e.what());
        }
    }
    // In this list the info mark goes to items of level 0; in GetProducerData it goes to levels
    // above 0.
    for (const auto& item : items) entries.push_back({{}, item.Type, item.Level, item.Level == 0});
    return entries;
}

// Lists each producer kind once, board producers before stored ones. The board's set is sorted, so
// the lowest level of a kind on the board is met first.
std::vector<ProducerItem> MergeChainView::GetProducerData(Data::TileType t, int s) {
    std::vector<std::pair<Data::TileType, int>> sources;
    if (services_.gridCache)
        for (const auto& p : services_.gridCache->GetAvailableProducersOf(t, s)) sources.push_back(p);
    if (services_.mergeStorage)
        for (const auto& p : services_.mergeStorage->GetProducers(t, s)) sources.push_back(p);
    std::vector<ProducerItem> entries;
    for (const auto& [pt, pl] : sources) {
        const Data::TileType type = pt;
        auto it =
            std::find_if(entries.begin(), entries.end(), [type](const ProducerItem& e) { return e.Type == type; });
        if (it != entries.end()) {
            int reached = -1;
            if (services_.playerState) {
                const auto& levels = services_.playerState->Data().MaxTileTypeLevel;
                if (auto found = levels.find(pt); found != levels.end()) reached = found->second;
            }
            // A higher level replaces the listed one only if it is exactly the highest the player
            // has reached. With level 2 listed and 4 reached, a level 3 source changes nothing and
            // a level 4 source takes over.
            if (it->Level < pl && reached == pl) {
                it->Level = pl;
                it->HasInfo = pl > 0;
            }
        } else {
            entries.push_back({{}, pt, pl, pl > 0});
        }
    }
    return entries;
}

void MergeChainView::SetChainItemSprite(std::size_t index) {
    if (!services_.gameData) return;
    MergeChainItem& row = MergeChainData[index];
    std::weak_ptr<void> alive = Lifetime();
    const int rebuild = rebuilds_;
    const Data::TileType type = row.Type;
    const int level = row.LevelInt;
    // The returned sprite serves at once; the callback swaps in another when it comes and redraws
    // the window.
    row.Sprite = services_.gameData->GetMergeTileOrPlaceholder(
        type, level, [this, alive, rebuild, index, type, level](const std::string& sprite) {
            // Lifetime first, because the other checks read members of this view. The index is
            // captured instead of a reference, which would dangle once Rebuild replaces the list.
            if (alive.expired() || rebuilds_ != rebuild || index >= MergeChainData.size()) return;
            MergeChainItem& held = MergeChainData[index];
            if (held.Type != type || held.LevelInt != level) return;
            held.Sprite = sprite;
            Refresh();
        });
}

void MergeChainView::SetProducerItemSprite(std::size_t index) {
    if (!services_.gameData) return;
    ProducerItem& entry = ProducerData[index];
    std::weak_ptr<void> alive = Lifetime();
    const int rebuild = rebuilds_;
    const Data::TileType type = entry.Type;
    const int level = entry.Level;
    entry.Sprite = services_.gameData->GetMergeTileOrPlaceholder(
        type, level, [this, alive, rebuild, index, type, level](const std::string& sprite) {
            // The same guards as for the chain rows, applied to the producer entries.
            if (alive.expired() || rebuilds_ != rebuild || index >= ProducerData.size()) return;
            ProducerItem& held = ProducerData[index];
            if (held.Type != type || held.Level != level) return;
            held.Sprite = sprite;
            Refresh();
        });
}

void MergeChainView::ShowItemChain(const MergeChainItem& row) {
    if (row.Type == Data::TileType::None || !row.IsDiscovered || IsDragging()) return;
    // Goes to Rebuild and not Open: the type stays the same, so the stored seed and available
    // chains remain in use and no further pause signal is fired.
    Rebuild(row.Type, row.LevelInt);
}

void MergeChainView::ShowProducerChain(const ProducerItem& entry) {
    if (entry.Type == Data::TileType::None || IsDragging()) return;
    // Another type needs a fresh request, so this goes through Open, which drops the old seed and
    // chains.
    Open(MergeChainViewData(entry.Type, entry.Level));
}

void MergeChainView::VisitShop() {
    // The shop is asked to open before this window closes, so the end of the pause is signalled
    // after that request. Without shops the window just closes.
    if (services_.shops) services_.shops->OpenShop(Rewards::IShops::GeneralShop, "MergeChainView", true);
    Close();
}

// Called from the buy button's success callback. It hands the purchase to the shops along with two
// callbacks through which they can report the remaining quantity and the new price.
void MergeChainView::BuyItem(std::size_t index, float x, float y) {
    if (index >= MergeChainData.size() || !services_.purchases) return;
    const MergeChainItem& row = MergeChainData[index];
    std::weak_ptr<void> alive = Lifetime();
    const int rebuild = rebuilds_;
    const Data::TileType type = row.Type;
    const int level = row.LevelInt;
    // The answer reaches the row only while the window still shows that chain.
    auto held = [this, alive, rebuild, index, type, level]() -> MergeChainItem* {
        if (alive.expired() || rebuilds_ != rebuild || index >= MergeChainData.size()) return nullptr;
        MergeChainItem& r = MergeChainData[index];
        return r.Type == type && r.LevelInt == level ? &r : nullptr;
    };
    IShopItemPurchase::Purchase purchase{type, level, row.Currency, row.ShopCategory, x, y, {}, {}};
    purchase.UpdateQty = [this, held](int quantity) {
        if (auto* r = held()) {
            // At 0 the buy button gives way to the plain price, as the row keeps its currency.
            r->IsAvailableInShop = quantity > 0;
            Refresh();
        }
    };
    purchase.UpdateCost = [this, held](int cost) {
        if (auto* r = held()) {
            r->Cost = cost;
            Refresh();
        }
    };
    services_.purchases->BuyItem(purchase);
    Refresh();
}

// Writes the whole state to the template on each call, so it can be repeated after any change.
// Every template row and entry is visited, which hides those left over from a longer list.
void MergeChainView::Refresh() {
    if (!Owner()) return;
    Framework::Ui::SetText(*this, "Window/Title", Title);
    Framework::Ui::SetText(*this, "Window/Produce/Label", ProduceText);
    Framework::Ui::SetText(*this, "Window/DescriptionSection/Text", Description);
    Framework::Ui::ShowChild(*this, "Window/Produce", ShowFind);
    Framework::Ui::ShowChild(*this, "Window/DescriptionSection", ShowDescription);
    Framework::Ui::ShowChild(*this, "Window/VisitShop", IsShopButtonActive);
    for (int i = 0; i < ChainRows; ++i) {
        const std::string path = "Window/Chain/Row" + std::to_string(i);
        const bool used = i < static_cast<int>(MergeChainData.size());
        Framework::Ui::ShowChild(*this, path, used);
        if (!used) continue;
        const MergeChainItem& row = MergeChainData[i];
        Framework::Ui::ShowChild(*this, path + "/Discovered", row.IsDiscovered);
        Framework::Ui::ShowChild(*this, path + "/Selected", row.IsSelected);
        // An undiscovered level does not reveal that it is a producer.
        Framework::Ui::ShowChild(*this, path + "/Producer", row.IsProducer && row.IsDiscovered);
        Framework::Ui::ShowChild(*this, path + "/Question", !row.IsDiscovered);
        Framework::Ui::ShowChild(*this, path + "/Image", row.IsDiscovered);
        if (auto* image = Framework::Ui::ChildComponent<Engine::Image>(*this, path + "/Image"))
            image->sprite = row.Sprite;
        Framework::Ui::SetText(*this, path + "/Level", row.Level);
        Framework::Ui::ShowChild(*this, path + "/Count", row.BoardCount > 0);
        Framework::Ui::SetText(*this, path + "/Count/Text", std::to_string(row.BoardCount));
        // A level for sale shows its buy button (with the price); one not for sale now shows
        // its price alone.
        Framework::Ui::ShowChild(*this, path + "/Cost", !row.Currency.empty() && !row.IsAvailableInShop);
        Framework::Ui::ShowChild(*this, path + "/Buy", row.IsAvailableInShop);
        if (auto* buy = row.IsAvailableInShop
                            ? Framework::Ui::ChildComponent<Rewards::BuyButtonUGUI>(*this, path + "/Buy")
                            : nullptr) {
            // Bound again on every refresh, so a price changed by UpdateCost reaches the button.
            Rewards::BuyButtonData data;
            data.Currency = row.Currency;
            data.Amount = static_cast<float>(row.Cost);
            data.Reason = "ShopItem";
            data.PlacementType = "StoreItem";
            data.EnableInsufficientFundsCheck = true;
            std::weak_ptr<void> alive = Lifetime();
            const std::size_t index = static_cast<std::size_t>(i);
            const std::string rowPath = path;
            // Runs later than this loop, so it holds copies of the row number and path. The row's
            // place on the screen is looked up at the moment of success and stays (0, 0) if the
            // row or its centre is not found.
            data.OnBuySuccess = [this, alive, index, rowPath] {
                if (alive.expired()) return;
                Engine::Vec2 at{};
                if (auto* object = Owner() ? Owner()->Find(rowPath) : nullptr)
                    if (auto center = Rewards::ScreenPoints::CenterOf(*object)) at = *center;
                BuyItem(index, at.x, at.y);
            };
            buy->Bind(std::move(data));
        }
        Framework::Ui::SetText(*this, path + "/Cost/Text", std::to_string(row.Cost) + " " + row.Currency);
    }
    for (int i = 0; i < ProducerEntries; ++i) {
        const std::string path = "Window/Produce/Entry" + std::to_string(i);
        const bool used = i < static_cast<int>(ProducerData.size());
        Framework::Ui::ShowChild(*this, path, used);
        if (!used) continue;
        const ProducerItem& entry = ProducerData[i];
        if (auto* image = Framework::Ui::ChildComponent<Engine::Image>(*this, path + "/Image"))
            image->sprite = entry.Sprite;
        Framework::Ui::ShowChild(*this, path + "/Question", entry.Type == Data::TileType::None);
        Framework::Ui::ShowChild(*this, path + "/Info", entry.HasInfo);
    }
}

}  // namespace Pebblefen::Producers
