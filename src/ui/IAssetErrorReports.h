#pragma once
// What the asset services report to analytics: game-level error reports. The
// message is a template whose {name} placeholders the command fills from the parameters.
#include <map>
#include <string>

namespace Pebblefen::Ui {

class IAssetErrorReports {
public:
    using Parameters = std::map<std::string, std::string>;
    virtual ~IAssetErrorReports() = default;
    virtual void InvokeError(const std::string& message, const Parameters& parameters) = 0;
};

}  // namespace Pebblefen::Ui
