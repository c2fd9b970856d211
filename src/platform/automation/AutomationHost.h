#pragma once
// What the automation steps need from the running game besides the engine itself: where an
// object is on screen, its text, picture and sound, synthetic pointer input and screenshots. The game binary
// implements it over the UI layer; tests may implement it directly.
#include <optional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace Automation {

enum class PointerAction { Down, Move, Up };

class IAutomationHost {
public:
    virtual ~IAutomationHost() = default;
    // The object's rectangle on screen, when it has one (UI objects, sprites).
    virtual std::optional<Engine::Rect> ScreenRect(Engine::GameObject& object) = 0;
    // The text the object shows (its own text component or the first one below it).
    virtual std::optional<std::string> TextOf(Engine::GameObject& object) = 0;
    // The name of the picture the object shows (its own sprite or the first one below it);
    // none when it shows none or the host cannot tell.
    virtual std::optional<std::string> SpriteOf(Engine::GameObject&) { return std::nullopt; }
    // What the object's sound source does: "playing", "paused" or "stopped"; none without one.
    virtual std::optional<std::string> SoundOf(Engine::GameObject&) { return std::nullopt; }
    // A volume setting of the object's mixer in decibels; none without a mixer or that setting.
    virtual std::optional<float> VolumeOf(Engine::GameObject&, const std::string&) { return std::nullopt; }
    // The last link the game opened, and the text on the clipboard; none when the host cannot
    // tell (a window hands links to the system).
    virtual std::optional<std::string> LastOpenedUrl() { return std::nullopt; }
    virtual std::optional<std::string> ClipboardText() { return std::nullopt; }
    // Queued for the next input phase, routed by real hit testing.
    virtual void Pointer(PointerAction action, Engine::Vec2 screenPosition) = 0;
    // One of several fingers (pointer ids from 1; 0 is the mouse's, as Pointer sends it).
    virtual void Finger(PointerAction action, Engine::Vec2 screenPosition, int /*pointerId*/) {
        Pointer(action, screenPosition);
    }
    // The screen's size in pixels (a host without one reports a phone's).
    virtual Engine::Vec2 ScreenSize() { return {540, 960}; }
    // The platform's back key, pressed once (a host without one ignores it).
    virtual void Back() {}
    virtual bool Screenshot(const std::string& path, std::string& error) = 0;
    // The same with the mouse pointer's picture drawn where the mouse is (the system draws the
    // pointer over the window, so a plain screenshot never shows it).
    virtual bool ScreenshotWithPointer(const std::string& path, std::string& error) {
        (void)path;
        error = "this host draws no pointer";
        return false;
    }
    // Moves the game's clock that many seconds ahead with no frame between, as while the player
    // is away; false where the game runs on the machine's clock, which cannot be moved.
    virtual bool SkipTime(double) { return false; }
    // Sets a remote setting on the backend's server, as an operator would while the game runs
    // (the game sees it at its next fetch); false with the reason where there is no such server.
    virtual bool SetServerValue(const std::string& key, const std::string& value, std::string& error) {
        (void)key;
        (void)value;
        error = "this host has no backend server";
        return false;
    }
    // Drives the app store the game buys through ("buy Premium1", "fail UserCancelled", "defer",
    // ...: the game binary's host lists them); false with the reason when it cannot.
    virtual bool Store(const std::string& action, const std::string& argument, std::string& error) {
        (void)action;
        (void)argument;
        error = "this host has no app store";
        return false;
    }

    // Runs one of the game's own commands by name, as a control that is not on the screen yet
    // would ("visit-island Island01"); false with the reason when the game has no such command
    // or refuses it.
    virtual bool GameCommand(const std::string& name, const std::string& argument, std::string& error) {
        (void)argument;
        error = "this host runs no game command '" + name + "'";
        return false;
    }
};

}  // namespace Automation
