/*
 * Shows what a box can give, each entry with its chance in percent. Fill receives the data as
 * std::any and hands it to the filler for its type; the filler rewrites the view's fields, and
 * Refresh copies these to the template's children. Pictures may be delivered later, so their
 * callbacks remember the fill that asked for them, write only while it is still the current one,
 * and then call Refresh again. The fillers share the same fields, so each has to set or reset what
 * an earlier one may have left.
 */
#include "board/BoxContentsView.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "core/ILocalizedTextProvider.h"
#include "core/IServerSettings.h"
#include "data/CurrencyData.h"
#include "data/GameData.h"
#include "framework/ui/ViewChildren.h"
#include "platform/base/Log.h"
#include "platform/base/RandomSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UrlOpener.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "producers/MagicTileSelector.h"
#include "rewards/RewardInfo.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Board {

PF_SIGNAL_VIEW(BoxContentsView, "BoxContentsView");

namespace {

using Framework::Ui::ChildComponent;
using Framework::Ui::SetText;
using Framework::Ui::ShowChild;

// A plain host name with an optional port: letters, digits, '-' and '.', nothing that could
// change the scheme, the path or the user part of the address.
bool IsPlainHost(const std::string& host) {
    if (host.empty() || host.size() > 253 || host.front() == '.' || host.front() == '-') return false;
    // Splits at the first colon. A second colon ends up in the port and fails the digit test
    // there, so "a:80:90" is refused.
    const auto colon = host.find(':');
    const std::string name = host.substr(0, colon);
    if (name.empty()) return false;
    // Read as unsigned char because std::isalnum is undefined for negative values, which a plain
    // char can hold for non-ASCII bytes.
    for (unsigned char c : name)
        if (!(std::isalnum(c) || c == '-' || c == '.')) return false;
    if (colon != std::string::npos) {
        const std::string port = host.substr(colon + 1);
        if (port.empty() || port.size() > 5) return false;
        for (unsigned char c : port)
            if (!std::isdigit(c)) return false;
    }
    return true;
}

// Given to entries that show a merge item; currency, card and reward entries keep
// BoxContentsItem's own scale.
const Data::Float3 kTileScale{1.5f, 1.5f, 1.5f};

}  // namespace

void BoxContentsView::Construct(
    Di::Optional<Data::GameData> gameData, Di::Optional<Rewards::RewardInfo> rewardInfo,
    Di::Optional<Data::CurrencyData> currencyData, Di::Optional<Core::ILocalizedTextProvider> texts,
    Di::Optional<Core::IServerSettings> settings, Di::Optional<Engine::IUrlOpener> urlOpener,
    std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager, std::shared_ptr<Di::SignalBus> signals,
    std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter, Di::Optional<Engine::Tweener> tweener) {
    // Each of these may be null, and each use tests its pointer first and falls back to a key, an
    // empty sprite or no action.
    services_ = {gameData.Shared(), rewardInfo.Shared(), currencyData.Shared(),
                 texts.Shared(),    settings.Shared(),   urlOpener.Shared()};
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), std::move(tweener));
}

std::string BoxContentsView::Text(const std::string& key) const {
    // Without a text provider the key itself is shown.
    return services_.texts ? services_.texts->GetLocalString(key) : key;
}

void BoxContentsView::Initialize() {
    Ui::SignalView::Initialize();
    auto listen = [this](const std::string& path, std::function<void()> action) {
        // A template that lacks the button just gets no listener for it.
        if (auto* button = Framework::Ui::ChildComponent<Engine::Button>(*this, path))
            listeners_.push_back(button->onClick.AddListener(std::move(action), Lifetime()));
    };
    listen("Window/btnClose", [this] { CloseButton(); });
    listen("Window/btnInfo", [this] { ShowInfo(); });
    // Puts sample content in the fields until a Fill replaces it.
    SetDefaultValues();
}

void BoxContentsView::CloseButton() { Close(); }

// Gives percent, not a fraction: weight 1 of sum 4 is 25. A sum of 0 or less gives 0, which also
// avoids the division.
float BoxContentsView::Chance(long long weight, long long sum) {
    if (sum <= 0) return 0;
    return static_cast<float>(static_cast<double>(weight) / static_cast<double>(sum) * 100.0);
}

