#pragma once
// Fades the object (its canvas group, else its graphic) to AlphaTo over Duration and back, for
// ever. AlphaFrom is kept for templates and not used: the fade starts from the alpha it has.
// Template fields: "AlphaFrom", "AlphaTo", "Duration".
#include <memory>
#include "platform/engine/Component.h"
#include "platform/tween/Tween.h"

namespace Engine {
class Tweener;
}

namespace Pebblefen::Ui {

class TweenFadeInOut final : public Engine::Component {
public:
    void Construct(std::shared_ptr<Engine::Tweener> tweener) { tweener_ = std::move(tweener); }
    void Start() override;
    void OnDestroy() override { tween_.Kill(); }
    float AlphaFrom = 0, AlphaTo = 1, Duration = 1;

private:
    std::shared_ptr<Engine::Tweener> tweener_;
    Engine::Tween tween_;
};

}  // namespace Pebblefen::Ui
