#pragma once
// The small card-pack badge on reward items, reward-queue items and shop items: how many cards
// the pack holds, the rarity it guarantees (as stars and a text) and a badge while it guarantees
// a card the player still lacks. It follows the player's collection: every change of the
// player's cards (IShards::OnShardsChanged) applies the last pack again.
#include <memory>
#include <string_view>
#include <vector>

#include "data/RewardData.h"
#include "data/TileType.h"
#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ui/binding/IBindable.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class Text;
}
namespace Pebblefen::Data {
class IDataLoader;
struct RewardQueueItem;
}  // namespace Pebblefen::Data

namespace Pebblefen::Rewards {

class IShards;

class CardPackInfo final : public Engine::Component, public Ui::IBindable<Data::RewardData> {
public:
    static constexpr const char* GuaranteedNewText = "Min 1";
    static constexpr const char* GuaranteedRarityText = "Min of 1";

    // Template values.
    std::vector<Engine::Ref<Engine::GameObject>> CardPackRarityStars;
    Engine::Ref<Engine::Text> CardPackSizeText;
    Engine::Ref<Engine::GameObject> NewBadge;
    Engine::Ref<Engine::Text> RarityText;

    void Construct(std::shared_ptr<Data::IDataLoader> data, Di::Optional<IShards> shards);

    // Shown only for a card-pack reward.
    void Configure(const Data::RewardData& reward);
    void Configure(Data::TileType type, int level);
    // Shown only for a card pack waiting in the queue.
    void Configure(const Data::RewardQueueItem& queueItem);
    // A shop pack: shown only for currency type "CardPack"; `detail` names the item type and
    // `secondary` its level.
    void Configure(std::string_view currencyType, std::string_view detail, std::string_view secondary);
    void Bind(const Data::RewardData& reward) override { Configure(reward); }
    // The last configured pack again.
    void Refresh();

    Data::TileType ConfiguredType() const { return tileType_; }

private:
    void SetShown(bool shown);

    std::shared_ptr<Data::IDataLoader> data_;
    Di::Optional<IShards> shards_;
    Di::Subscription refresh_;
    Data::TileType tileType_ = Data::TileType::None;
    int level_ = 0;
};

}  // namespace Pebblefen::Rewards
