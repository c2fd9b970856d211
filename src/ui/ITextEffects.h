#pragma once
// Floating texts over the interface ("Copied!" where the player tapped), for views of this layer;
// the reward effects draw them and bind this.
#include <string>

#include "platform/engine/Math.h"

namespace Pebblefen::Ui {

class ITextEffects {
public:
    virtual ~ITextEffects() = default;
    // A text rising `distance` world units from the screen point `position` over `duration`
    // seconds while it scales from `startScale` to `endScale`, after `delay` seconds.
    virtual void SpawnTextEffect(const std::string& text, Engine::Vec2 position, float delay, float startScale,
                                 float endScale, float duration, float distance) = 0;
};

}  // namespace Pebblefen::Ui
