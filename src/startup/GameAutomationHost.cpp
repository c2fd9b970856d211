#include "startup/GameAutomationHost.h"

#include "platform/ui/Display.h"
#include "platform/ui/UiSystem.h"

namespace Pebblefen {

std::optional<Engine::Rect> GameAutomationHost::ScreenRect(Engine::GameObject& object) {
    ui_.Layout();
    return ui_.ScreenRectOf(object);
}

std::optional<std::string> GameAutomationHost::TextOf(Engine::GameObject& object) {
    return Engine::UiSystem::TextOf(object);
}

void GameAutomationHost::Pointer(Automation::PointerAction action, Engine::Vec2 p) {
    switch (action) {
        case Automation::PointerAction::Down: ui_.Input().Down(p); break;
        case Automation::PointerAction::Move: ui_.Input().Move(p); break;
        case Automation::PointerAction::Up: ui_.Input().Up(p); break;
    }
}

bool GameAutomationHost::Screenshot(const std::string& path, std::string& error) {
    // Relative to the data folder; the display draws the frame it writes.
    std::filesystem::path file(path);
    if (file.is_relative()) file = screenshotFolder_ / file;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    return display_.Screenshot(file.string(), error);
}

}  // namespace Pebblefen
