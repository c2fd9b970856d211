/*
 * Shows one message in a popup window. SetData unpacks the data, Apply copies it into the view's
 * fields, and Refresh writes those fields to the title, text and icons. A changed field therefore
 * shows only after a Refresh.
 */
#include "social/SocialMessageView.h"

#include <memory>

#include "framework/ui/ViewChildren.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Text.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Social {

namespace {

constexpr Engine::Color ErrorTitle{0.78f, 0.22f, 0.16f, 1.0f};
constexpr Engine::Color PlainTitle{0.23f, 0.18f, 0.13f, 1.0f};

}  // namespace

void SocialMessageView::Initialize() {
    Window = Framework::Ui::RequireChild(*this, "Window").SelfRef();
    Framework::Ui::RequireChildComponent<Engine::Text>(*this, "Window/Message");
    DefaultWindowView::Initialize();
}

void SocialMessageView::Apply(const Ui::MessageData& message) {
    IsError = message.IsError;
    Title = message.Title;
    Message = message.Message;
}

void SocialMessageView::SetData(const std::any& data) {
    const Ui::MessageData* message = std::any_cast<Ui::MessageData>(&data);
    // The message may come by value or behind a shared pointer; a cast to the wrong type gives
    // null. A null shared pointer also ends in the error below, which leaves the earlier title and
    // text in place.
    if (auto* shared = std::any_cast<std::shared_ptr<Ui::MessageData>>(&data)) message = shared->get();
    if (!message) {
        Engine::Log::Error("SocialMessageView " + ViewName() + " was given no MessageData");
        return;
    }
    Apply(*message);
    Refresh();
}

void SocialMessageView::Refresh() {
    // Set before the base Refresh so that it can use the new title; the title colour is set after
    // it, so the base cannot overwrite it.
    WindowTitle = Title;
    DefaultWindowView::Refresh();
    auto& window = Framework::Ui::RequireChild(*this, "Window");
    Framework::Ui::RequireChildComponent<Engine::Text>(*this, "Window/Message").text = Message;
    Framework::Ui::RequireChildComponent<Engine::Text>(*this, "Window/Title").color = IsError ? ErrorTitle : PlainTitle;
    if (auto* icon = window.Find("ErrorIcon")) icon->SetActive(IsError);
    if (auto* icon = window.Find("InfoIcon")) icon->SetActive(!IsError);
    if (auto* close = window.Find("btnClose")) close->SetActive(ShowCloseButton);
}

void SocialMessageView::CloseButton() {
    if (auto* window = Window.Get()) window->SetActive(true);
    Close();
}

PF_SIGNAL_VIEW(SocialMessageView, "SocialMessageView", .Base<Ui::DefaultWindowView>());

}  // namespace Pebblefen::Social
