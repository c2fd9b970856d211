#pragma once
// How the friend commands tell the player what happened: their own message popup
// (SocialMessageView) with error styling or without, and the two-line text of a refused friend request.
#include <memory>
#include <string>

namespace Di {
class SignalBus;
}
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}

namespace Pebblefen::Social {

class SocialMessages {
public:
    static void Show(Di::SignalBus& signals, std::string title, std::string message, bool isError);
    // "SOCIAL_REQUEST_FAILED", a line break, then the text of the server's message key, or
    // "SOCIAL_ERROR_DEFAULT" when the texts have none for it.
    static std::string RequestFailed(const Core::ILocalizedTextProvider& texts, const std::string& serverMessage);
    // The text of `key`, none when the texts lack it.
    static bool HasText(const Core::ILocalizedTextProvider& texts, const std::string& key, std::string& text);
};

}  // namespace Pebblefen::Social
