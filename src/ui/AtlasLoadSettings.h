#pragma once
// How the atlas loader loads, set by a developer's run: a delay in game milliseconds added to
// every atlas load (0, the default, loads as fast as the content system answers). Read from the
// preferences at start, so a slow-load session survives a restart.
namespace Pebblefen::Ui {

struct AtlasLoadSettings {
    static constexpr const char* DelayPreferenceKey = "Debug.AtlasLoadDelayMs";
    int DebugLoadDelayMs = 0;
};

}  // namespace Pebblefen::Ui
