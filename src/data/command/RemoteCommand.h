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
#include <string>

#include "data/command/RemoteCommandData.h"

namespace Pebblefen::Data {

class RemoteCommand {
public:
    virtual ~RemoteCommand() = default;
    virtual RemoteCommandType HandlesType() const = 0;
    virtual std::string Invoke(const RemoteCommandData& data) = 0;
};

}  // namespace Pebblefen::Data
