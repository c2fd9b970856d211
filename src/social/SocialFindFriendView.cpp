/*
 * Sends a friend request from a typed code and keeps the add button in step with the text.
 * Initialize wires the field and buttons, and SetData puts them back to an empty start. From then
 * on CodeValueChanged decides from the field's current text whether the button responds. A tap
 * goes through AddFriendWithCode, which fires the request signal with a callback that ends in
 * RequestCompleted.
 */
#include "social/SocialFindFriendView.h"

#include "core/ISendAnalyticsCommand.h"
#include "framework/ui/ViewChildren.h"
#include "platform/base/FriendCodePattern.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "social/SendFriendRequestCommand.h"
#include "social/SocialFeedView.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Social {

PF_SIGNAL_VIEW(SocialFindFriendView, "SocialFindFriendView");

void SocialFindFriendView::Construct(Di::Optional<Core::ISendAnalyticsCommand> analytics,
                                     std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                                     std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                                     std::shared_ptr<Di::SignalBus> signals,
                                     std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                                     Di::Optional<Engine::Tweener> tweener) {
    analytics_ = std::move(analytics);
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), std::move(tweener));
}

// Looks the child up by its path on each call and returns the address of a reference, so callers
// use the result without a null check.
Engine::InputField* SocialFindFriendView::Field() const {
    return &Framework::Ui::RequireChildComponent<Engine::InputField>(*this, "Window/Input");
}

Engine::Button* SocialFindFriendView::AddButton() const {
    return &Framework::Ui::RequireChildComponent<Engine::Button>(*this, "Window/AddButton");
}

void SocialFindFriendView::Initialize() {
    // The listeners capture a raw this, so they are registered with Lifetime() rather than left
    // unbound.
    Field()->onValueChanged.AddListener([this](const std::string&) { CodeValueChanged(); }, Lifetime());
    AddButton()->onClick.AddListener([this] { AddFriendWithCode(); }, Lifetime());
    Framework::Ui::RequireChildComponent<Engine::Button>(*this, "Window/CloseButton")
        .onClick.AddListener([this] { CloseButton(); }, Lifetime());
    Ui::SignalView::Initialize();
}

void SocialFindFriendView::SetData(const std::any&) {
    auto* field = Field();
    if (auto* placeholder = field->placeholder.Get()) placeholder->text = DEFAULT_TEXT_VALUE;
    // The explicit CodeValueChanged below turns the button off for the emptied field, whether or
    // not SetText raises onValueChanged.
    field->SetText("", false);
    CodeValueChanged();
    SocialFeedView::SendHubEvent(analytics_.get(), "View", "SocialFindFriendView");
}

void SocialFindFriendView::CodeValueChanged() {
    // The flag starts true and is kept beside the button's own state so that
    // FriendCodeButtonDisabled can answer without a child lookup.
    buttonDisabled_ = !Engine::FriendCodePattern::Contains(Field()->text());
    AddButton()->interactable = !buttonDisabled_;
}

void SocialFindFriendView::AddFriendWithCode() {
    auto* field = Field();
    // Checks the text again instead of relying on the button state, since this method is public.
    // Leaving here changes neither window nor field.
    if (!Engine::FriendCodePattern::Contains(field->text()) || !Signals()) return;
    // Taken before the field is cleared below: "123-456-789" is sent as "123456789".
    const std::string code = Engine::FriendCodePattern::WithoutDashes(field->text());
    AddButton()->interactable = false;
    if (auto* overlay = OverlayView()) overlay->ShowSpinner();
    if (auto* owner = Owner()) owner->SetActive(false);
    // The callback may run after the view is gone, so it holds a reference that it tests instead
    // of this.
    const auto self = SelfRef<SocialFindFriendView>();
    Signals()->Fire(SendFriendRequestCommand::InvokeSignal{.TargetFriendCode = code, .OnComplete = [self] {
                                                               if (auto* view = self.Get()) view->RequestCompleted();
                                                           }});
    field->SetText("", false);
    CodeValueChanged();
    SocialFeedView::SendHubEvent(analytics_.get(), "AddFriendWithCode");
}

// The window was hidden while the request ran: it leaves the queue now, so the popups behind it
// (the command's message) are not held up by an invisible window.
void SocialFindFriendView::RequestCompleted() {
    if (auto* overlay = OverlayView()) overlay->HideSpinner();
    Close();
}

void SocialFindFriendView::CloseButton() { Close(); }

}  // namespace Pebblefen::Social
