#pragma once
// The tasks subsystem's bindings, one function per container level it uses. The scene
// installers call them at the places noted in TasksInstall.cpp.
namespace Di {
class Container;
}

namespace Pebblefen::Tasks {

// The preload scene's (global) container: the requirement checkers, the requirements checker and
// the notifier's signal; the tasks' and dialogs' signals, the dialog story, the story data, the
// task data and the areas.
void InstallGlobal(Di::Container& c);
// The "UserInterface" scene's container: the task registry, the notifier of the island-task
// cards that can be completed now, the dialog box, the task sets' progress, the story data cache.
void InstallUserInterface(Di::Container& c);
// The "GameStart" scene's container: the task focus, the area completion, the dialog player and
// its task queries; the requirement processors and the requirements processor.
void InstallGame(Di::Container& c);
// The island scene's container: the island's task markers.
void InstallWorld(Di::Container& c);

}  // namespace Pebblefen::Tasks
