#pragma once
// The move prompt's picture (Templates/TutorialMove): a label and an arrow that turns to show
// which way to drag, with two markers at the arrow's ends.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

namespace Pebblefen::Tutorial {

class TutorialMovePointer final : public Engine::Component {
public:
    Engine::Ref<Engine::Text> Text;
    Engine::Ref<Engine::GameObject> Arrow;       // shown only for stick walking
    Engine::Ref<Engine::GameObject> ArrowImage;  // the picture that turns
    Engine::Ref<Engine::GameObject> StartPoint;  // at the arrow's tail
    Engine::Ref<Engine::GameObject> EndPoint;    // at its point

    void SetArrowEnabled(bool enabled);
    // Turns the arrow by `degrees` (counter-clockwise) from how the template drew it and puts the
    // markers at its ends.
    void SetAngle(float degrees);

private:
    bool haveStart_ = false;
    float startingRotation_ = 0;
};

}  // namespace Pebblefen::Tutorial
