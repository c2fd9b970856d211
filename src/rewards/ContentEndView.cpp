/*
 * Turns text keys into a localised notice that a tap closes. SetData writes three bindable
 * properties, and the bindings made in SetupBindings carry their values to the labels, so SetData
 * touches no label itself. Start attaches the same closing handler to both buttons through a
 * PointerClickTrigger, which keeps a list of listeners and calls them in the order they were
 * added.
 */
#include "rewards/ContentEndView.h"

#include "core/ILocalizedTextProvider.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Text.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Rewards {

using View = ContentEndView;
PF_SIGNAL_VIEW(ContentEndView, "ContentEndView",
               .Field("TitleLabel", static_cast<Engine::Ref<Engine::Text> View::*>(&View::TitleLabel))
                   .Field("MessageLabel", static_cast<Engine::Ref<Engine::Text> View::*>(&View::MessageLabel))
                   .Field("ActionButtonLabel", static_cast<Engine::Ref<Engine::Text> View::*>(&View::ActionButtonLabel))
                   .Field("ActionButton", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::ActionButton))
                   .Field("CloseButton", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::CloseButton)));

void ContentEndView::Construct(Di::Optional<Core::ILocalizedTextProvider> texts,
                               std::shared_ptr<Ui::BindingContext> ctx,
                               std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                               std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                               std::shared_ptr<Di::SignalBus> signals,
                               std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                               Di::Optional<Engine::Tweener> tweener) {
    texts_ = std::move(texts);
    Ui::BindableSignalView::Construct(std::move(ctx), std::move(overlayView), std::move(viewDisplayManager),
                                      std::move(signals), std::move(viewPresenter), std::move(tweener));
}

void ContentEndView::Start() {
    // The handlers are stored in triggers on the button objects, not in the view, so they hold a
    // Ref and test it at each tap instead of capturing a bare this.
    Engine::Ref<ContentEndView> self = SelfRef<ContentEndView>();
    auto close = [self](Engine::PointerEventData&) {
        if (auto* view = self.Get()) view->ButtonClick();
    };
    AddClickHandler(ActionButton.Get(), close);
    AddClickHandler(CloseButton.Get(), close);
    Ui::BindableSignalView::Start();
}

void ContentEndView::ButtonClick() { Close(); }

void ContentEndView::SetData(const std::any& data) {
    const ContentEndData* keys = std::any_cast<ContentEndData>(&data);
    // The keys may come by value or through a shared pointer; a null shared pointer ends in the
    // early return below, like data of a foreign type.
    if (auto* shared = std::any_cast<std::shared_ptr<ContentEndData>>(&data)) keys = shared->get();
    if (!keys) return;  // other data leaves the texts as they are
    SetViewClosedOnOverlayClick(false);
    // Without a text provider the key itself is shown, for example "END_OF_CONTENT_TITLE" as the
    // title.
    auto text = [this](const std::string& key) { return texts_ ? texts_->GetLocalString(key) : key; };
    Title.SetValue(text(keys->Title));
    Message.SetValue(text(keys->Message));
    ButtonText.SetValue(text(keys->ButtonText));
}

void ContentEndView::SetupBindings() {
    Bind(Title, [this](const std::string& v) { SetText(TitleLabel.Get(), v); });
    Bind(Message, [this](const std::string& v) { SetText(MessageLabel.Get(), v); });
    Bind(ButtonText, [this](const std::string& v) { SetText(ActionButtonLabel.Get(), v); });
}

void ContentEndView::AddClickHandler(Engine::GameObject* target,
                                     std::function<void(Engine::PointerEventData&)> handler) {
    if (!target) return;
    // An existing trigger is reused, so a second call for the same object adds a handler beside
    // the first instead of replacing it.
    auto* trigger = target->GetComponent<PointerClickTrigger>();
    if (!trigger) trigger = &target->AddComponent<PointerClickTrigger>();
    trigger->Listeners.push_back([handler = std::move(handler)](Engine::PointerEventData& e) {
        if (!e.dragging) handler(e);
    });
}

void ContentEndView::SetText(Engine::Text* label, const std::string& value) {
    if (label) label->text = value;
}

void PointerClickTrigger::OnPointerClick(Engine::PointerEventData& e) {
    // The loop runs over a copy because a listener may add another handler to this same object,
    // which could reallocate the vector in mid-loop. A handler added during a click first runs at
    // the next one.
    const auto listeners = Listeners;
    for (const auto& listener : listeners) listener(e);
}

}  // namespace Pebblefen::Rewards
