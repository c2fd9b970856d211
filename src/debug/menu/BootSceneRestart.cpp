/*
 * Restarts the game by loading the boot scene through the runtime.
 */
#include "debug/menu/BootSceneRestart.h"

#include "platform/engine/Runtime.h"

namespace Pebblefen::Debug {

void BootSceneRestart::Restart() { runtime_->Scenes().LoadScene(BootScene); }

}  // namespace Pebblefen::Debug
