#pragma once
// Content addresses with variants: for an address listed in the preloaded "AssetVariantConfig"
// the integer remote setting of its key picks one of its variant addresses (an index into
// VariantPaths); -1 and every value out of range keep the default address, and a ForceVariant
// wins over any setting. Every default and variant address must have been preloaded.
#include <map>
#include <memory>
#include <string>

#include "data/AssetVariants.h"
#include "framework/ui/AddressableAssetLoader.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "ui/AssetVariantConfig.h"
#include "ui/IAssetVariantSettings.h"

namespace Pebblefen::Ui {

class AssetVariantLoader final : public Data::IAssetVariants, public Di::IInitializable {
public:
    static constexpr const char* ConfigAddress = "AssetVariantConfig";

    using Interfaces = Di::Interfaces<Data::IAssetVariants>;
    using Deps = Di::Deps<Framework::Ui::AddressableAssetLoader, IAssetVariantSettings>;
    AssetVariantLoader(std::shared_ptr<Framework::Ui::AddressableAssetLoader> registry,
                       std::shared_ptr<IAssetVariantSettings> settings);

    // Reads the configuration and checks that every default and variant address is preloaded
    // (the registry's missing-asset error otherwise). Runs once; later calls return at once.
    void Initialize() override;

    // The asset in force for `address`, from the registry.
    template <class T>
    std::shared_ptr<T> GetCurrentAssetVariant(const std::string& address) const {
        return registry_->GetAsset<T>(CurrentVariant(address));
    }
    // The address in force: a variant, the forced address or `address` itself.
    std::string CurrentVariant(const std::string& address) const override;
    // True when some address lists `address` among its variants.
    bool IsVariant(const std::string& address) const override;

private:
    void EnsureInitialized() const;

    std::shared_ptr<Framework::Ui::AddressableAssetLoader> registry_;
    std::shared_ptr<IAssetVariantSettings> settings_;
    // Filled on first use, which may come through a const lookup.
    mutable std::map<std::string, std::string> addressVariantKeyLookup_;
    mutable std::map<std::string, VariantReference> variantLookup_;
    mutable bool isInited_ = false;
};

}  // namespace Pebblefen::Ui
