#pragma once
// The floating button of a task marker: the first requirement's icon with its progress, a pip
// once everything is met, and the tappable part. There is no world-space canvas: the button is a
// UI object of its own canvas kept over the marker by a WorldAnchor.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Pebblefen::Tasks {

class TaskMarkerButton : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> Canvas;       // the button's canvas object, shown or hidden whole
    Engine::Ref<Engine::Button> Button;           // the tappable part
    Engine::Ref<Engine::Image> ButtonImage;       // the outer image
    Engine::Ref<Engine::Image> InnerButtonImage;  // the first requirement's icon
    Engine::Ref<Engine::GameObject> PipImage;     // shown when every requirement is met
    Engine::Ref<Engine::GameObject> Shiny;        // where the shine goes
    Engine::Ref<Engine::Text> ProgressText;       // "have/needed"
};

}  // namespace Pebblefen::Tasks
