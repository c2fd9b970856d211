#pragma once
// "Paste Email Link": the sign-in link a developer copied (from a mail opened on another
// machine) handed to the game as if it had arrived as a deep link. The clipboard text, trimmed
// and URL-decoded three times over (a link forwarded through redirects arrives encoded up to
// three times), must hold "?oobCode=" or "&oobCode=" and a code; the game's own link
// "{scheme}://email-signin?oobCode={code}" then goes to the deep-link provider and the menu
// hides. Without a code it logs an error naming the clipboard's length only: the clipboard may
// hold anything, a password among it, and the log never shows it.
#include <memory>
#include <optional>
#include <string>

#include "debug/menu/BaseDebugMenuItem.h"

namespace Engine {
class IClipboard;
}
namespace Pebblefen::Accounts {
class IDynamicLinkProvider;
}

namespace Pebblefen::Debug {

class DebugPasteEmailLink final : public BaseDebugMenuItem {
public:
    DebugPasteEmailLink(std::shared_ptr<Engine::IClipboard> clipboard,
                        std::shared_ptr<Accounts::IDynamicLinkProvider> links)
        : clipboard_(std::move(clipboard)), links_(std::move(links)) {}
    std::string Name() const override { return "Paste Email Link"; }
    void Invoke() override;

    // The sign-in code in a pasted text, none without one.
    static std::optional<std::string> OobCode(const std::string& pasted);

private:
    std::shared_ptr<Engine::IClipboard> clipboard_;
    std::shared_ptr<Accounts::IDynamicLinkProvider> links_;
};

}  // namespace Pebblefen::Debug
