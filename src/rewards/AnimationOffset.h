#pragma once
// Puts identical looping animations out of step: when it starts it sets its animator's float
// "Offset" to a random value between 0 and 1.
#include <memory>

#include "platform/engine/Component.h"

namespace Engine {
class IRandomSource;
}

namespace Pebblefen::Rewards {

class AnimationOffset : public Engine::Component {
public:
    static constexpr const char* OffsetParameter = "Offset";

    void Construct(std::shared_ptr<Engine::IRandomSource> random);
    void Start() override;

private:
    std::shared_ptr<Engine::IRandomSource> random_;
};

}  // namespace Pebblefen::Rewards
