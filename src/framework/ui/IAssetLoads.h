#pragma once
// Loads of single assets from the content system, by address and asset kind. The preloaded-asset
// registry and the atlas loaders start their loads here; AssetLoadQueue is the real one, tests
// use fakes that complete loads when they choose.
#include <string>
#include <vector>

#include "framework/ui/AssetOperation.h"
#include "framework/ui/AssetTypeRegistry.h"

namespace Pebblefen::Framework::Ui {

class IAssetLoads {
public:
    virtual ~IAssetLoads() = default;
    // Starts loading the asset at `address` as a `type`; the handle completes later, on the main
    // thread, with the object or the failure (an unknown address fails the load, it never throws).
    // `type` must outlive the load (registered kinds live as long as the process).
    virtual AssetOperation Load(const std::string& address, const AssetType& type) = 0;
    // The addresses of the entries carrying `label` that hold a `type`, in catalog order.
    virtual std::vector<std::string> Locations(const std::string& label, const AssetType& type) = 0;
};

}  // namespace Pebblefen::Framework::Ui