// Only the host comes from outside; the scheme and the path are fixed here. An empty result means
// the host was refused, and ShowInfo tests for that.
std::string BoxContentsView::HelpUrl(const std::string& host) {
    if (!IsPlainHost(host)) return {};
    return "https://" + host + HelpPath;
}

// Without a settings service the host is empty, which HelpUrl refuses, so that case ends in the
// same warning. True is returned only when the opener reports success.
bool BoxContentsView::ShowInfo() {
    const std::string host =
        services_.settings ? services_.settings->GetCachedValue<std::string>(HelpHostSetting) : std::string();
    const std::string url = HelpUrl(host);
    if (url.empty()) {
        Engine::Log::Warning("[BoxContentsView] The help site's host is not a plain host name; no page opened");
        return false;
    }
    return services_.urlOpener && services_.urlOpener->Open(url);
}

void BoxContentsView::SetData(const std::any& data) { Fill(data); }

// The pointer form of any_cast gives null for a different type instead of throwing, so the types
// can be tried one after another. The held type must match exactly. Empty data or an unlisted type
// changes none of the displayed fields and skips Refresh.
void BoxContentsView::Fill(const std::any& data) {
    currentData_ = data;
    // Must go up before a filler asks for pictures: the callbacks store this number, and those
    // from an earlier fill stop matching here, even when the new data is empty.
    ++shown_;
    if (!data.has_value()) return;
    if (const auto* producer = std::any_cast<BoxContentsViewData>(&data))
        FillProducer(*producer);
    else if (const auto* random = std::any_cast<RandomRewardsContentsViewData>(&data))
        FillRandomRewards(*random);
    else if (const auto* pack = std::any_cast<CardPackContentsViewData>(&data))
        FillCardPack(*pack);
    else if (const auto* crate = std::any_cast<MagicCrateContentsViewData>(&data))
        FillMagicCrate(*crate);
    else if (const auto* rewards = std::any_cast<RewardsViewData>(&data))
        FillRewards(*rewards);
    else
        return;
    Refresh();
}

// Returns the address to show for now; the callback may replace it later. The entry is found again
// by its index, so the caller must have it in its final place in ItemList before calling.
std::string BoxContentsView::TileSprite(std::size_t index, Data::TileType type, int level) {
    if (!services_.gameData) return {};
    std::weak_ptr<void> alive = Lifetime();
    const int shown = shown_;
    return services_.gameData->GetMergeTileOrPlaceholder(
        type, level, [this, alive, shown, index, type, level](const std::string& sprite) {
            // The lifetime is tested first because the other conditions read members through this.
            if (alive.expired() || shown_ != shown || index >= ItemList.size()) return;
            if (ItemList[index].Type != type || ItemList[index].Level != level) return;
            ItemList[index].Sprite = sprite;
            Refresh();
        });
}

// A merge item's own picture takes precedence; the icon is used only when no item is named or
// there is no game data.
void BoxContentsView::SetBoxSprite(Data::TileType type, int level, const std::string& icon) {
    if (type == Data::TileType::None || !services_.gameData) {
        BoxSprite = icon;
        return;
    }
    std::weak_ptr<void> alive = Lifetime();
    const int shown = shown_;
    BoxSprite =
        services_.gameData->GetMergeTileOrPlaceholder(type, level, [this, alive, shown](const std::string& sprite) {
            if (alive.expired() || shown_ != shown) return;
            BoxSprite = sprite;
            Refresh();
        });
}

// Without a text provider the text is the key, a space and the number.
void BoxContentsView::SetCapacity(int capacity) {
    CapacityText = services_.texts ? services_.texts->GetFormattedLocalString(ContainsKey, capacity)
                                   : std::string(ContainsKey) + " " + std::to_string(capacity);
    TotalItems = capacity;
}

