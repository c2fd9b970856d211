#pragma once
// The analytics command as far as the asset services use it: game-level error reports. The
// message is a template whose {name} placeholders the command fills from the parameters.
#include <map>
#include <string>

namespace Pebblefen {

class ISendAnalyticsCommand {
public:
    using Parameters = std::map<std::string, std::string>;
    virtual ~ISendAnalyticsCommand() = default;
    virtual void InvokeError(const std::string& message, const Parameters& parameters) = 0;
};

}  // namespace Pebblefen
