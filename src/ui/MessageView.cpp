/*
 * Puts the title and text of a MessageData into the window. SetData copies both into the view's
 * own fields and calls Refresh, which writes them to the elements.
 */
#include "ui/MessageView.h"

#include <memory>

#include "framework/ui/ViewChildren.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Text.h"
#include "ui/DynamicViewPresenter.h"
#include "ui/MessageData.h"

namespace Pebblefen::Ui {

void MessageView::Initialize() {
    Window = Framework::Ui::RequireChild(*this, "Window").SelfRef();
    Framework::Ui::RequireChildComponent<Engine::Text>(*this, "Window/Message");
    DefaultWindowView::Initialize();
}

void MessageView::SetData(const std::any& data) {
    const MessageData* message = std::any_cast<MessageData>(&data);
    // A null shared pointer replaces the null from the first cast with another null, so it ends in
    // the error below, and the earlier title and message stay.
    if (auto* shared = std::any_cast<std::shared_ptr<MessageData>>(&data)) message = shared->get();
    if (!message) {
        Engine::Log::Error("MessageView " + ViewName() + " was given no MessageData");
        return;
    }
    Title = message->Title;
    Message = message->Message;
    Refresh();
}

void MessageView::Refresh() {
    // Set before the base class refreshes, so that its Refresh already finds the new title.
    WindowTitle = Title;
    DefaultWindowView::Refresh();
    Framework::Ui::RequireChildComponent<Engine::Text>(*this, "Window/Message").text = Message;
}

void MessageView::CloseButton() {
    if (auto* window = Window.Get()) window->SetActive(true);
    Close();
}

PF_SIGNAL_VIEW(MessageView, "MessageView", .Base<DefaultWindowView>());

}  // namespace Pebblefen::Ui
