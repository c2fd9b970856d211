/*
 * Runs the install functions of a subsystem table for one container level; At picks the level's
 * record and a member pointer picks the phase within it.
 */
#include "framework/core/Subsystem.h"

namespace Pebblefen::Framework::Core {

const SubsystemLevel& Subsystem::At(InstallLevel level) const {
    switch (level) {
        case InstallLevel::Project: return project;
        case InstallLevel::Bootstrap: return bootstrap;
        case InstallLevel::Global: return global;
        case InstallLevel::Preload: return preload;
        case InstallLevel::UserInterface: return userInterface;
        case InstallLevel::Game: return game;
        case InstallLevel::World: return world;
    }
    // Reached only by a value outside the enumerators, such as a cast number.
    return world;
}

void InstallSubsystems(SubsystemTable table, InstallLevel level, Di::Container& container) {
    // The phase is the outer loop, so the first subsystem's services are installed after the last
    // one's signals and records.
    for (auto phase : {&SubsystemLevel::signals, &SubsystemLevel::records, &SubsystemLevel::services})
        for (const Subsystem* subsystem : table)
            if (auto install = subsystem->At(level).*phase) install(container);
}

void InstallSubsystem(const Subsystem& subsystem, InstallLevel level, Di::Container& container) {
    const Subsystem* one[] = {&subsystem};
    InstallSubsystems(one, level, container);
}

}  // namespace Pebblefen::Framework::Core
