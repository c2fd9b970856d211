/*
 * Switches the load delay in the shared settings and stores the same value in the preferences,
 * then refreshes the label and closes the menu.
 */
#include "debug/items/DebugSlowAtlasLoads.h"

#include "platform/base/Log.h"
#include "platform/engine/Preferences.h"
#include "ui/AtlasAssetLoader.h"
#include "ui/AtlasLoadSettings.h"

namespace Pebblefen::Debug {

std::string DebugSlowAtlasLoads::Name() const {
    return std::string("Slow Atlas Loads: ") + (settings_->DebugLoadDelayMs > 0 ? "ON" : "OFF");
}

void DebugSlowAtlasLoads::Invoke() {
    // Any positive delay counts as on, so a current value of 500 becomes 0, not 3000.
    const int delay = settings_->DebugLoadDelayMs <= 0 ? SlowDelayMs : 0;
    settings_->DebugLoadDelayMs = delay;
    preferences_->SetInt(Ui::AtlasLoadSettings::DelayPreferenceKey, delay);
    preferences_->Save();  // a failed write logs its own error and stays pending
    if (delay > 0 && loader_) loader_->ClearCache();
    Engine::Log::Info("[DebugSlowAtlasLoads] Atlas load delay set to " + std::to_string(delay) + "ms");
    OnRefresh(*this);
    CloseMenu();
}

}  // namespace Pebblefen::Debug
