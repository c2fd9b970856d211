#pragma once
// The boot screen as the boot chain's steps see it: the status line, the progress bar, the
// version and user-id labels, and the error panel. The boot scene's Bootstrap component is it.
#include <string>
#include <string_view>

namespace Pebblefen::Boot {

// What stopped the boot, so that the error panel says it.
enum class BootFailure {
    NoConnection,     // no content host answered
    SignIn,           // the player could not be signed in
    ContentDownload,  // the game's content could not be downloaded
    ContentLoad,      // the game's content could not be loaded
    Unexpected,       // anything else
};

// The text key of the error panel's message for a failure ("BootstrapStrings").
const char* MessageKeyOf(BootFailure failure);

class IBootScreen {
public:
    virtual ~IBootScreen() = default;

    // The status line := the localized text of `key`.
    virtual void Status(std::string_view key) = 0;
    virtual void SetStatusText(std::string text) = 0;
    virtual void SetProgress(float value) = 0;
    virtual void SetVersionText(std::string text) = 0;
    // The player id this device's saves belong to, dimmed until sign-in confirms one.
    virtual void ShowLastKnownUserId(std::string userId) = 0;
    virtual void ShowConfirmedUserId(std::string userId) = 0;
    virtual void SetUserIdText(std::string text) = 0;
    // The error panel with Retry, its message worded for the failure.
    virtual void ShowError(BootFailure failure) = 0;
};

}  // namespace Pebblefen::Boot
