/*
 * Sends a result to the message popup by firing a ShowViewSignal, and looks up the texts that word
 * a refused request.
 */
#include "social/SocialMessages.h"

#include <any>

#include "core/ILocalizedTextProvider.h"
#include "platform/di/SignalBus.h"
#include "social/SocialMessageView.h"
#include "ui/MessageData.h"
#include "ui/SignalView.h"

namespace Pebblefen::Social {

void SocialMessages::Show(Di::SignalBus& signals, std::string title, std::string message, bool isError) {
    // Where the signal is not declared, the message is dropped silently.
    if (!signals.IsDeclared<Ui::SignalView::ShowViewSignal>()) return;
    signals.Fire(Ui::SignalView::ShowViewSignal{
        .ViewToShow = Ui::ViewType::Of<SocialMessageView>(),
        .Data =
            std::any(Ui::MessageData{.Title = std::move(title), .Message = std::move(message), .IsError = isError})});
}

// A text equal to the key between dollar signs counts as missing. The output may be overwritten
// even when the answer is false, so callers must go by the return value, as RequestFailed does by
// putting the default in its place.
bool SocialMessages::HasText(const Core::ILocalizedTextProvider& texts, const std::string& key, std::string& text) {
    if (key.empty()) return false;
    text = texts.GetLocalString(key);
    return !text.empty() && text != "$" + key + "$";
}

std::string SocialMessages::RequestFailed(const Core::ILocalizedTextProvider& texts, const std::string& serverMessage) {
    std::string reason;
    if (!HasText(texts, serverMessage, reason)) reason = texts.GetLocalString("SOCIAL_ERROR_DEFAULT");
    return texts.GetLocalString("SOCIAL_REQUEST_FAILED") + "\n" + reason;
}

}  // namespace Pebblefen::Social
