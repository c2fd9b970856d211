#pragma once
// The one-message popup dialog, one instance in the user-interface scene (more come from its
// factory, template "pnlPopupDialog"). A feature fires
//
//   Signals.Fire(PopupDialogView::ShowPopupSignal{.Message = text, .IconStyle = "Coin"});
//
// or calls Display. Display queues the dialog first and then fills it in; hiding it runs the
// message's close action once, then takes it off the screen.
//
// Template (children bound by name): "Window/Message" (Text), "Window/Icon" (Image),
// "Window/btnClose" (Button); "Window/Shine" (optional) shows with the shine effect.
// Template fields: "iconOptions" ({Coin, House, Bundle, LevelUp, FreeBundle}: sprite addresses).
#include <functional>
#include <memory>
#include <string>

#include "framework/ui/AbstractQueuedView.h"
#include "framework/ui/IPopupDialogView.h"
#include "platform/di/Factory.h"
#include "platform/di/SignalBus.h"
#include "platform/di/Subscription.h"

namespace Pebblefen::Framework::Ui {

class PopupDialogView : public Framework::Ui::AbstractQueuedView, public IPopupDialogView {
public:
    struct ShowPopupSignal {
        std::string Message;
        // Empty: no icon.
        std::string IconStyle;
        Framework::Ui::PopupOptions PopupOptions = Framework::Ui::PopupOptions::None;
    };

    using Factory = Di::Factory<PopupDialogView>;
    static constexpr const char* TemplateAddress = "Templates/Views/pnlPopupDialog";
    static constexpr const char* DefaultMessage = "The boss left behind 150 gold coins!\n";
    static constexpr PopupOptions DefaultOptions = PopupOptions::ShowShineEffect | PopupOptions::ShowCloseButton;

    // Subscribes the show signal (when it is declared).
    void Construct(std::shared_ptr<IViewDisplayManager> viewDisplayManager, std::shared_ptr<Di::SignalBus> signals);

    const IconsOptions& IconOptions() const override { return iconOptions; }
    bool CloseButtonEnabled() const override { return IsCloseButtonEnabled; }
    void SetCloseButtonEnabled(bool enabled) override;
    void SetMessage(const std::string& message) override;
    void SetIconSprite(std::shared_ptr<Engine::Sprite> sprite) override;
    void CenterInScreen() override;
    void Display(const std::string& message) override;
    void Display(const std::string& message, const std::string& iconStyle) override;
    void Display(const std::string& message, const std::string& iconStyle, PopupOptions options) override;
    void Display(const std::string& message, const std::string& iconStyle, PopupOptions options,
                 std::function<void()> onClose) override;

    void Hide() override;

    // What the dialog shows.
    std::string Message;
    std::shared_ptr<Engine::Sprite> Icon;
    bool ShowIcon = false;
    bool IsCloseButtonEnabled = false;
    bool ShowShine = false;
    std::string IconStyle;
    IconsOptions iconOptions;

protected:
    void Initialize() override;
    virtual void SetDefaultValues();

private:
    void ShowPopup(const ShowPopupSignal& signal);
    void Refresh();

    std::function<void()> onClose_;
    Di::Subscription subscription_;
    bool bound_ = false;
};

}  // namespace Pebblefen::Framework::Ui