// A null producer gives an empty list and capacity 0, while the title and the box picture are
// still set.
void BoxContentsView::FillProducer(const BoxContentsViewData& data) {
    ItemList.clear();
    int capacity = 0;
    if (data.Producer) {
        // A null item list is read as empty. The choice yields a temporary vector, and binding it
        // to a const reference keeps it alive to the end of this block.
        const auto& items = data.Producer->ProducedItems ? *data.Producer->ProducedItems
                                                         : std::vector<Data::ProducerData::ProducedItem>{};
        // Needs a pass of its own, since each chance is divided by the complete sum: weights 1 and
        // 3 give 25 and 75.
        long long sum = 0;
        for (const auto& item : items) sum += item.Weight;
        for (const auto& item : items) {
            BoxContentsItem entry;
            entry.Type = item.Type;
            entry.Level = item.Level;
            entry.Scale = kTileScale;
            entry.Probability = Chance(item.Weight, sum);
            ItemList.push_back(entry);
        }
        // Pictures are requested only once the list is complete, because TileSprite's callback
        // checks the index, type and level against ItemList.
        for (std::size_t i = 0; i < ItemList.size(); ++i)
            ItemList[i].Sprite = TileSprite(i, ItemList[i].Type, ItemList[i].Level);
        capacity = data.Producer->Capacity;
    }
    // No icon is passed, so without game data the box picture is empty.
    SetBoxSprite(data.Type, data.Level, {});
    Title = data.Title;
    ShowCapacity = true;
    SetCapacity(capacity);
    ShowRarity = false;
    UseRewardData = false;
    Reward.reset();
    ShowInfoButton = false;
}

void BoxContentsView::FillRandomRewards(const RandomRewardsContentsViewData& data) {
    ItemList.clear();
    Reward.reset();
    UseRewardData = false;
    if (!data.Items.empty()) {
        long long sum = 0;
        for (const auto& item : data.Items) sum += item.Weight;
        for (const auto& item : data.Items) {
            BoxContentsItem entry;
            entry.Probability = Chance(item.Weight, sum);
            // An entry without an item type stands for a currency: it takes the currency's amount
            // and icon, and an unknown currency gets an empty sprite.
            if (item.Type == Data::TileType::None) {
                entry.Amount = item.CurrencyAmount;
                const Data::CurrencyData::Currency* currency =
                    services_.currencyData ? services_.currencyData->Find(item.Currency) : nullptr;
                entry.Sprite = currency ? currency->Icon : std::string();
            } else {
                entry.Amount = item.Amount;
                entry.Scale = kTileScale;
                entry.Type = item.Type;
                entry.Level = item.Level;
            }
            ItemList.push_back(entry);
        }
        // Currency entries already have their icon and are skipped; asking for an item picture
        // would overwrite it.
        for (std::size_t i = 0; i < ItemList.size(); ++i)
            if (ItemList[i].Type != Data::TileType::None)
                ItemList[i].Sprite = TileSprite(i, ItemList[i].Type, ItemList[i].Level);
        UseRewardData = true;
        // Uses the first item only. front() needs a non-empty list, so this stays inside the
        // check; with no items UseRewardData remains false.
        Reward = data.Items.front().GetRewardData();
    }
    SetBoxSprite(data.IconTileType, data.IconTileLevel, data.Icon);
    Title = data.Title;
    ShowCapacity = false;
    CapacityText.clear();
    ShowRarity = false;
    ShowInfoButton = false;
}

void BoxContentsView::FillCardPack(const CardPackContentsViewData& data) {
    ItemList.clear();
    long long sum = 0;
    for (const auto& card : data.PossibleCards) sum += card.Weight;
    for (const auto& card : data.PossibleCards) {
        BoxContentsItem entry;
        entry.Sprite = "Atlas/Icons/RandomShard";  // the common card icon
        entry.Probability = Chance(card.Weight, sum);
        // Refresh reads only the size of this list, one element per star, so rarity 3 makes three
        // elements and a width of 75. A negative rarity is raised to 0 because assign would turn
        // it into a huge unsigned count.
        entry.RarityList.assign(std::max(card.Rarity, 0), 1);
        entry.RarityListWidth = static_cast<float>(card.Rarity) * 25.f;
        ItemList.push_back(entry);
    }
    SetBoxSprite(data.IconTileType, data.IconTileLevel, data.Icon);
    Title = data.Title;
    ShowCapacity = true;
    SetCapacity(data.PackSize);
    ShowRarity = true;
    GuaranteedNew = data.GuaranteedNew;
    // Holds one element per guaranteed star, with the same lower limit of 0 as the cards' lists.
    GuaranteedRarityList.assign(std::max(data.GuaranteedRarity, 0), 1);
    UseRewardData = false;
    Reward.reset();
    // The card pack is the only content that shows the info button; the other fillers switch it
    // off.
    ShowInfoButton = true;
}

