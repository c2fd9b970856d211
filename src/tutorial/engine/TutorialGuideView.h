#pragma once
// The guide banner: the current objective of a tutorial, slid in at the top of the screen. A step
// with guide text shows it (ShowSignal), a step with the clear-guide flag clears it (ClearSignal).
// A new text while one is shown first ticks the old one off (its check mark), waits a second and
// slides it out; one animation runs at a time, later requests wait for it.
#include <memory>
#include <string>

#include "platform/async/Task.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

namespace Pebblefen::Tutorial {

class TutorialGuideView final : public Engine::Component {
public:
    struct ShowSignal {
        std::string GuideText;
    };
    struct ClearSignal {};

    static constexpr float SlideSeconds = 0.35f;
    static constexpr float CheckSeconds = 0.4f;
    static constexpr float ClearPauseSeconds = 1.0f;

    Engine::Ref<Engine::GameObject> Banner;  // the sliding panel (set in the scene)
    Engine::Ref<Engine::Text> Label;         // the objective's text
    Engine::Ref<Engine::GameObject> Check;   // the check mark of a finished objective
    float HiddenOffset = 260;                // how far above its place the hidden banner waits

    std::string GuideText = "Dispel the magic barrier";
    bool IsComplete = false;
    bool IsBannerActive = false;

    void Construct(std::shared_ptr<Di::SignalBus> signals);
    void Start() override;

    Async::Task<void> ShowMe(std::string text);
    Async::Task<void> ClearMe();
    bool IsShowing() const { return isShowing_; }
    bool IsAnimating() const { return animationInProgress_; }

private:
    Async::Task<void> Slide(float from, float to);
    void PlaceBanner(float offset);
    double Now() const;

    std::shared_ptr<Di::SignalBus> signals_;
    bool isShowing_ = false;
    bool animationInProgress_ = false;
    bool placed_ = false;
    float restY_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    Di::Subscription shown_, cleared_;
};

}  // namespace Pebblefen::Tutorial
