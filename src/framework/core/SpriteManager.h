#pragma once
// A scene component that tells listeners which themed sprite set is in use: once when it
// starts (when a set is chosen) and again on each UpdateSpriteSet.
#include <memory>

#include "framework/core/EventHandlers.h"
#include "framework/core/SpriteSet.h"
#include "platform/engine/Component.h"

namespace Pebblefen::Framework::Core {

class SpriteManager : public Engine::Component {
public:
    std::shared_ptr<const Framework::Core::SpriteSet> BestBasketSpriteSet;
    std::shared_ptr<const Framework::Core::SpriteSet> CurrentSpriteSet;
    EventHandlers<const Framework::Core::SpriteSet&> OnSpriteSetChanged;

    void Start() override;
    // Raises OnSpriteSetChanged with the current set; nothing when no set is chosen.
    void UpdateSpriteSet();
};

}  // namespace Pebblefen::Framework::Core