// The chances come from the items the selector says remain, not from the producer's weights.
// Title, box picture and flags are set before the producer is checked, so they are right even when
// nothing can be listed.
void BoxContentsView::FillMagicCrate(const MagicCrateContentsViewData& data) {
    ItemList.clear();
    SetBoxSprite(data.IconTileType, data.IconTileLevel, data.Icon);
    Title = data.Title;
    ShowCapacity = true;
    ShowRarity = false;
    UseRewardData = false;
    Reward.reset();
    ShowInfoButton = false;
    if (!data.Producer) {
        // Callers always give the crate's producer; without it there is nothing to list.
        Engine::Log::Error("[BoxContentsView] Magic crate " + ToString(data.IconTileType) + " level " +
                           std::to_string(data.IconTileLevel) + " has no producer: nothing listed");
        SetCapacity(0);
        return;
    }
    const auto& available = data.AvailableTiles;
    Producers::MagicTileSelector selector(
        data.Seed, *data.Producer,
        [&available] {
            Producers::MagicTileSelector::AvailableTiles tiles;
            // The selector gets pointers to the chains inside data, so each element is bound by
            // reference; the address of a loop copy would dangle once the iteration ended.
            for (const auto& [type, chain] : available) tiles.emplace_back(type, &chain);
            return tiles;
        },
        std::make_shared<Engine::SeededRandom>(0));
    std::vector<Data::ProducerData::ProducedItem> items;
    // If the selector throws, items stays empty: the view lists no rows but still shows the
    // capacity.
    try {
        items = selector.RemainingItems();
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("[BoxContentsView] ") + e.what());
    }
    struct Group {
        std::string key;
        Data::TileType type;
        int level;
        int weight;
    };
    std::vector<Group> groups;
    long long total = 0;
    for (const auto& item : items) {
        // Items with the same type and level share a key and become one row. Its weight is how
        // often the item remains: two of one kind and one of another give chances of about 66.7
        // and 33.3.
        const std::string key = Data::ToString(item.Type) + "_" + std::to_string(item.Level);
        auto it = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.key == key; });
        if (it == groups.end())
            groups.push_back({key, item.Type, item.Level, 1});
        else
            ++it->weight;
        ++total;
    }
    // Heaviest first. Keys are unique among the groups, so comparing them as text settles every
    // tie and makes the order independent of the order of the items.
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
        return a.weight != b.weight ? a.weight > b.weight : a.key < b.key;
    });
    for (const auto& group : groups) {
        BoxContentsItem entry;
        entry.Type = group.type;
        entry.Level = group.level;
        entry.Scale = kTileScale;
        entry.Probability = Chance(group.weight, total);
        ItemList.push_back(entry);
    }
    for (std::size_t i = 0; i < ItemList.size(); ++i)
        ItemList[i].Sprite = TileSprite(i, ItemList[i].Type, ItemList[i].Level);
    SetCapacity(data.Producer->Capacity);
}

void BoxContentsView::FillRewards(const RewardsViewData& data) {
    ItemList.clear();
    for (const auto& [reward, chance] : data.Items) {
        BoxContentsItem entry;
        // Here the chance arrives as a fraction, not a weight, so 0.25 becomes 25 without any sum.
        entry.Probability = chance * 100.f;
        const std::string amount = services_.rewardInfo ? services_.rewardInfo->GetRewardAmount(reward) : reward.Value;
        int value = 0;
        const auto [end, error] = std::from_chars(amount.data(), amount.data() + amount.size(), value);
        // The whole text must be consumed: "12" passes, while "12x" stops early and a number too
        // large for int reports an error.
        if (amount.empty() || error != std::errc() || end != amount.data() + amount.size()) {
            Engine::Log::Warning("[BoxContentsView] Reward amount \"" + amount +
                                 "\" is not a whole number; listed as 0");
            // Needed for text such as "12x", where from_chars has already stored 12.
            value = 0;
        }
        entry.Amount = value;
        ItemList.push_back(entry);
    }
    // Entry i belongs to data.Items[i], as the loop above adds exactly one entry per reward.
    // Without reward info this loop does not run and the sprites stay empty.
    for (std::size_t i = 0; i < ItemList.size() && services_.rewardInfo; ++i) {
        std::weak_ptr<void> alive = Lifetime();
        const int shown = shown_;
        try {
            ItemList[i].Sprite = services_.rewardInfo->GetRewardSpriteOrPlaceholder(
                data.Items[i].first, [this, alive, shown, i](const std::string& sprite) {
                    if (alive.expired() || shown_ != shown || i >= ItemList.size()) return;
                    ItemList[i].Sprite = sprite;
                    Refresh();
                });
        } catch (const std::invalid_argument&) {
            // A reward that raises this exception keeps its row, chance and amount, only without a
            // picture; the loop goes on with the next one.
            ItemList[i].Sprite.clear();
        }
    }
    BoxSprite = data.Icon;
    Title = data.Title;
    ShowCapacity = false;
    // The capacity line is hidden, yet the call still replaces the text and TotalItems of the
    // previous content.
    SetCapacity(data.Capacity);
    ShowRarity = false;
    UseRewardData = false;
    Reward.reset();
    ShowInfoButton = false;
}

