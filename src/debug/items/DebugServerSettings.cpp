/*
 * Walks the settings' key list and prints each value or its default, doing nothing until a console
 * is injected.
 */
#include "debug/items/DebugServerSettings.h"

#include "debug/menu/DebugConsole.h"
#include "framework/core/ICoreServerSettings.h"

namespace Pebblefen::Debug {

void DebugServerSettings::Invoke() {
    auto* console = Console();
    if (!console) return;
    for (const auto& key : settings_->Keys()) console->Print(key + " = " + settings_->GetValueOrDefault(key));
}

}  // namespace Pebblefen::Debug
