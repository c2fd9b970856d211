#pragma once
// The effects of the strip's set-cycling button: a glow behind it while a set other than the
// shown one holds a card that can be delivered now.
//
//   - {type: CycleButton, Effects: RefreshButton/Glow}
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Pebblefen::Orders {

class CycleButton final : public Engine::Component {
public:
    // ---- Scene values ----
    Engine::Ref<Engine::GameObject> Effects;

    void SetEffectsEnabled(bool enabled) {
        if (auto* effects = Effects.Get()) effects->SetActive(enabled);
    }
    bool EffectsEnabled() const {
        auto* effects = Effects.Get();
        return effects && effects->ActiveSelf();
    }
};

}  // namespace Pebblefen::Orders
