#pragma once
// The boot screen as the boot chain's steps see it: the status line, the progress bar, the
// version and user-id labels, and the error panel. The boot scene's Bootstrap component is it.
#include <functional>
#include <string>
#include <string_view>

#include "platform/async/Task.h"

namespace Pebblefen::Startup {

// What stopped the boot, so that the error panel says it.
enum class BootFailure {
    NoConnection,     // no content host answered
    SignIn,           // the player could not be signed in
    ContentDownload,  // the game's content could not be downloaded
    ContentLoad,      // the game's content could not be loaded
    SaveRestore,      // the saved progress could not be restored from the cloud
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

    // What a panel's button does; the screen runs it as a routine of its own, ended with it.
    using PanelAction = std::function<Async::Task<void>()>;
    // The error panel with `message` and without Retry: the player can only contact support.
    virtual void ShowSupportMessage(std::string message) = 0;
    // The warning that the game talks to the development backend, until a button is pressed.
    virtual void ShowEnvironmentPanel(PanelAction onContinue, PanelAction onQuit) = 0;
    virtual void HideEnvironmentPanel() = 0;
    // The offer of a restore archive support prepared for the player.
    virtual void ShowCloudSavePanel(PanelAction onRestore, PanelAction onCancel) = 0;
    virtual void HideCloudSavePanel() = 0;
    // Runs the boot chain again from its first step, on this screen.
    virtual void RunChainAgain() = 0;
};

}  // namespace Pebblefen::Startup