void BoxContentsView::SetDefaultValues() {
    ItemList.assign(5, BoxContentsItem{"Atlas/Icons/Energy", 0.25f, 10, {1, 1, 1}, {1, 1, 1, 1}, 100.f});
    BoxSprite = "Atlas/Icons/Energy";
    Title = "Energy";
    ShowCapacity = true;
    CapacityText = "Contains 5 items";
    ShowRarity = true;
    GuaranteedRarityList.assign(4, 1);
    GuaranteedNew = true;
    Refresh();
}

// Copies every field each time, so it can run again whenever a late picture arrives. Without an
// owner there are no children to write to.
void BoxContentsView::Refresh() {
    if (!Owner()) return;
    Framework::Ui::SetText(*this, "Window/Title", Title);
    if (auto* image = Framework::Ui::ChildComponent<Engine::Image>(*this, "Window/BoxSprite"))
        image->sprite = BoxSprite;
    Framework::Ui::ShowChild(*this, "Window/Capacity", ShowCapacity);
    Framework::Ui::SetText(*this, "Window/Capacity", CapacityText);
    Framework::Ui::ShowChild(*this, "Window/btnInfo", ShowInfoButton);
    // GuaranteedNew and the guaranteed stars are set only by the card pack and the defaults, so
    // old values can remain; ShowRarity keeps them hidden for other content.
    Framework::Ui::ShowChild(*this, "Window/GuaranteedNew", ShowRarity && GuaranteedNew);
    for (int s = 0; s < MaxStars; ++s)
        Framework::Ui::ShowChild(*this, "Window/GuaranteedStars/Star" + std::to_string(s),
                                 ShowRarity && s < static_cast<int>(GuaranteedRarityList.size()));
    // The template has a fixed number of rows: unused ones are hidden, and entries beyond Rows
    // stay in ItemList without being shown.
    for (int i = 0; i < Rows; ++i) {
        const std::string path = "Window/Items/Row" + std::to_string(i);
        const bool used = i < static_cast<int>(ItemList.size());
        Framework::Ui::ShowChild(*this, path, used);
        if (!used) continue;
        const BoxContentsItem& entry = ItemList[i];
        if (auto* image = Framework::Ui::ChildComponent<Engine::Image>(*this, path + "/Image"))
            image->sprite = entry.Sprite;
        char chance[16];
        // Rounds to a whole percent, so 66.7 is shown as 67% and a chance of 0.3 as 0%.
        std::snprintf(chance, sizeof chance, "%.0f%%", entry.Probability);
        Framework::Ui::SetText(*this, path + "/Chance", chance);
        // An amount of 0 hides the label, which covers producer items, cards and reward amounts
        // that could not be read.
        Framework::Ui::ShowChild(*this, path + "/Amount", entry.Amount > 0);
        Framework::Ui::SetText(*this, path + "/Amount", "x" + std::to_string(entry.Amount));
        // Only card entries and the defaults fill RarityList, so for other entries this loop hides
        // every star a former content had shown.
        for (int s = 0; s < MaxStars; ++s)
            Framework::Ui::ShowChild(*this, path + "/Stars/Star" + std::to_string(s),
                                     s < static_cast<int>(entry.RarityList.size()));
    }
}

}  // namespace Pebblefen::Board
