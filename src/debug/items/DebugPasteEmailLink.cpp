/*
 * Turns clipboard text into a sign-in link and passes it to the link provider. OobCode extracts
 * the code, and Invoke builds a new link from that code alone, so the rest of the pasted text is
 * dropped.
 */
#include "debug/items/DebugPasteEmailLink.h"

#include <regex>

#include "accounts/EmailLinkCommand.h"
#include "accounts/IDynamicLinkProvider.h"
#include "accounts/Uri.h"
#include "platform/base/Log.h"
#include "platform/ui/Clipboard.h"

namespace Pebblefen::Debug {

namespace {

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Text of nothing but whitespace has no first character to cut from and becomes empty.
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::optional<std::string> DebugPasteEmailLink::OobCode(const std::string& pasted) {
    static const std::regex OobCodePattern("[?&]oobCode=([A-Za-z0-9_-]+)");
    std::string text = Trimmed(pasted);
    // Three passes turn "%25253F" into "%253F", then "%3F", then "?".
    for (int i = 0; i < 3; ++i) text = Accounts::PercentDecode(text);
    std::smatch match;
    if (!std::regex_search(text, match, OobCodePattern)) return std::nullopt;
    return match[1].str();
}

void DebugPasteEmailLink::Invoke() {
    const std::string pasted = clipboard_ ? Trimmed(clipboard_->GetText()) : std::string();
    const auto code = OobCode(pasted);
    // Returning here leaves the menu open; a null clipboard also ends up here, with 0 characters.
    if (!code) {
        Engine::Log::Error("[EmailLink] No oobCode in clipboard (" + std::to_string(pasted.size()) + " characters)");
        return;
    }
    Engine::Log::Info("[EmailLink] Injecting email link from clipboard");
    const auto uri = Accounts::Uri::Parse(std::string(Accounts::EmailLinkCommand::DeepLinkScheme) + "://" +
                                          Accounts::EmailLinkCommand::DeepLinkHost + "?oobCode=" + *code);
    if (uri && links_) links_->ExternalLinkReceived(*uri);
    HideMenu();
}

}  // namespace Pebblefen::Debug
