#pragma once
// The view layer's and asset services' bindings, one function per container level: the sprite
// atlas loader app-wide; the content variants, the atlas loader and the data assets the boot
// preloaded at the global level; the privacy view in the preload scene; the view framework,
// the presenter and the scene's views in the user-interface scene.
#include "framework/core/Subsystem.h"

namespace Di {
class Container;
}

namespace Pebblefen::Ui {

// App-wide: late-bound atlas requests and the sprite atlas loader.
void InstallProject(Di::Container& container);
// Preload scene, global level: the view signals (show, hide and close a view, the interface
// commands, the side tabs, the popups, the overlay, the settings' position reset).
void DeclareGlobalSignals(Di::Container& container);
// Preload scene, global level: the view initialiser, the content variants, the atlas loader,
// every data asset the boot preloaded, the sound registry and the settings controller.
void InstallGlobal(Di::Container& container);
// Preload scene, after the global level: the privacy view and the test island configuration.
void InstallPreload(Di::Container& container);
// User-interface scene: the view framework (GuiInstaller), the popup dialog, binding contexts,
// the dynamic view presenter, the common sprites, the credits and settings views (and the way
// the cloud-save prompt opens the settings) and the view copies.
void InstallUserInterface(Di::Container& container);
// Game-start scene: the rating prompt's settings.
void InstallGame(Di::Container& container);

inline constexpr Framework::Core::Subsystem kSubsystem{
    .name = "ui",
    .project = {.services = &InstallProject},
    .global = {.signals = &DeclareGlobalSignals, .services = &InstallGlobal},
    .preload = {.services = &InstallPreload},
    .userInterface = {.services = &InstallUserInterface},
    .game = {.services = &InstallGame},
};

}  // namespace Pebblefen::Ui
