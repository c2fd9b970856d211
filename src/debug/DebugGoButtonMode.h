#pragma once
// The debug settings' Go-button mode as the task registry reads it.
#include <memory>

#include "debug/DebugSettings.h"
#include "platform/di/Deps.h"
#include "tasks/IGoButtonMode.h"

namespace Pebblefen::Debug {

class DebugGoButtonMode final : public Tasks::IGoButtonMode {
public:
    using Deps = Di::Deps<DebugSettings>;
    using Interfaces = Di::Interfaces<Tasks::IGoButtonMode>;
    explicit DebugGoButtonMode(std::shared_ptr<DebugSettings> settings) : settings_(std::move(settings)) {}
    std::string_view GoButtonMode() const override { return settings_->GoButtonMode; }

private:
    std::shared_ptr<DebugSettings> settings_;
};

}  // namespace Pebblefen::Debug
