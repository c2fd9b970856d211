#include "tasks/TasksInstall.h"

#include "core/framework/IntervalTimers.h"
#include "platform/di/Container.h"
#include "tasks/RequirementChecker.h"
#include "tasks/RequirementProcessor.h"
#include "tasks/RequirementsMetForAnyTaskNotifier.h"
#include "tasks/RequirementsChecker.h"
#include "tasks/RequirementsProcessor.h"

namespace Pebblefen::Tasks {

void InstallGlobal(Di::Container& c) {
    // ---- Task requirements ----
    // Heard by the card strip and the tutorial's board hint, which come later: fired every
    // second whether or not anybody listens.
    c.DeclareSignal<RequirementsMetForAnyTaskNotifier::Signal>().OptionalSubscriber();
    // Global installer, step 43: every requirement checker by the family scan; step 44: the
    // requirements checker over them, for the whole run (eager). Both after the board's counts,
    // storage and the wallet they read are bound (steps 45 to 47): the checkers reach them when
    // they are first asked.
    c.BindPlugins<RequirementChecker>();
    c.BindInterfacesAndSelfTo<RequirementsChecker>().AsSingle().NonLazy();
}

void InstallUserInterface(Di::Container& c) {
    // ---- Task requirements ----
    // User-interface installer, step 6 (beside the task registry, whose cards it reads when it
    // is bound): the notifier of the ready island-task cards, from the scene's start to its end.
    c.BindInterfacesAndSelfTo<RequirementsMetForAnyTaskNotifier>().AsSingle();
}

void InstallGame(Di::Container& c) {
    // ---- Task requirements ----
    // Game installer, step 43: every requirement processor by the family scan (they take items
    // from the scene's board); step 44: the requirements processor, eager.
    c.BindPlugins<RequirementProcessor>();
    c.BindInterfacesAndSelfTo<RequirementsProcessor>().AsSingle().NonLazy();
}

}  // namespace Pebblefen::Tasks
