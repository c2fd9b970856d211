#pragma once
// The on and off buttons of one costume: on wears it, off goes back to the default costume. The
// player record's active costume decides which of the two can be pressed. The board's information
// panel shows one for a costume item.
// Template fields: "onButton", "offButton", "name" (the costume, optional).
#include <memory>
#include <string>

#include "board/ICostumeToggle.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class Button;
}
namespace Pebblefen::Data {
class PlayerState;
}
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}

namespace Pebblefen::World {

class ToggleView final : public Engine::Component, public Board::ICostumeToggle {
public:
    using PlayerRecord = Framework::Data::ISaveManager<Data::PlayerState>;
    void Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<PlayerRecord> player);

    void Awake() override;
    void Start() override;
    // The costume the buttons are for; the buttons follow what the player wears.
    void SetData(const std::string& costumeId) override;
    void ActivateItem();
    void DeactivateItem();

    Engine::Ref<Engine::Button> onButton;
    Engine::Ref<Engine::Button> offButton;
    // The costume a template gives (field "name"); a feature's SetData before the start wins.
    std::string name;

private:
    void AllowEnabling(bool enabling);

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<PlayerRecord> player_;
    std::string name_;
};

}  // namespace Pebblefen::World
