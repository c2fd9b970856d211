#pragma once
// The "Error" scene's component: the app's last resort when a feature cannot go on. Retry starts
// over from the boot scene and asks the next boot to restore the latest cloud save; Quit ends
// the app; Contact support opens an e-mail to the support address.
#include <memory>
#include <string>

#include "platform/engine/Component.h"

namespace Backend {
class IAuthentication;
}
namespace Engine {
class Preferences;
class IUrlOpener;
}  // namespace Engine

namespace Pebblefen::Startup {

class ErrorScreen : public Engine::Component {
public:
    void Construct(std::shared_ptr<Engine::Preferences> preferences, std::shared_ptr<Backend::IAuthentication> auth,
                   std::shared_ptr<Engine::IUrlOpener> urlOpener);
    void Start() override;

    void Retry();
    void Quit();
    void ContactSupport();
    // The mail address of the support link (a setting: PEBBLEFEN_SUPPORT_EMAIL).
    static std::string SupportAddress();
    // The link escaping of Engine::EscapeUrl (a space "%20", a "+" "%2B").
    static std::string Escape(const std::string& text);
    // "mailto:" + address + "?subject=" + subject + "&body=" + body, for the user id given.
    static std::string SupportMailUrl(const std::string& userId);

private:
    std::shared_ptr<Engine::Preferences> preferences_;
    std::shared_ptr<Backend::IAuthentication> auth_;
    std::shared_ptr<Engine::IUrlOpener> urlOpener_;
};

}  // namespace Pebblefen::Startup
