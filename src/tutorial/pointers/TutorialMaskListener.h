#pragma once
// The highlight mask: a full-screen dimming layer with a rectangular hole (CutOut, whose four
// shades dim all around it) placed over one element of the interface. It shows on
// ShowTutorialHighlightSignal (popups of priority below -50 wait meanwhile) and hides on
// HideTutorialHighlightSignal. After every frame the hole is fitted again, so it follows a moving
// target. A tap on the dimmed part hides the highlight and then runs the OnClick callbacks, when
// there are any; with none the tap does nothing.
#include <memory>
#include <optional>

#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UiEvent.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class GameObject;
}
namespace Pebblefen::Framework::Ui {
class IViewDisplayManager;
}

namespace Pebblefen::Tutorial {

struct ShowTutorialHighlightSignal;

class TutorialMaskListener final : public Engine::Component {
public:
    static constexpr int BlockPriority = -50;

    Engine::Ref<Engine::GameObject> CutOut;  // set in the scene
    Engine::Ref<Engine::GameObject> Shades;  // the dimmed parts, each a button (set in the scene)
    Engine::Ref<Engine::GameObject> Target;  // the highlighted element, or none
    Engine::UiEvent<> OnClick;

    void Construct(std::shared_ptr<Di::SignalBus> signals,
                   Di::Optional<Framework::Ui::IViewDisplayManager> viewDisplayManager);

    void ShowHighlight(const ShowTutorialHighlightSignal& signal);
    void HideHighlight();
    void FitUnmaskToTarget();
    // A tap on the dimmed part.
    void OnMaskClicked();
    bool IsShowing() const;

    void LateUpdate() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Framework::Ui::IViewDisplayManager> views_;
    std::optional<Engine::Rect> fixedRect_;  // a highlight given as a rectangle
    bool blocking_ = false;
    Di::Subscription shown_, hidden_;
};

}  // namespace Pebblefen::Tutorial
