/*
 * Connects the error scene's three buttons to restarting, quitting and writing to support.
 * Construct hands over the services, and Retry and ContactSupport test theirs for null, so a
 * missing one drops its step and not the whole action. The mail link is built by static helpers
 * that need no instance.
 */
#include "startup/ErrorScreen.h"

#include <cstdlib>

#include "platform/backend/IAuthentication.h"
#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/UrlEscape.h"
#include "platform/engine/UrlOpener.h"
#include "platform/ui/Button.h"

namespace Pebblefen::Startup {

PF_INJECTABLE_COMPONENT(ErrorScreen, "ErrorScreen");

void ErrorScreen::Construct(std::shared_ptr<Engine::Preferences> preferences,
                            std::shared_ptr<Backend::IAuthentication> auth,
                            std::shared_ptr<Engine::IUrlOpener> urlOpener) {
    preferences_ = std::move(preferences);
    auth_ = std::move(auth);
    urlOpener_ = std::move(urlOpener);
}

void ErrorScreen::Start() {
    // A missing owner, child or Button leaves just that action unwired. The listener captures
    // this, so it is registered with the component's Lifetime().
    auto wire = [this](const char* child, void (ErrorScreen::*action)()) {
        if (auto* o = Owner() ? Owner()->Find(child) : nullptr)
            if (auto* b = o->GetComponent<Engine::Button>())
                b->onClick.AddListener([this, action] { (this->*action)(); }, Lifetime());
    };
    wire("btnRetry", &ErrorScreen::Retry);
    wire("btnQuit", &ErrorScreen::Quit);
    wire("btnSupport", &ErrorScreen::ContactSupport);
}

void ErrorScreen::Retry() {
    // Set before the scene load, so the boot that follows can find the flag.
    if (preferences_) preferences_->SetInt("ForceCloudRestore", 1);
    GetRuntime().Scenes().LoadScene("Bootstrap");
}

void ErrorScreen::Quit() {
    GetRuntime().Application().RaiseQuit();
    GetRuntime().RequestQuit(0);
}

std::string ErrorScreen::SupportAddress() {
    const char* configured = std::getenv("PEBBLEFEN_SUPPORT_EMAIL");
    // An unset variable and an empty one both give the built-in address.
    return configured && *configured ? configured : "support@pebblefen.example";
}

std::string ErrorScreen::Escape(const std::string& text) { return Engine::EscapeUrl(text); }

std::string ErrorScreen::SupportMailUrl(const std::string& userId) {
    std::string subject = Escape("Glimmercup Cafe");
    // Text, line breaks and id are escaped as one piece: "How can" becomes "How%20can".
    std::string body = Escape("How can we help?\n\n\n\n\n\n\n\nUser Id:" + userId);
    return "mailto:" + SupportAddress() + "?subject=" + subject + "&body=" + body;
}

void ErrorScreen::ContactSupport() {
    // Stays empty without a signed-in user; the body then ends at "User Id:".
    std::string id;
    if (auth_)
        if (auto user = auth_->CurrentUser()) id = user->UserId;
    Engine::Log::Info("Sending support email");
    if (urlOpener_) urlOpener_->Open(SupportMailUrl(id));
}

}  // namespace Pebblefen::Startup
