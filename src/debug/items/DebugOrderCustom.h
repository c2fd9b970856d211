#pragma once
// "Debug Order": the continuous orders add the debug order after the next finished order.
#include <memory>
#include <string>

#include "debug/DebugSettings.h"
#include "debug/menu/BaseDebugMenuItem.h"

namespace Pebblefen::Debug {

class DebugOrderCustom final : public BaseDebugMenuItem {
public:
    explicit DebugOrderCustom(std::shared_ptr<DebugSettings> settings) : settings_(std::move(settings)) {}
    std::string Name() const override { return "Debug Order"; }
    void Invoke() override { settings_->DebugOrder = true; }

private:
    std::shared_ptr<DebugSettings> settings_;
};

}  // namespace Pebblefen::Debug
