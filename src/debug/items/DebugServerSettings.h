#pragma once
// "Remote Config": prints every remote setting the game knows, one console line per key
// ("key = value"), in the order of the built-in defaults, also for keys the backend never sent.
#include <memory>
#include <string>

#include "debug/menu/BaseDebugMenuItem.h"

namespace Pebblefen::Framework::Core {
class ICoreServerSettings;
}

namespace Pebblefen::Debug {

class DebugServerSettings final : public BaseDebugMenuItem {
public:
    explicit DebugServerSettings(std::shared_ptr<Framework::Core::ICoreServerSettings> settings)
        : settings_(std::move(settings)) {}
    std::string Name() const override { return "Remote Config"; }
    void Invoke() override;

private:
    std::shared_ptr<Framework::Core::ICoreServerSettings> settings_;
};

}  // namespace Pebblefen::Debug
