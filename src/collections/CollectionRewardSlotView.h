#pragma once
// One reward of a collection (a set's or the whole collection's completion reward): its picture,
// greyed with a tick once collected, and its amount. A tap on an item or card-pack reward opens
// that item's information; other rewards take no tap. The list, set and prestige views show
// their rewards through it.
#include <memory>
#include <string>

#include "data/RewardData.h"
#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "ui/binding/IBindable.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine
namespace Pebblefen::Rewards {
class ITileClickHandler;
class RewardInfo;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Collections {

struct CollectionRewardItem {
    Data::RewardData Reward;
    bool IsCollected = false;
};

class CollectionRewardSlotView final : public Engine::Component, public Ui::IBindable<CollectionRewardItem> {
public:
    void Construct(Di::Optional<Rewards::RewardInfo> rewardInfo, Di::Optional<Rewards::ITileClickHandler> tileClicks);

    // Template values; each is optional.
    Engine::Ref<Engine::Image> RewardImage;
    Engine::Ref<Engine::Text> ValueText;
    Engine::Ref<Engine::GameObject> Checkmark, RewardButton;
    Engine::Color CollectedTint{0.5f, 0.5f, 0.5f, 1};

    void Bind(const CollectionRewardItem& item) override;
    const CollectionRewardItem& Bound() const { return item_; }

    // Opens the information of an item or card-pack reward whose Value names an item kind; true
    // when it did. Anything else is not inspected.
    static bool Inspect(const Data::RewardData& reward, Rewards::ITileClickHandler* tileClicks);

private:
    Di::Optional<Rewards::RewardInfo> rewardInfo_;
    Di::Optional<Rewards::ITileClickHandler> tileClicks_;
    CollectionRewardItem item_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Collections
