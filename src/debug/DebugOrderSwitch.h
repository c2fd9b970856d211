#pragma once
// The debug settings' order switch as the continuous orders read it: taken once, then off.
#include <memory>
#include <utility>

#include "debug/DebugSettings.h"
#include "orders/IDebugOrderSwitch.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Debug {

class DebugOrderSwitch final : public Orders::IDebugOrderSwitch {
public:
    using Deps = Di::Deps<DebugSettings>;
    using Interfaces = Di::Interfaces<Orders::IDebugOrderSwitch>;
    explicit DebugOrderSwitch(std::shared_ptr<DebugSettings> settings) : settings_(std::move(settings)) {}
    bool TakeDebugOrder() override { return std::exchange(settings_->DebugOrder, false); }

private:
    std::shared_ptr<DebugSettings> settings_;
};

}  // namespace Pebblefen::Debug
