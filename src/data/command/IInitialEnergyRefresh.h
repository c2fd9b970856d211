#pragma once
// Whether the energy service has made its first refresh of the session (its offline catch-up):
// the remote commands wait for it, so that a command that changes energy is not undone by it.
// The energy service implements this.
namespace Pebblefen::Data {

class IInitialEnergyRefresh {
public:
    virtual ~IInitialEnergyRefresh() = default;
    virtual bool HasPerformedInitialRefresh() const = 0;
};

}  // namespace Pebblefen::Data
