/*
 * Hands the shared debug settings to the board through the interface it reads, so the board needs
 * no knowledge of the settings type.
 */
#pragma once
// The debug settings' power-merge values as the board's power-merge settings read them.
#include <memory>

#include "board/IPowerMergeDebugValues.h"
#include "debug/DebugSettings.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Debug {

class DebugPowerMergeValues final : public Board::IPowerMergeDebugValues {
public:
    using Deps = Di::Deps<DebugSettings>;
    using Interfaces = Di::Interfaces<Board::IPowerMergeDebugValues>;
    explicit DebugPowerMergeValues(std::shared_ptr<DebugSettings> settings) : settings_(std::move(settings)) {}
    Board::PowerMergeDebugValues Values() const override {
        // Copied afresh on each call: a debug item that changes a setting is seen by the next
        // call, while a struct returned earlier keeps its old values.
        return {.IsPowerMergeEnabled = settings_->IsPowerMergeEnabled,
                .PowerMergeThreshold = settings_->PowerMergeThreshold,
                .IsAutoPowerMerge = settings_->IsAutoPowerMerge,
                .PowerMergeType = settings_->PowerMergeType};
    }

private:
    std::shared_ptr<DebugSettings> settings_;
};

}  // namespace Pebblefen::Debug
