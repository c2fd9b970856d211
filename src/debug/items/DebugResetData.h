#pragma once
// "Reset Data ({0})": the label counts down 3, 2, 1, 0, one tap each; the fourth tap asks for the
// full data reset and restarts the game, whose boot chain finishes it.
#include <memory>
#include <string>

#include "debug/menu/BaseDebugMenuItem.h"

namespace Backend {
class IAuthentication;
}
namespace Engine {
class Preferences;
}
namespace Pebblefen::Framework::Data {
class IFileIO;
}

namespace Pebblefen::Debug {

class IGameRestart;

class DebugResetData final : public BaseDebugMenuItem {
public:
    DebugResetData(std::shared_ptr<Framework::Data::IFileIO> files, std::shared_ptr<Engine::Preferences> preferences,
                   std::shared_ptr<Backend::IAuthentication> auth, std::shared_ptr<IGameRestart> restart)
        : files_(std::move(files)),
          preferences_(std::move(preferences)),
          auth_(std::move(auth)),
          restart_(std::move(restart)) {}

    std::string Name() const override { return "Reset Data (" + std::to_string(count_) + ")"; }
    void Invoke() override;

private:
    std::shared_ptr<Framework::Data::IFileIO> files_;
    std::shared_ptr<Engine::Preferences> preferences_;
    std::shared_ptr<Backend::IAuthentication> auth_;
    std::shared_ptr<IGameRestart> restart_;
    int count_ = 3;
};

}  // namespace Pebblefen::Debug
