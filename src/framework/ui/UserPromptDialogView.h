#pragma once
// The general user-prompt dialog: a title, a picture, a text, and two buttons. Yes runs the
// prompt's action, then hides the dialog; No only hides it. The view manager makes one per
// prompt (NewUserPromptView, template "Templates/Views/UserPromptDialogView") and destroys it on
// close.
//
// Template (children bound by name): "Window/Title" (Text), "Window/Sprite" (Image),
// "Window/Body" (Text), "Window/YesButton" and "Window/NoButton" (Button).
#include <functional>
#include <memory>
#include <string>

#include "framework/ui/AbstractQueuedView.h"
#include "framework/ui/IUserPromptDialogView.h"

namespace Pebblefen::Framework::Ui {

class UserPromptDialogView : public Framework::Ui::AbstractQueuedView, public IUserPromptDialogView {
public:
    static constexpr const char* TemplateAddress = "Templates/Views/UserPromptDialogView";

    void SetParams(const std::string& title, const std::string& body, std::shared_ptr<Engine::Sprite> icon,
                   std::function<void()> okCallback) override;
    // Anchored at (0, -half of the dialog's own height).
    void CenterInScreen() override;

    void Agree();
    void Decline();

    std::string Title;
    std::string Body;
    std::shared_ptr<Engine::Sprite> Icon;

protected:
    void Initialize() override;

private:
    void Refresh();

    std::function<void()> okCallback_;
    bool bound_ = false;
};

}  // namespace Pebblefen::Framework::Ui
