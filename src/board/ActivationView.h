#pragma once
// The activation panel of a board item that carries a timed buff: a button that starts the
// tile's buff (the first button among the panel's children) and the seconds left of a running one
// ("42s"). The buff registry says whether the tile's activation still runs; while the game runs
// no buffs at all the panel is not offered.
// Template field: "timeRemaining" (Text).
#include <memory>

#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine
namespace Pebblefen::Data {
struct BuffData;
}

namespace Pebblefen::Board {

class IActiveBuffs;
class IMergeTile;

class ActivationView final : public Engine::Component {
public:
    Engine::Ref<Engine::Text> timeRemaining;

    void Construct(Di::Optional<IActiveBuffs> buffRegistry);
    void Awake() override;

    // Whether an item's buff can be activated here at all.
    bool Offered() const;
    void SetData(std::shared_ptr<IMergeTile> tile, const Data::BuffData* buffData);
    // The tile starts its buff, and the button goes.
    void ActivateItem();
    bool IsButtonShown() const;

private:
    void ShowButton(bool shown);

    std::shared_ptr<IActiveBuffs> buffRegistry_;
    Engine::Ref<Engine::Button> activateButton_;
    std::shared_ptr<IMergeTile> tile_;
    const Data::BuffData* buffData_ = nullptr;
};

}  // namespace Pebblefen::Board
