#pragma once
// The notice that the story has no further content yet: a title, a message and one action
// button, all given as text keys and shown localised. A tap on the action button or on the
// close button closes it (a press that became a drag and was released there does not); it
// grants nothing and changes no saved state. Opened by the storyteller at the end of the
// available content, by the task button while no task card is available, and by the
// end-of-content community event, all with the keys of ContentEndData's defaults.
//
// Template fields: "TitleLabel", "MessageLabel", "ActionButtonLabel" (Text), "ActionButton",
// "CloseButton" (objects a tap closes the view on).
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/ui/PointerEvents.h"
#include "ui/binding/BindableProperty.h"
#include "ui/binding/BindableSignalView.h"

namespace Engine {
class Text;
}
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}  // namespace Pebblefen::Core

namespace Pebblefen::Rewards {

class ContentEndView : public Ui::BindableSignalView {
public:
    struct ContentEndData {
        std::string Title = "END_OF_CONTENT_TITLE";
        std::string ButtonText = "END_OF_CONTENT_BUTTON";
        std::string Message = "END_OF_CONTENT";
    };

    void Construct(Di::Optional<Core::ILocalizedTextProvider> texts, std::shared_ptr<Ui::BindingContext> ctx,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   Di::Optional<Engine::Tweener> tweener);

    void Start() override;
    // Closes the view (for a control bound to it).
    void ButtonClick();

    // A tap handler on `target` through its pointer-click trigger (added when missing); a tap
    // that ends a drag does nothing. No target: nothing.
    static void AddClickHandler(Engine::GameObject* target, std::function<void(Engine::PointerEventData&)> handler);
    static void SetText(Engine::Text* label, const std::string& value);

    Ui::BindableProperty<std::string> Title, Message, ButtonText;

    Engine::Ref<Engine::Text> TitleLabel, MessageLabel, ActionButtonLabel;
    Engine::Ref<Engine::GameObject> ActionButton, CloseButton;

protected:
    void SetData(const std::any& data) override;
    void SetupBindings() override;

private:
    Di::Optional<Core::ILocalizedTextProvider> texts_;
};

// The pointer-click listeners of an object (the tap handlers of ContentEndView).
class PointerClickTrigger : public Engine::Component, public Engine::IPointerClickHandler {
public:
    void OnPointerClick(Engine::PointerEventData& e) override;
    std::vector<std::function<void(Engine::PointerEventData&)>> Listeners;
};

}  // namespace Pebblefen::Rewards
