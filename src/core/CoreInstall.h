#pragma once
// The core services' bindings, one function per container level: the framework's time,
// lifecycle, error and session services, the remote settings, analytics and install attribution,
// texts and formatters, the diagnostics monitors.
#include <memory>

#include "framework/core/Subsystem.h"

namespace Di {
class Container;
}
namespace Pebblefen::Framework::Core {
class LoadTimeTracker;
}  // namespace Pebblefen::Framework::Core

namespace Pebblefen::Core {

// The load-time tracker of a container level (app-wide and preload each have one), sampling its
// launches with the game's random source, so that a seeded run samples alike.
std::shared_ptr<Framework::Core::LoadTimeTracker> MakeLoadTimeTracker(Di::Container& container);

// App-wide: async processor, analytics (GameAnalyticsInstaller), remote settings, versioning,
// load-time tracker, exception handler, errors, session data, lifecycle, texts and the declarative
// views' text dictionaries, boot diagnostics.
void InstallProject(Di::Container& container);
// Boot scene: the backend dependency check.
void InstallBootstrap(Di::Container& container);
// Preload scene, global level: interval timers, formatters, the framework core
// (CoreInstaller, writing the binary encoding), app events, core services, the preload level's
// own remote settings, share sheet, the text table's publication to the declarative views,
// haptics, the cloud file store, the analytics command and
// its aggregator, install attribution with its record.
void InstallGlobal(Di::Container& container);
// Preload scene, after the global level: the preload level's own load-time tracker.
void InstallPreload(Di::Container& container);
// Game-start scene: the frame-time and memory monitors, the attribution handler.
void InstallGame(Di::Container& container);
// Island scene: the debug installer.
void InstallWorld(Di::Container& container);

inline constexpr Framework::Core::Subsystem kSubsystem{
    .name = "core",
    .project = {.services = &InstallProject},
    .bootstrap = {.services = &InstallBootstrap},
    .global = {.services = &InstallGlobal},
    .preload = {.services = &InstallPreload},
    .game = {.services = &InstallGame},
    .world = {.services = &InstallWorld},
};

}  // namespace Pebblefen::Core
