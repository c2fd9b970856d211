#pragma once
// The family of items that set what a task card's Go button does, then hide the menu.
#include <memory>
#include <string>

#include "debug/menu/BaseDebugMenuItem.h"

namespace Pebblefen::Debug {

struct DebugSettings;

class BaseDebugGoButtonMode : public BaseDebugMenuItem {
public:
    BaseDebugGoButtonMode(std::shared_ptr<DebugSettings> settings, std::string mode)
        : settings_(std::move(settings)), mode_(std::move(mode)) {}

    std::string Name() const override { return "Go Button: " + mode_; }
    void Invoke() override;

private:
    std::shared_ptr<DebugSettings> settings_;
    std::string mode_;
};

}  // namespace Pebblefen::Debug
