#pragma once
// Automation over the real UI: object rectangles, texts and pictures from the canvas pass,
// pointer input through the same queue the window fills, screenshots from the display. A
// script's screenshot with a relative path goes into the app's data folder, never into the folder
// the game runs in (which may be the checkout).
#include <filesystem>
#include <functional>
#include <utility>

#include "platform/automation/AutomationHost.h"

namespace Engine {
class Display;
class IClipboard;
class IUrlOpener;
class SystemPointer;
class UiSystem;
}  // namespace Engine

namespace Pebblefen::Startup {

class GameAutomationHost final : public Automation::IAutomationHost {
public:
    GameAutomationHost(Engine::UiSystem& ui, Engine::Display& display, std::filesystem::path screenshotFolder)
        : ui_(ui), display_(display), screenshotFolder_(std::move(screenshotFolder)) {}
    std::optional<Engine::Rect> ScreenRect(Engine::GameObject& object) override;
    std::optional<std::string> TextOf(Engine::GameObject& object) override;
    std::optional<std::string> SpriteOf(Engine::GameObject& object) override;
    std::optional<std::string> SoundOf(Engine::GameObject& object) override;
    std::optional<float> VolumeOf(Engine::GameObject& object, const std::string& setting) override;
    std::optional<std::string> LastOpenedUrl() override;
    std::optional<std::string> ClipboardText() override;
    // Where the game's links and copies go (a headless run records its links).
    void Observe(Engine::IUrlOpener* links, Engine::IClipboard* clipboard) {
        links_ = links;
        clipboard_ = clipboard;
    }
    void Pointer(Automation::PointerAction action, Engine::Vec2 screenPosition) override;
    void Finger(Automation::PointerAction action, Engine::Vec2 screenPosition, int pointerId) override;
    Engine::Vec2 ScreenSize() override;
    void Back() override;
    bool Screenshot(const std::string& path, std::string& error) override;
    // The pointer's picture at the mouse's last position, its hotspot there.
    bool ScreenshotWithPointer(const std::string& path, std::string& error) override;
    void ObservePointer(const Engine::SystemPointer* pointer) { pointer_ = pointer; }
    bool SkipTime(double seconds) override { return skipTime_ && skipTime_(seconds); }
    // How the game's clock jumps ahead (none: it is the machine's).
    void SetTimeSkip(std::function<bool(double)> skip) { skipTime_ = std::move(skip); }
    // The backend server's folder, whose remote settings a script may change.
    void SetServerFolder(std::filesystem::path folder) { serverFolder_ = std::move(folder); }
    bool SetServerValue(const std::string& key, const std::string& value, std::string& error) override;
    // What drives the app store (set by the app).
    using StoreDriver = std::function<bool(const std::string&, const std::string&, std::string&)>;
    void SetStore(StoreDriver driver) { store_ = std::move(driver); }
    bool Store(const std::string& action, const std::string& argument, std::string& error) override {
        if (!store_) {
            error = "this run has no app store";
            return false;
        }
        return store_(action, argument, error);
    }
    using CommandRunner = std::function<bool(const std::string&, const std::string&, std::string&)>;
    void SetGameCommands(CommandRunner run) { commands_ = std::move(run); }
    bool GameCommand(const std::string& name, const std::string& argument, std::string& error) override {
        if (commands_) return commands_(name, argument, error);
        return IAutomationHost::GameCommand(name, argument, error);
    }

private:
    Engine::UiSystem& ui_;
    Engine::Display& display_;
    std::filesystem::path screenshotFolder_;
    std::function<bool(double)> skipTime_;
    CommandRunner commands_;
    std::filesystem::path serverFolder_;
    StoreDriver store_;
    Engine::IUrlOpener* links_ = nullptr;
    Engine::IClipboard* clipboard_ = nullptr;
    const Engine::SystemPointer* pointer_ = nullptr;
    Engine::Vec2 mouse_;  // where the script last moved the mouse (screen pixels, y down)
};

}  // namespace Pebblefen::Startup
