#pragma once
// The boot chain: runs the boot steps in order, each to its end, until one stops the chain or
// the last has handed over to the preload scene. The steps and their order are the boot
// container's bindings of IBootStep (BootstrapInstaller). A step that throws is reported and
// ends the chain on the error panel with Retry, so no step can leave the boot screen hanging.
#include <memory>
#include <vector>

#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "startup/boot/IBootStep.h"

namespace Pebblefen::Startup {

class BootErrorReport;

class BootChain {
public:
    using Deps = Di::Deps<Di::All<IBootStep>, BootErrorReport>;
    BootChain(Di::All<IBootStep> steps, std::shared_ptr<BootErrorReport> errors);

    // `run` must outlive the task.
    Async::Task<void> Run(BootRun& run);
    const std::vector<std::shared_ptr<IBootStep>>& Steps() const { return steps_; }

private:
    std::vector<std::shared_ptr<IBootStep>> steps_;
    std::shared_ptr<BootErrorReport> errors_;
};

}  // namespace Pebblefen::Startup
