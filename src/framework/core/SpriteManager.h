#pragma once
// A scene component that tells listeners which themed sprite set is in use: once when it
// starts (when a set is chosen) and again on each UpdateSpriteSet.
#include <memory>

#include "framework/core/EventHandlers.h"
#include "framework/core/SpriteSet.h"
#include "platform/engine/Component.h"

namespace Tesk::Core::Util {

class SpriteManager : public Engine::Component {
public:
    std::shared_ptr<const Data::SpriteSet> BestBasketSpriteSet;
    std::shared_ptr<const Data::SpriteSet> CurrentSpriteSet;
    EventHandlers<const Data::SpriteSet&> OnSpriteSetChanged;

    void Start() override;
    // Raises OnSpriteSetChanged with the current set; nothing when no set is chosen.
    void UpdateSpriteSet();
};

}  // namespace Tesk::Core::Util
