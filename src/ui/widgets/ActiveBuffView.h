#pragma once
// One row of the older list of running buffs: the buff's picture and, for a timed one, the time
// it still runs ("4m 5s"), brought up to date every second of game time while the row lives. A
// passive buff shows no time. Fields: "TimeRemaining" (Text), "Sprite" (Image).
#include <memory>
#include <optional>

#include "data/records/ItemEffectBuff.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Image;
class Text;
class Timer;
class Timers;
}  // namespace Engine
namespace Pebblefen::Framework::Core {
class ITimeProvider;
}

namespace Pebblefen::Ui {

class ActiveBuffView final : public Engine::Component {
public:
    Engine::Ref<Engine::Text> TimeRemaining;
    Engine::Ref<Engine::Image> Sprite;
    bool IsPassive = false;
    std::optional<Data::ItemEffectBuff> Buff;

    void Construct(std::shared_ptr<Engine::Timers> timers, std::shared_ptr<Framework::Core::ITimeProvider> time);
    void Start() override;
    void OnDestroy() override;

    // The row's buff: its picture, whether it is passive, and its time left now.
    void SetData(const Data::ItemEffectBuff& buff);
    // One tick of the row's second: the time left of a timed buff whose row shows a time.
    void Tick();

private:
    std::shared_ptr<Engine::Timers> timers_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    std::shared_ptr<Engine::Timer> timer_;
};

}  // namespace Pebblefen::Ui
