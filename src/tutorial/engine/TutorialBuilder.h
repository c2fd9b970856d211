#pragma once
// The start of every definition's chain:
//
//   return TutorialBuilder::Phase("NewPlayer")
//       .Step("Welcome").PlayDialog("Intro").EndStep()
//       .Step("OpenBoard").Block(board).CompletedBy(boardOpen).EndStep()
//       .Done();
#include <string>

#include "tutorial/engine/TutorialPhase.h"

namespace Pebblefen::Tutorial {

class TutorialBuilder {
public:
    // A new phase of that name: popups allowed, no steps.
    static TutorialPhase Phase(std::string name) { return TutorialPhase(std::move(name)); }
};

}  // namespace Pebblefen::Tutorial
