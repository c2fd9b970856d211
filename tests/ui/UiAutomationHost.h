#pragma once
// The automation host of UI tests without a display: scripts find objects by their laid-out
// screen rectangles and press them through the UI's real input queue; screenshots are refused.
#include <optional>
#include <string>

#include "platform/automation/AutomationHost.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiSystem.h"

namespace UiTest {

struct UiAutomationHost final : Automation::IAutomationHost {
    explicit UiAutomationHost(Engine::UiSystem& ui) : ui_(ui) {}
    std::optional<Engine::Rect> ScreenRect(Engine::GameObject& o) override {
        ui_.Layout();
        return ui_.ScreenRectOf(o);
    }
    std::optional<std::string> TextOf(Engine::GameObject& o) override { return Engine::UiSystem::TextOf(o); }
    void Pointer(Automation::PointerAction a, Engine::Vec2 p) override {
        if (a == Automation::PointerAction::Down) ui_.Input().Down(p);
        if (a == Automation::PointerAction::Move) ui_.Input().Move(p);
        if (a == Automation::PointerAction::Up) ui_.Input().Up(p);
    }
    bool Screenshot(const std::string&, std::string& error) override {
        error = "no display in this test";
        return false;
    }
    Engine::UiSystem& ui_;
};

}  // namespace UiTest
