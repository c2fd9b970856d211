#pragma once
// A subsystem as the start-up sees it: its folder and what it binds into each container level.
// Every subsystem's install header holds one, and the start-up's table lists them all, lowest
// layer first; a scene installer installs its level of every subsystem through that table:
//
//   inline constexpr Framework::Core::Subsystem kSubsystem{
//       .name = "board",
//       .global = {.signals = &DeclareGlobalSignals, .services = &InstallGlobal},
//       .game = {.services = &InstallGame},
//   };
//
// A level runs in three phases, each over the whole table before the next: the signals every
// subsystem owns, the saved records (their save managers, whose order is the order the records
// are written in when the app pauses), then the services. Inside a phase the table's order is
// the binding order; the container starts its services in the order of their dependencies, so
// that order decides only between services that need nothing of each other.
#include <cstdint>
#include <span>
#include <string_view>

namespace Di {
class Container;
}  // namespace Di

namespace Pebblefen::Framework::Core {

// The containers, in the order the game builds them: the app-wide one, the boot scene's, the
// preload scene's (its global level, then the preload scene's own), and the three world scenes'.
enum class InstallLevel : std::uint8_t { Project, Bootstrap, Global, Preload, UserInterface, Game, World };

// What a subsystem binds at one level; a phase it has nothing for is null.
struct SubsystemLevel {
    using Install = void (*)(Di::Container&);
    Install signals = nullptr;
    Install records = nullptr;
    Install services = nullptr;

    bool Empty() const { return !signals && !records && !services; }
};

struct Subsystem {
    std::string_view name;  // its folder under src/
    SubsystemLevel project, bootstrap, global, preload, userInterface, game, world;

    const SubsystemLevel& At(InstallLevel level) const;
};

using SubsystemTable = std::span<const Subsystem* const>;

// Installs `level` of every subsystem of the table into the container, phase by phase.
void InstallSubsystems(SubsystemTable table, InstallLevel level, Di::Container& container);
// The same for one subsystem (tests install the few they need).
void InstallSubsystem(const Subsystem& subsystem, InstallLevel level, Di::Container& container);

}  // namespace Pebblefen::Framework::Core
