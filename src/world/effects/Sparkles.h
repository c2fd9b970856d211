#pragma once
// A one-off sparkle made for each request (not pooled): once its particle system has ended it
// destroys its own object. Made by Sparkles::Factory from the template "Sparkles".
#include "platform/di/Factory.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Pebblefen::Rewards {
class MergeTileEffect;
}

namespace Pebblefen::World {

class Sparkles : public Engine::Component {
public:
    using Factory = Di::Factory<Sparkles>;
    static constexpr const char* Template = "Templates/Effects/Sparkles";

    Engine::Ref<Rewards::MergeTileEffect> ps;  // its particle system (found in its children when not set)

    void Start() override;
    void Update() override;

private:
    bool started_ = false;
};

}  // namespace Pebblefen::World
