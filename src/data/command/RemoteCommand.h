#pragma once
// The effect of one kind of support command. Every concrete handler is registered as a plug-in
// of this family (PF_PLUGIN(RemoteCommand, Handler) in its .cpp, in the folder of the services
// it changes) and bound by the game scene's scan; the processor asks the first handler whose
// HandlesType is the command's type.
//
// Invoke applies the command and returns the line to show the player ("50 Gems"), or an empty
// text for none; the command is then marked processed. A handler that throws leaves the command
// unprocessed, so it is tried again at the next start: a handler checks everything it needs
// before it changes anything.
//
// A handler whose effect is applied once by itself (granted under a ledger claim keyed by the
// command's DocumentId, its other writes safe to repeat) says so with AppliesOnce: a command
// whose effect a kill may have cut short is then invoked again, and the handler completes what
// the kill left instead of the effect being dropped.
#include <string>

#include "data/command/RemoteCommandData.h"

namespace Pebblefen::Data {

class RemoteCommand {
public:
    virtual ~RemoteCommand() = default;
    virtual RemoteCommandType HandlesType() const = 0;
    virtual std::string Invoke(const RemoteCommandData& data) = 0;
    virtual bool AppliesOnce() const { return false; }
};

}  // namespace Pebblefen::Data
