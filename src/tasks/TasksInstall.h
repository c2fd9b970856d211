#pragma once
// The tasks subsystem's bindings, one function per container level it uses. The scene
// installers call them at the places noted in TasksInstall.cpp.
namespace Di {
class Container;
}

namespace Pebblefen::Tasks {

// The preload scene's (global) container: the requirement checkers, the requirements checker and
// the notifier's signal.
void InstallGlobal(Di::Container& c);
// The "UserInterface" scene's container: the notifier of the island-task cards that can be
// completed now.
void InstallUserInterface(Di::Container& c);
// The "GameStart" scene's container: the requirement processors and the requirements processor.
void InstallGame(Di::Container& c);

}  // namespace Pebblefen::Tasks
