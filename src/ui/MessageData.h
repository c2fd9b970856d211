#pragma once
// What the general-purpose message popup shows:
//   Signals.Fire(SignalView::ShowViewSignal{.ViewToShow = ViewType::Of<MessageView>(),
//                                           .Data = MessageData{.Title = title, .Message = text}});
#include <string>

namespace Pebblefen::Ui {

struct MessageData {
    std::string Title;
    std::string Message;
    // Error styling, for the social message view.
    bool IsError = false;
    // Carried for senders; the message view does not read it.
    bool ShowCloseButton = false;
};

}  // namespace Pebblefen::Ui
