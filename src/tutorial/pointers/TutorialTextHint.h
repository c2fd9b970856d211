#pragma once
// The text hint's box (Templates/TutorialTextHint): a label, and a canvas group through which
// the box fades while the fox walks.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Engine {
class CanvasGroup;
class Text;
}  // namespace Engine

namespace Pebblefen::Tutorial {

class TutorialTextHint final : public Engine::Component {
public:
    Engine::Ref<Engine::Text> Text;          // set in the template
    Engine::Ref<Engine::CanvasGroup> Group;  // set in the template

    void SetText(const std::string& message);
    std::string CurrentText() const;
    float Alpha() const;
    void SetAlpha(float alpha);
};

}  // namespace Pebblefen::Tutorial
