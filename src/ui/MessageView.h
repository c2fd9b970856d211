#pragma once
// The general-purpose message popup: a window with a title and a message, opened by signal
// with a MessageData (or a shared pointer to one). Its close button opens the window element
// again (for the next message) and closes the view.
//
// Template: the window chrome's children and "Window/Message" (Text).
#include <any>
#include <string>

#include "platform/engine/Ref.h"
#include "ui/DefaultWindowView.h"

namespace Pebblefen::Ui {

class MessageView : public DefaultWindowView {
public:
    void CloseButton() override;

    std::string Title;
    std::string Message;
    Engine::Ref<Engine::GameObject> Window;

protected:
    void Initialize() override;
    void SetData(const std::any& data) override;
    void Refresh() override;
};

}  // namespace Pebblefen::Ui
