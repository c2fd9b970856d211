#pragma once
// The burst shown where slime is cleared: shown on the spot by the debris group, hidden again
// two seconds later. While shown, its sparks (the sprites of its children) fly out from the
// centre and fade.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Pebblefen::World {

class RepelParticles : public Engine::Component {
public:
    static constexpr const char* Template = "RepelParticles";
    static constexpr double BurstSeconds = 2.0;
    // How far the sparks fly, in world units.
    float Spread = 1.6f;

    void OnEnable() override;
    void Update() override;

private:
    double shownFor_ = 0;
    std::vector<Engine::Vec2> directions_;
};

}  // namespace Pebblefen::World
