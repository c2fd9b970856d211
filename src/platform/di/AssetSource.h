#pragma once
// Where bindings from content come from. The game's asset loader implements these and is bound
// in an ancestor container (or earlier in the same one); a binding "from asset" asks it while
// the installer runs, so a missing asset fails the installer with the source's own error.
#include <memory>
#include <string>
#include <typeindex>

namespace Di {

class IAssetSource {
public:
    virtual ~IAssetSource() = default;
    // The asset preloaded under `address`, as an object of exactly `type` (the class the
    // binding names). Throws when there is none.
    virtual std::shared_ptr<void> GetAsset(std::type_index type, const std::string& address) = 0;
};

class IResourceSource {
public:
    virtual ~IResourceSource() = default;
    // The data asset at `path` in the app's built-in resources, as an object of exactly `type`.
    // Throws when there is none.
    virtual std::shared_ptr<void> LoadResource(std::type_index type, const std::string& path) = 0;
};

}  // namespace Di
