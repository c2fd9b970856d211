#pragma once
// The one-message popup dialog: a queued view with a message, an optional icon style and an
// optional close button.
#include <functional>
#include <memory>
#include <string>

#include "framework/ui/IAbstractQueuedView.h"
#include "framework/ui/IconsOptions.h"
#include "framework/ui/PopupOptions.h"

namespace Engine {
class Sprite;
}

namespace Pebblefen::Framework::Ui {

class IPopupDialogView : public virtual Framework::Ui::IAbstractQueuedView {
public:
    virtual const IconsOptions& IconOptions() const = 0;
    virtual bool CloseButtonEnabled() const = 0;
    virtual void SetCloseButtonEnabled(bool enabled) = 0;
    virtual void SetMessage(const std::string& message) = 0;
    virtual void SetIconSprite(std::shared_ptr<Engine::Sprite> sprite) = 0;
    virtual void CenterInScreen() = 0;
    // Without options: the shine effect and the close button.
    virtual void Display(const std::string& message) = 0;
    virtual void Display(const std::string& message, const std::string& iconStyle) = 0;
    virtual void Display(const std::string& message, const std::string& iconStyle, PopupOptions options) = 0;
    virtual void Display(const std::string& message, const std::string& iconStyle, PopupOptions options,
                         std::function<void()> onClose) = 0;
};

}  // namespace Pebblefen::Framework::Ui
