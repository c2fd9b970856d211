/*
 * Registers the services that the feature tutorials take through their constructors, one shared
 * instance each, so it must run on the container before anything that needs them is resolved.
 */
#include "tutorial/definitions/features/FeatureTutorialsInstall.h"

#include "board/Later.h"
#include "board/MergeGrid.h"
#include "core/IServerSettings.h"
#include "data/DataLoader.h"
#include "platform/di/Container.h"
#include "tutorial/definitions/features/GameTutorialSelection.h"
#include "tutorial/definitions/features/RemoteFeatureTutorialSettings.h"

namespace Pebblefen::Tutorial {

void InstallFeatureTutorials(Di::Container& c) {
    c.BindInterfacesAndSelfTo<RemoteFeatureTutorialSettings>().AsSingle();
    c.BindInterfacesAndSelfTo<GameTutorialSelection>().AsSingle();
}

}  // namespace Pebblefen::Tutorial
