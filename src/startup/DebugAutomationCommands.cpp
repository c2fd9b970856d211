#include "startup/DebugAutomationCommands.h"

#include "debug/DebugSettings.h"
#include "platform/di/Container.h"
#include "platform/di/SceneContextRunner.h"
#include "tasks/IGoButtonMode.h"

namespace Pebblefen::Startup {

bool IsDebugCommand(const std::string& name) { return name == "go-button-mode"; }

bool RunDebugCommand(Di::SceneContextRunner& contexts, const std::string& name, const std::string& argument,
                     std::string& error) {
    if (!IsDebugCommand(name)) {
        error = "no game command '" + name + "'";
        return false;
    }
    if (argument != Tasks::IGoButtonMode::Focus && argument != Tasks::IGoButtonMode::AutoComplete &&
        argument != Tasks::IGoButtonMode::Teleport) {
        error = "go-button-mode takes Focus, Auto Complete or Teleport, not '" + argument + "'";
        return false;
    }
    for (Di::Container* container : contexts.SceneContainers()) {
        if (!container) continue;
        if (auto settings = container->TryResolve<Debug::DebugSettings>()) {
            settings->GoButtonMode = argument;
            return true;
        }
    }
    error = "no debug settings are loaded";
    return false;
}

}  // namespace Pebblefen::Startup
