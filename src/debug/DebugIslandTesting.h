#pragma once
// The debug settings' island-testing switch as the tutorial runner reads it: while it is on (or
// tutorials are switched off for a script), no tutorial starts.
#include <memory>

#include "debug/DebugSettings.h"
#include "platform/di/Deps.h"
#include "tutorial/engine/IIslandTestingSwitch.h"

namespace Pebblefen::Debug {

class DebugIslandTesting final : public Tutorial::IIslandTestingSwitch {
public:
    using Deps = Di::Deps<DebugSettings>;
    using Interfaces = Di::Interfaces<Tutorial::IIslandTestingSwitch>;
    explicit DebugIslandTesting(std::shared_ptr<DebugSettings> settings) : settings_(std::move(settings)) {}
    bool IsTestingIsland() const override { return settings_->IsTestingIsland || settings_->AreTutorialsOff; }

private:
    std::shared_ptr<DebugSettings> settings_;
};

}  // namespace Pebblefen::Debug
