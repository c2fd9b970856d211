#pragma once
// The picture of one reward in lists and event views: the reward's sprite (an item's through the
// loading placeholder until it loads), scaled up for items and decorations, and for a card pack
// its size, one star per guaranteed rarity and the rarity line ("Min 1" when the pack promises a
// card the player lacks, else "Min of 1").
//
// Template children (all optional): the component's own Image (the picture), "CardPack" (shown
// for a pack) with "CardPack/Size" (Text), "CardPack/Rarity" (Text) and "CardPack/Stars/Star0"..
// "Star4" (one object per star).
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/DataTypes.h"
#include "data/RewardData.h"
#include "platform/di/Deps.h"
#include "platform/engine/Component.h"

namespace Pebblefen::Data {
class IDataLoader;
}  // namespace Pebblefen::Data

namespace Pebblefen::Rewards {

class IShards;
class RewardInfo;

class RewardImage : public Engine::Component {
public:
    static constexpr int MaxStars = 5;
    static constexpr const char* GuaranteedNewText = "Min 1";
    static constexpr const char* GuaranteedText = "Min of 1";

    void Construct(Di::Optional<RewardInfo> rewardInfo, Di::Optional<Data::IDataLoader> dataLoader,
                   Di::Optional<IShards> shards);
    // Stores the services (tests and callers that build the widget by hand) and configures a
    // reward that is already set.
    void Inject(std::shared_ptr<RewardInfo> rewardInfo, std::shared_ptr<Data::IDataLoader> dataLoader,
                std::shared_ptr<IShards> shards);
    void Initialize();
    void OnActivated();
    // Shows `reward` (configures at once when the services are there).
    void SetReward(const Data::RewardData& reward);
    void ApplyRewardSprite();
    void Configure();
    void UpdateRarity(int count);

    // What the widget shows.
    bool IsCardPack = false;
    std::string RewardSprite;
    Data::Float3 RewardSpriteScale{1, 1, 1};
    Data::RgbaColor RewardSpriteColor{1, 1, 1, 1};
    float CardPackAlpha = 1;
    int CardPackSize = 0;
    std::vector<int> CardPackGuaranteedRarityList;
    std::string RarityText;
    bool IsGuaranteedNew = false;
    std::optional<Data::RewardData> Reward;

    void Awake() override;
    void OnEnable() override;

private:
    void Render();

    std::shared_ptr<RewardInfo> rewardInfo_;
    std::shared_ptr<Data::IDataLoader> dataLoader_;
    std::shared_ptr<IShards> shards_;
    bool isConfiguring_ = false;
    int showing_ = 0;  // each reward shown gets a number, so a late sprite goes where it was asked
};

}  // namespace Pebblefen::Rewards
