#pragma once
// The small popup that asks for an e-mail address: to request a sign-in link, or to name the
// address a received link was sent to. A valid address (trimmed) closes the popup and goes to
// the opener's Submit; an invalid one shows "Please enter a valid email address." under the
// input until the text changes. Cancel and the close button close it and run Cancel. The popup
// closes before either action runs, so the action may open the next popup.
//
// Opened by SignalView::ShowViewSignal with an EmailLinkData. Template fields: the labels
// "TitleLabel", "MessageLabel", "ErrorLabel", "SubmitButtonLabel" (Text), the input
// "EmailInputField" (InputField), the buttons "SubmitButton", "CancelButton",
// "CloseButtonObject". Any of them may be missing.
#include <any>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Ref.h"
#include "ui/binding/BindableProperty.h"
#include "ui/binding/BindableSignalView.h"

namespace Engine {
class InputField;
class Text;
}  // namespace Engine

namespace Pebblefen::Ui {

class EmailLinkView : public BindableSignalView {
public:
    static constexpr const char* InvalidEmailText = "Please enter a valid email address.";

    struct EmailLinkData {
        std::string Title = "Link Email";
        std::optional<std::string> Message;
        std::string SubmitText = "Send Link";
        std::optional<std::string> Email;
        std::function<void(const std::string&)> Submit;
        std::function<void()> Cancel;
    };

    void Start() override;

    // One "@" not first; the first "." after it at least two places on; not ending with "."; no
    // white space; not blank; at most 254 characters.
    static bool IsValidEmail(std::string_view email);

    void Submit();
    void Cancel();

    BindableProperty<std::string> Title, Message, Error, SubmitText;

    Engine::Ref<Engine::Text> TitleLabel, MessageLabel, ErrorLabel, SubmitButtonLabel;
    Engine::Ref<Engine::InputField> EmailInputField;
    Engine::Ref<Engine::GameObject> SubmitButton, CancelButton, CloseButtonObject;

protected:
    void SetData(const std::any& data) override;
    void SetupBindings() override;

private:
    EmailLinkData data_;
};

}  // namespace Pebblefen::Ui
