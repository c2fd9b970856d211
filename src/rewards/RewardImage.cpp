/*
 * Derives the display fields of one reward and copies them onto the widget's scene objects.
 * SetReward stores the reward; with the reward info and data loader present, Configure fills the
 * public fields from it and finishes in Render, which writes them to the objects found by name.
 * Until then SetReward renders the fields as they stand, and Inject configures the stored reward
 * later. A sprite that loads late comes back through a callback, which replaces the sprite field
 * and renders again.
 */
#include "rewards/RewardImage.h"

#include <exception>
#include <stdexcept>

#include "data/DataLoader.h"
#include "data/TileConfigData.h"
#include "data/TileType.h"
#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/IShards.h"
#include "rewards/RewardInfo.h"

namespace Pebblefen::Rewards {

PF_INJECTABLE_COMPONENT(RewardImage, "RewardImage");

namespace {

// Compares what the reward is, not its Name: two rewards that differ in Name alone count as the
// same one here.
bool SameReward(const Data::RewardData& a, const Data::RewardData& b) {
    return a.Type == b.Type && a.Value == b.Value && a.Level == b.Level && a.Currency == b.Currency &&
           a.Quantity == b.Quantity;
}

}  // namespace

void RewardImage::Construct(Di::Optional<RewardInfo> rewardInfo, Di::Optional<Data::IDataLoader> dataLoader,
                            Di::Optional<IShards> shards) {
    Inject(rewardInfo.Shared(), dataLoader.Shared(), shards.Shared());
}

void RewardImage::Inject(std::shared_ptr<RewardInfo> rewardInfo, std::shared_ptr<Data::IDataLoader> dataLoader,
                         std::shared_ptr<IShards> shards) {
    rewardInfo_ = std::move(rewardInfo);
    dataLoader_ = std::move(dataLoader);
    shards_ = std::move(shards);
    if (Reward) Configure();
}

// Runs from Awake, so a tint set before Awake is overwritten with opaque white.
void RewardImage::Initialize() { RewardSpriteColor = {1, 1, 1, 1}; }

void RewardImage::Awake() { Initialize(); }

void RewardImage::OnEnable() { OnActivated(); }

void RewardImage::OnActivated() {
    if (!Reward) return;
    ApplyRewardSprite();
    if (rewardInfo_ && dataLoader_) Configure();
}

void RewardImage::SetReward(const Data::RewardData& reward) {
    Reward = reward;
    // Raised before the sprite is requested, so earlier requests go stale. Reward A asks under
    // number 1, B raises it to 2, and A's late sprite still carries 1 and is dropped, even when B
    // equals A.
    ++showing_;
    if (rewardInfo_ && dataLoader_)
        Configure();
    else
        Render();
}

void RewardImage::ApplyRewardSprite() {
    if (!Reward || !rewardInfo_) return;
    const int showing = showing_;
    // The callback keeps its own copy, since Reward is a public field that can be replaced or
    // reset without a new number.
    const Data::RewardData asked = *Reward;
    std::weak_ptr<void> alive = Lifetime();
    RewardImage* self = this;
    try {
        RewardSprite =
            rewardInfo_->GetRewardSpriteOrPlaceholder(asked, [alive, self, showing, asked](const std::string& sprite) {
                // The lifetime test must stay first: self may be read only once the component is
                // known to exist.
                if (alive.expired() || self->showing_ != showing || !self->Reward || !SameReward(*self->Reward, asked))
                    return;
                self->RewardSprite = sprite;
                self->Render();
            });
    } catch (const std::invalid_argument&) {
        // An item reward whose value names no item kind has no picture.
        RewardSprite.clear();
    }
}

void RewardImage::Configure() {
    // Stops a nested call while the block below is filling the fields.
    if (isConfiguring_) {
        Engine::Log::Warning("Trying to configure Reward Image while already configured.");
        return;
    }
    if (!Reward) return;
    isConfiguring_ = true;
    try {
        ApplyRewardSprite();
        const Data::RewardData& reward = *Reward;
        const float scale =
            reward.Type == Data::RewardType::Tile || reward.Type == Data::RewardType::Decoration ? 1.25f : 1.f;
        RewardSpriteScale = {scale, scale, scale};
        IsCardPack = reward.Type == Data::RewardType::CardPack;
        // The pack fields are reset for every reward, because the widget can be reused: gold shown
        // after a pack would otherwise keep the pack's size, stars and rarity line.
        CardPackSize = 0;
        IsGuaranteedNew = false;
        RarityText.clear();
        UpdateRarity(0);
        Data::TileType type = Data::TileType::None;
        // HasLevel is asked before GetPackData. A pack with an unknown kind or level keeps size 0,
        // and Render then hides the "CardPack" object.
        if (IsCardPack && Data::TryParse(reward.Value, type) && dataLoader_ &&
            dataLoader_->CardPackConfig().HasLevel(type, reward.Level)) {
            const Data::CardPackData& pack = dataLoader_->CardPackConfig().GetPackData(type, reward.Level);
            CardPackSize = pack.Size;
            UpdateRarity(pack.GuaranteedRarity);
            // Without the shards service this stays false and the line reads "Min of 1".
            IsGuaranteedNew =
                pack.GuaranteedNew && shards_ && !shards_->GetUncollectedShardsRange(0, pack.GuaranteedRarity).empty();
            RarityText = IsGuaranteedNew ? GuaranteedNewText : GuaranteedText;
        }
        CardPackAlpha = RewardSpriteColor.a;
    } catch (const std::exception&) {
        Engine::Log::Warning("Object is being destroyed during configuration.");
    }
    // Also reached after a caught exception, so a failed pass still frees the guard and renders
    // the fields set so far.
    isConfiguring_ = false;
    Render();
}

// The length carries the count and Render reads nothing else: 3 gives {1, 1, 1}, which turns on
// Star0 to Star2. Zero or less gives no stars.
void RewardImage::UpdateRarity(int count) { CardPackGuaranteedRarityList.assign(count > 0 ? count : 0, 1); }

void RewardImage::Render() {
    auto* object = Owner();
    if (!object) return;
    if (auto* image = object->GetComponent<Engine::Image>()) {
        image->sprite = RewardSprite;
        image->color = {RewardSpriteColor.r, RewardSpriteColor.g, RewardSpriteColor.b, RewardSpriteColor.a};
    }
    object->GetTransform().localScale = {RewardSpriteScale.x, RewardSpriteScale.y};
    const bool showPack = IsCardPack && CardPackSize > 0;
    if (auto* pack = object->Find("CardPack")) pack->SetActive(showPack);
    if (auto* size = object->Find("CardPack/Size"))
        if (auto* text = size->GetComponent<Engine::Text>()) text->text = std::to_string(CardPackSize);
    if (auto* rarity = object->Find("CardPack/Rarity"))
        if (auto* text = rarity->GetComponent<Engine::Text>()) text->text = RarityText;
    for (int i = 0; i < MaxStars; ++i)
        if (auto* star = object->Find("CardPack/Stars/Star" + std::to_string(i)))
            star->SetActive(i < static_cast<int>(CardPackGuaranteedRarityList.size()));
}

}  // namespace Pebblefen::Rewards
