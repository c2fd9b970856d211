#pragma once
// One reward of a reward popup: its picture and amount, a trail shown while it flies, a "new"
// badge and a card-pack badge. Pooled ("MultiRewardItem" template, under "MultiRewardPool"):
// going back, the widget puts its badges away, returns to the pool's object and takes back the
// rectangle it was authored with.
#include <optional>

#include "data/RewardData.h"
#include "platform/di/MemoryPool.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace Engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace Engine

namespace Pebblefen::Rewards {

class MultiRewardItemView : public Engine::Component {
public:
    using Pool = Di::MemoryPool<MultiRewardItemView>;

    // Template values.
    Engine::Ref<Engine::Image> Image;
    Engine::Ref<Engine::Text> Text;
    Engine::Ref<Engine::GameObject> Trail;
    Engine::Ref<Engine::CanvasGroup> CanvasGroup;
    Engine::Ref<Engine::GameObject> New;
    Engine::Ref<Engine::GameObject> CardPack;

    // The reward it stands for; none for an item made of a picture and a text only.
    std::optional<Data::RewardData> Reward;
    // Shown but never granted.
    bool DisplayOnly = false;

    void SetAlpha(float alpha);
    float Alpha() const;

    void OnSpawned();
    void OnDespawned();

private:
    Engine::Ref<Engine::GameObject> home_;
    std::optional<Engine::Transform> authored_;
};

}  // namespace Pebblefen::Rewards
