#pragma once
// Automation over the real UI: object rectangles, texts and pictures from the canvas pass,
// pointer input through the same queue the window fills, screenshots from the display. A
// script's screenshot with a relative path goes into the app's data folder, never into the folder
// the game runs in (which may be the checkout).
#include <filesystem>
#include <utility>

#include "platform/automation/AutomationHost.h"

namespace Engine {
class Display;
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
    void Pointer(Automation::PointerAction action, Engine::Vec2 screenPosition) override;
    void Finger(Automation::PointerAction action, Engine::Vec2 screenPosition, int pointerId) override;
    Engine::Vec2 ScreenSize() override;
    void Back() override;
    bool Screenshot(const std::string& path, std::string& error) override;

private:
    Engine::UiSystem& ui_;
    Engine::Display& display_;
    std::filesystem::path screenshotFolder_;
};

}  // namespace Pebblefen::Startup
