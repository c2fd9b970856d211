#pragma once
// One step of the boot chain. The chain runs its steps in order (BootChain); a step either lets
// the chain go on or stops it, having shown the screen the player is left on (the error panel
// with Retry, most often). A step that throws ends the chain on the error panel.
#include <string_view>

#include "platform/async/Task.h"

namespace Pebblefen::Startup {

struct BootRun;

enum class StepOutcome { Continue, Stop };

class IBootStep {
public:
    virtual ~IBootStep() = default;
    // For the log ("[Bootstrap] SignIn").
    virtual std::string_view Name() const = 0;
    virtual Async::Task<StepOutcome> Run(BootRun& run) = 0;
};

}  // namespace Pebblefen::Startup
