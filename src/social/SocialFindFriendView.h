#pragma once
// The search by friend code, opened from the hub's add-friends tab. The add button is on only
// while the field holds a code (FriendCodePattern: nine upper-case letters or digits, with or
// without the two dashes, anywhere in the text); a tap sends the whole field without its dashes
// as a friend request, hides this window under the busy spinner and closes it once the request
// command reports back (its message popup tells the outcome).
//
// Template ("Templates/Views/SocialFindFriendView"): "Window/Input" (InputField with
// "Placeholder" and "Text"), "Window/AddButton", "Window/CloseButton".
#include <any>
#include <memory>
#include <string>

#include "platform/di/Deps.h"
#include "ui/SignalView.h"

namespace Engine {
class Button;
class InputField;
}  // namespace Engine
namespace Pebblefen::Core {
class ISendAnalyticsCommand;
}

namespace Pebblefen::Social {

class SocialFindFriendView final : public Ui::SignalView {
public:
    static constexpr const char* DEFAULT_TEXT_VALUE = "Enter friend code.";

    void Construct(Di::Optional<Core::ISendAnalyticsCommand> analytics,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   Di::Optional<Engine::Tweener> tweener);

    void CodeValueChanged();
    void AddFriendWithCode();
    void RequestCompleted();
    void CloseButton();
    bool FriendCodeButtonDisabled() const { return buttonDisabled_; }

protected:
    void Initialize() override;
    void SetData(const std::any& data) override;

private:
    Engine::InputField* Field() const;
    Engine::Button* AddButton() const;

    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    bool buttonDisabled_ = true;
};

}  // namespace Pebblefen::Social
