#pragma once
// Automation over the real UI: object rectangles, texts and pictures from the canvas pass,
// pointer input through the same queue the window fills, screenshots from the display.
#include "platform/automation/AutomationHost.h"

namespace Engine {
class Display;
class UiSystem;
}  // namespace Engine

namespace Pebblefen {

class GameAutomationHost final : public Automation::IAutomationHost {
public:
    GameAutomationHost(Engine::UiSystem& ui, Engine::Display& display) : ui_(ui), display_(display) {}
    std::optional<Engine::Rect> ScreenRect(Engine::GameObject& object) override;
    std::optional<std::string> TextOf(Engine::GameObject& object) override;
    std::optional<std::string> SpriteOf(Engine::GameObject& object) override;
    void Pointer(Automation::PointerAction action, Engine::Vec2 screenPosition) override;
    bool Screenshot(const std::string& path, std::string& error) override;

private:
    Engine::UiSystem& ui_;
    Engine::Display& display_;
};

}  // namespace Pebblefen
