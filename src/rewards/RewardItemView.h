#pragma once
// The single picture the season-pass and daily-challenge event views fly to the HUD: they take
// one from the pool (5 made in advance from "Templates/Particles/RewardItem" under "Particles"),
// set the reward's sprite and fly it with the reward effects.
#include <string>

#include "platform/di/MemoryPool.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Image;
}

namespace Pebblefen::Rewards {

class RewardItemView : public Engine::Component {
public:
    using Pool = Di::MemoryPool<RewardItemView>;

    // Template value: the picture.
    Engine::Ref<Engine::Image> Image;

    void SetSprite(const std::string& sprite);
};

}  // namespace Pebblefen::Rewards
