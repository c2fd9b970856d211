/*
 * Runs a small e-mail form in which text reaches the screen through bindable properties instead of
 * direct label writes. SetData stores the opener's data and fills the properties, and the bindings
 * made in SetupBindings copy each value to its label. Start connects the clicks and the input to
 * Submit, Cancel and the clearing of the error. Both exits take their callback out of the stored
 * data before closing.
 */
#include "ui/EmailLinkView.h"

#include <cctype>

#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "ui/DynamicViewPresenter.h"
#include "ui/SettingsView.h"

namespace Pebblefen::Ui {

using View = EmailLinkView;
using GameObjectRef = Engine::Ref<Engine::GameObject> View::*;
using TextRef = Engine::Ref<Engine::Text> View::*;

PF_SIGNAL_VIEW(EmailLinkView, "EmailLinkView",
               .Field("TitleLabel", static_cast<TextRef>(&View::TitleLabel))
                   .Field("MessageLabel", static_cast<TextRef>(&View::MessageLabel))
                   .Field("ErrorLabel", static_cast<TextRef>(&View::ErrorLabel))
                   .Field("SubmitButtonLabel", static_cast<TextRef>(&View::SubmitButtonLabel))
                   .Field("EmailInputField", &View::EmailInputField)
                   .Field("SubmitButton", static_cast<GameObjectRef>(&View::SubmitButton))
                   .Field("CancelButton", static_cast<GameObjectRef>(&View::CancelButton))
                   .Field("CloseButtonObject", static_cast<GameObjectRef>(&View::CloseButtonObject)));

namespace {

// The cast is needed because std::isspace is undefined for negative values, which a plain char can
// hold for bytes outside ASCII.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string Trimmed(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return std::string(s);
}

}  // namespace

// Checks the text as given, so outer spaces make it fail; Submit trims before calling. This is a
// check of shape only, not of whether the address exists.
bool EmailLinkView::IsValidEmail(std::string_view email) {
    if (Trimmed(email).empty() || email.size() > 254) return false;
    for (char c : email)
        if (IsSpace(c)) return false;
    const auto at = email.find('@');
    if (at == std::string_view::npos || at == 0 || email.find('@', at + 1) != std::string_view::npos) return false;
    const auto dot = email.find('.', at);
    if (dot == std::string_view::npos || dot < at + 2) return false;
    return email.back() != '.';
}

void EmailLinkView::Start() {
    // The handlers hold this reference instead of a bare this pointer and test it on each call, so
    // an event that comes after the view is gone does nothing.
    Engine::Ref<EmailLinkView> self = SelfRef<EmailLinkView>();
    auto tap = [self](const Engine::Ref<Engine::GameObject>& target, void (EmailLinkView::*action)()) {
        SettingsView::AddClickHandler(target.Get(), [self, action](Engine::PointerEventData&) {
            if (auto* view = self.Get()) (view->*action)();
        });
    };
    tap(SubmitButton, &EmailLinkView::Submit);
    tap(CancelButton, &EmailLinkView::Cancel);
    tap(CloseButtonObject, &EmailLinkView::Cancel);
    if (auto* input = EmailInputField.Get()) {
        input->contentType = Engine::InputContentType::EmailAddress;
        input->onValueChanged.AddListener(
            [self](const std::string&) {
                if (auto* view = self.Get()) view->Error.SetValue("");
            },
            Lifetime());
    }
    BindableSignalView::Start();
}

void EmailLinkView::SetData(const std::any& data) {
    // The pointer form of any_cast gives null for an empty or differently typed value instead of
    // throwing. The earlier data and texts then stay as they were.
    const auto* given = std::any_cast<EmailLinkData>(&data);
    if (!given) {
        Engine::Log::Error("EmailLinkView was given no EmailLinkData");
        return;
    }
    data_ = *given;
    Title.SetValue(data_.Title);
    Message.SetValue(data_.Message.value_or(""));
    SubmitText.SetValue(data_.SubmitText);
    // Clears an error left from an earlier use of the same view.
    Error.SetValue("");
    if (auto* input = EmailInputField.Get()) input->SetText(data_.Email.value_or(""), false);
}

void EmailLinkView::SetupBindings() {
    auto write = [](const Engine::Ref<Engine::Text>& label) {
        return [label](const std::string& text) {
            if (auto* l = label.Get()) l->text = text;
        };
    };
    Bind(Title, write(TitleLabel));
    Bind(Message, write(MessageLabel));
    Bind(SubmitText, write(SubmitButtonLabel));
    Engine::Ref<Engine::Text> error = ErrorLabel;
    // The label's whole object is switched with the text, so an empty error hides it and a new
    // message brings it back.
    Bind(Error, [error](const std::string& text) {
        if (auto* l = error.Get()) {
            l->text = text;
            l->Owner()->SetActive(!text.empty());
        }
    });
}

void EmailLinkView::Submit() {
    const auto* input = EmailInputField.Get();
    const std::string email = Trimmed(input ? input->text() : std::string());
    if (!IsValidEmail(email)) {
        Error.SetValue(InvalidEmailText);
        return;
    }
    // The local copy keeps the callback usable after Close without reading this view's data again.
    // An empty callback is skipped.
    auto submit = data_.Submit;
    Close();
    if (submit) submit(email);
}

void EmailLinkView::Cancel() {
    auto cancel = data_.Cancel;
    Close();
    if (cancel) cancel();
}

}  // namespace Pebblefen::Ui
