#pragma once
// The running adventure's open dialog steps as the characters ask for them: while a dialog step
// for a character is open, tapping that character plays the step's knot instead of its own. The
// adventure tracker, above the tasks, serves it.
#include <string>

#include "data/DialogCharacter.h"

namespace Pebblefen::Tasks {

class IAdventureDialogs {
public:
    virtual ~IAdventureDialogs() = default;
    // The knot of the first open dialog step of `npc`, or null when none is open.
    virtual const std::string* ActiveDialogFor(Data::DialogCharacter npc) const = 0;
};

}  // namespace Pebblefen::Tasks
