#pragma once
// Every game subsystem, lowest layer first: the table is generated from cmake/Layers.cmake
// (pf_subsystem_table), one descriptor per folder, so a subsystem joins the game by its folder
// and its line in the layers. The scene installers install their level of each through it.
#include "framework/core/Subsystem.h"

namespace Pebblefen::Startup {

Framework::Core::SubsystemTable Subsystems();

}  // namespace Pebblefen::Startup
