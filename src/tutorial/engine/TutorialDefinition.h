#pragma once
// The base of every tutorial: a definition builds its phase once, when first asked for it (its
// name is the phase's, so asking for the name builds it too). Two definitions whose phases share
// a name are two versions of one tutorial; the runner keeps the highest. A repeatable tutorial is
// reset before every run, so each run gets new steps, triggers and actions.
//
// The live ones are registered with PF_ACTIVE_TUTORIAL (LiveTutorials.h); any other definition
// exists but never runs.
#include <optional>
#include <string>

#include "tutorial/engine/TutorialPhase.h"

namespace Pebblefen::Tutorial {

class TutorialDefinition {
public:
    virtual ~TutorialDefinition() = default;

    virtual int Version() const { return 1; }
    virtual int Priority() const { return 0; }
    virtual bool IsRepeatable() const { return false; }

    // The built phase (built now when it was not). A failing Build leaves it unbuilt.
    TutorialPhase& Phase();
    const std::string& Name() { return Phase().Name(); }
    // The next Phase or Name builds the phase again, with new objects.
    void ResetForReplay() { phase_.reset(); }

protected:
    virtual TutorialPhase Build() = 0;

private:
    std::optional<TutorialPhase> phase_;
};

}  // namespace Pebblefen::Tutorial
