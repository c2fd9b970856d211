#pragma once
// The fox's one-time intro: it lies face down (Faceplant) and gets up (Fox), played by the
// timeline on the same object once the new player's tutorial activates "FoxIntroAnimation".
// Its end adds "FoxIntroAnimationComplete" to the task record's activated list and saves it;
// from then on (or once the intro is recorded on the player) the fox simply stands.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Engine {
class GameObject;
class TimelinePlayer;
}  // namespace Engine
namespace Pebblefen::Data {
class PlayerState;
class TaskState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}

namespace Pebblefen::World {

class FoxIntroAnimation : public Engine::Component {
public:
    static constexpr const char* kPlay = "FoxIntroAnimation";
    static constexpr const char* kComplete = "FoxIntroAnimationComplete";

    // Scene values: the standing fox and its face-down pose.
    Engine::Ref<Engine::GameObject> Fox;
    Engine::Ref<Engine::GameObject> Faceplant;

    void Construct(std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> taskState,
                   std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState);
    void Start() override;
    void Update() override;

    // The timeline's end: the intro is done for good.
    void CompleteAnimation();

private:
    bool Activated(const char* marker) const;

    std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> taskState_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState_;
    Engine::Ref<Engine::TimelinePlayer> director_;
};

}  // namespace Pebblefen::World
