#pragma once
// The features' clock: the engine clock's universal time shifted by the debug modifiers, and the
// engine's fixed-step game clock. The modifiers live in memory only and start at 0.
#include <memory>

#include "framework/core/ITimeProvider.h"
#include "platform/di/Deps.h"

namespace Engine {
class Runtime;
}

namespace Pebblefen::Framework::Core {

class TimeProvider final : public ITimeProvider {
public:
    using Interfaces = Di::Interfaces<ITimeProvider>;
    using Deps = Di::Deps<Engine::Runtime>;

    explicit TimeProvider(std::shared_ptr<Engine::Runtime> runtime);

    Engine::UtcTime Now() const override;
    float GameTime() const override;
    int ModifierHours() const override { return modifierHours_; }
    void SetModifierHours(int hours) override { modifierHours_ = hours; }
    int ModifierMinutes() const override { return modifierMinutes_; }

private:
    std::shared_ptr<Engine::Runtime> runtime_;
    int modifierHours_ = 0;
    int modifierMinutes_ = 0;
};

}  // namespace Pebblefen::Framework::Core
