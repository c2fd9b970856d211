#pragma once
// The friend commands' message popup: what became of a request, an accept or a refusal. An
// error shows the warning badge and red title; a plain result the calm one. Before any data it
// says "Something went wrong!" so a popup opened with nothing still reads as an error. The close
// button opens the window again (for the next message) and closes the view.
//
// Template ("Templates/Views/SocialMessageView"): the window chrome's children, "Window/Message"
// (Text), "Window/ErrorIcon" and "Window/InfoIcon" (one shows at a time).
#include <any>
#include <string>

#include "platform/engine/Ref.h"
#include "ui/DefaultWindowView.h"
#include "ui/MessageData.h"

namespace Pebblefen::Social {

class SocialMessageView final : public Ui::DefaultWindowView {
public:
    static constexpr const char* DefaultMessage = "Something went wrong!\nPlease try again later.";

    void CloseButton() override;

    std::string Title;
    std::string Message = DefaultMessage;
    bool IsError = true;
    bool ShowCloseButton = true;
    Engine::Ref<Engine::GameObject> Window;

    // What the view shows for a message: its title, text and styling; the close button stays as
    // it was (the commands' messages are always closable).
    void Apply(const Ui::MessageData& message);

protected:
    void Initialize() override;
    void SetData(const std::any& data) override;
    void Refresh() override;
};

}  // namespace Pebblefen::Social
