/*
 * Builds the phase on first use and returns that same object until a reset.
 */
#include "tutorial/engine/TutorialDefinition.h"

namespace Pebblefen::Tutorial {

TutorialPhase& TutorialDefinition::Phase() {
    if (!phase_) phase_.emplace(Build());
    return *phase_;
}

}  // namespace Pebblefen::Tutorial
