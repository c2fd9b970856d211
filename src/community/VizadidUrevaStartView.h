#pragma once
// The duel's opening window, shown before the first duel of an instance: the time the instance
// has left and a start button that requests the first duel and opens the matchmaking window.
// (The info button stays hidden until the duel's explanation screens are there.)
//
// Template fields: "TimeRemaining" (Text), "StartButton", "InfoButton", "CloseButton" (Button).
#include <any>
#include <memory>

#include "community/DuelEvent.h"
#include "platform/engine/Ref.h"
#include "ui/binding/BindableSignalView.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine
namespace Pebblefen::Framework::Core {
class INumberFormatter;
class ITimeProvider;
}  // namespace Pebblefen::Framework::Core

namespace Pebblefen::Community {

class VizadidUrevaStartView : public Ui::BindableSignalView {
public:
    using ViewData = DuelEvent::ViewData;

    void Construct(std::shared_ptr<Ui::BindingContext> ctx,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   std::shared_ptr<Engine::Tweener> tweener, Di::Optional<Framework::Core::ITimeProvider> time,
                   Di::Optional<Framework::Core::INumberFormatter> numbers);

    void Start() override;
    // The start: the first duel is requested and the matchmaking window takes over.
    void OnStart();
    const ViewData* Shown() const { return viewData_ ? &*viewData_ : nullptr; }

    Engine::Ref<Engine::Text> TimeRemaining;
    Engine::Ref<Engine::Button> StartButton, InfoButton, CloseButton;

protected:
    void SetData(const std::any& data) override;
    void SetupBindings() override {}

private:
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    std::shared_ptr<Framework::Core::INumberFormatter> numbers_;
    std::optional<ViewData> viewData_;
};

}  // namespace Pebblefen::Community
