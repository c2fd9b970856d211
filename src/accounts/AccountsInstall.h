#pragma once
// The accounts subsystem's bindings, one function per container level: the backend's callable
// functions app-wide, and sign-in with the platform's sign-in provider in the boot scene and
// again in the preload scene (each scene its own instances), the deep links, the local
// notifications and the push service in the preload scene, the return reminders at its own
// level, the account-linking commands in the user-interface scene, and the user prompts and the
// update check in the game scene.
#include "framework/core/Subsystem.h"

namespace Di {
class Container;
}

namespace Pebblefen::Accounts {

// App-wide: the callable-function client and the analytics batches it sends.
void InstallProject(Di::Container& container);
// Boot scene: sign-in and the platform sign-in provider.
void InstallBootstrap(Di::Container& container);
// Preload scene, global level: the same two, the preload level's own, the deep links, the local
// notifications, the push service, the in-app review and the cross-promotions.
void DeclareGlobalSignals(Di::Container& container);
void InstallGlobal(Di::Container& container);
// Preload scene: the return reminders.
void InstallPreload(Di::Container& container);
// User-interface scene: the account-linking commands.
void InstallUserInterface(Di::Container& container);
// Game scene: the user prompts' settings and scheduler, and the update check.
void InstallGame(Di::Container& container);

inline constexpr Framework::Core::Subsystem kSubsystem{
    .name = "accounts",
    .project = {.services = &InstallProject},
    .bootstrap = {.services = &InstallBootstrap},
    .global = {.signals = &DeclareGlobalSignals, .services = &InstallGlobal},
    .preload = {.services = &InstallPreload},
    .userInterface = {.services = &InstallUserInterface},
    .game = {.services = &InstallGame},
};

}  // namespace Pebblefen::Accounts
