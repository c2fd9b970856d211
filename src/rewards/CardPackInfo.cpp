/*
 * Fills the card-pack badge from whichever source describes the pack. Three Configure overloads
 * decide whether their source is a card pack, show or hide the object, and hand a type and level
 * to Configure(type, level), which looks the pack up in the loaded config and writes the texts,
 * badge and stars. That overload also remembers its arguments, and Refresh replays them when the
 * shard collection changes. Without the optional shards service the pack still displays, but
 * without the new-card badge.
 */
#include "rewards/CardPackInfo.h"

#include <charconv>
#include <exception>

#include "core/ISendAnalyticsCommand.h"
#include "data/DataLoader.h"
#include "data/GameData.h"
#include "data/MergeGridData.h"
#include "data/TileConfigData.h"
#include "framework/core/Haptics.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Text.h"
#include "rewards/ICardPacks.h"
#include "rewards/IShards.h"
#include "rewards/RewardInfo.h"
#include "rewards/RewardLanding.h"
#include "rewards/RewardLedger.h"
#include "rewards/RewardVfx.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Rewards {

PF_INJECTABLE_COMPONENT(CardPackInfo, "CardPackInfo",
                        .Field("CardPackRarityStars", &CardPackInfo::CardPackRarityStars)
                            .Field("CardPackSizeText", &CardPackInfo::CardPackSizeText)
                            .Field("NewBadge", &CardPackInfo::NewBadge)
                            .Field("RarityText", &CardPackInfo::RarityText));

void CardPackInfo::Construct(std::shared_ptr<Data::IDataLoader> data, Di::Optional<IShards> shards) {
    data_ = std::move(data);
    shards_ = std::move(shards);
    if (shards_) refresh_ = shards_->OnShardsChanged([this] { Refresh(); });
}

void CardPackInfo::SetShown(bool shown) {
    if (auto* object = Owner()) object->SetActive(shown);
}

void CardPackInfo::Configure(const Data::RewardData& reward) {
    const bool pack = reward.Type == Data::RewardType::CardPack;
    SetShown(pack);
    Data::TileType type{};
    if (pack && Data::TryParse(reward.Value, type)) Configure(type, reward.Level);
}

void CardPackInfo::Configure(const Data::RewardQueueItem& queueItem) {
    const bool pack = Data::TileTypeExtensions::IsCardPack(queueItem.Type);
    SetShown(pack);
    if (pack) Configure(queueItem.Type, queueItem.Level);
}

void CardPackInfo::Configure(std::string_view currencyType, std::string_view detail, std::string_view secondary) {
    const bool pack = currencyType == "CardPack";
    SetShown(pack);
    Data::TileType type{};
    int level = 0;
    // The level must use up the whole string: "3" gives 3, while "3x" stops early and an empty
    // string fails, so neither reaches the inner Configure.
    const auto [end, ec] = std::from_chars(secondary.data(), secondary.data() + secondary.size(), level);
    if (pack && Data::TryParse(detail, type) && ec == std::errc() && end == secondary.data() + secondary.size())
        Configure(type, level);
}

void CardPackInfo::Configure(Data::TileType type, int level) {
    // Remembered even when data_ is missing or the lookup throws, so a later Refresh tries the
    // same pack again.
    tileType_ = type;
    level_ = level;
    if (!data_) return;
    try {
        const Data::CardPackData& pack = data_->CardPackConfig().GetPackData(type, level);
        if (auto* size = CardPackSizeText.Get()) size->text = std::to_string(pack.Size);
        // Once GetUncollectedShardsRange comes back empty, the badge goes off and the text falls
        // back to GuaranteedRarityText.
        const bool guaranteedNew =
            pack.GuaranteedNew && shards_ && !shards_->GetUncollectedShardsRange(0, pack.GuaranteedRarity).empty();
        if (auto* badge = NewBadge.Get()) badge->SetActive(guaranteedNew);
        if (auto* text = RarityText.Get()) text->text = guaranteedNew ? GuaranteedNewText : GuaranteedRarityText;
        // Star k lights when k is below the guaranteed rarity: with rarity 3, stars 0, 1 and 2 are
        // on and the rest off.
        for (std::size_t k = 0; k < CardPackRarityStars.size(); ++k)
            if (auto* star = CardPackRarityStars[k].Get()) star->SetActive(static_cast<int>(k) < pack.GuaranteedRarity);
    } catch (const std::exception& e) {
        Engine::Log::Exception(e, "[CardPackInfo] pack " + ToString(type) + " L" + std::to_string(level));
    }
}

// TileType::None is the value before a pack is configured. Visibility isn't touched here, so a
// badge hidden for a non-pack reward stays hidden while its contents update.
void CardPackInfo::Refresh() {
    if (tileType_ != Data::TileType::None) Configure(tileType_, level_);
}

}  // namespace Pebblefen::Rewards
