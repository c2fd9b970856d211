#pragma once
// Put on a view that shows a pointing hand of its own (the top bar, the task-card strip): Spawn
// makes the hand from "Templates/TutorialHand" under TargetParent (its own object when none is
// set), on that parent's layer, at a scale, drawn on the "Top" sorting layer and left as the
// template made it; Show moves it to a world position (on a canvas: where the main camera sees
// it) and starts its tap; Hide puts it away.
#include <memory>

#include "orders/cards/IPointingHand.h"
#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Pebblefen::Framework::Ui {
class ViewInstantiator;
}
namespace Engine {
class GameObject;
}

namespace Pebblefen::Tutorial {

class TutorialHand;

class TutorialHandSpawner final : public Engine::Component, public Orders::IPointingHand {
public:
    Engine::Ref<Engine::GameObject> TargetParent;  // set in the scene

    // The hand is injected by the view's container when it has an instantiator.
    void Construct(Di::Optional<Framework::Ui::ViewInstantiator> instantiator);

    void Spawn(float scale) override;
    void Show(Engine::Vec2 worldPosition) override;
    void Hide() override;
    // The same at a screen point (pixels from the top-left), for a hand on a canvas.
    void ShowAtScreenPoint(Engine::Vec2 screen);

    Engine::GameObject* Pointer() const;

private:
    void Tap(Engine::GameObject& hand);
    std::shared_ptr<Framework::Ui::ViewInstantiator> instantiator_;
    std::weak_ptr<Engine::GameObject> pointer_;
};

}  // namespace Pebblefen::Tutorial
