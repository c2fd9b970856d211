/*
 * Decides which address stands in for a requested one, by joining the preloaded config with the
 * integer remote settings. Both lookups go through EnsureInitialized, so they work before
 * Initialize has run. The config is read once, while the setting is read at each lookup, so a
 * changed value can change the answer without a new start.
 */
#include "ui/AssetVariantLoader.h"

#include "platform/base/Log.h"

namespace Pebblefen::Ui {

AssetVariantLoader::AssetVariantLoader(std::shared_ptr<Framework::Ui::AddressableAssetLoader> registry,
                                       std::shared_ptr<IAssetVariantSettings> settings)
    : registry_(std::move(registry)), settings_(std::move(settings)) {}

void AssetVariantLoader::Initialize() { EnsureInitialized(); }

void AssetVariantLoader::EnsureInitialized() const {
    if (isInited_) return;
    auto config = registry_->GetAsset<AssetVariantConfig>(ConfigAddress);
    if (!config) {
        throw Framework::Ui::AssetLoaderError(std::string("Asset \"") + ConfigAddress + "\" is a " +
                                              registry_->TypeNameOf(ConfigAddress) + ", not an AssetVariantConfig");
    }
    // Filled as locals and moved into the members at the end. If an address is not preloaded, the
    // throw leaves the members empty and isInited_ false, so the next call tries again from the
    // start.
    std::map<std::string, std::string> keys;
    std::map<std::string, VariantReference> references;
    for (const auto& reference : config->AssetVariants) {
        keys[reference.DefaultAssetPath] = reference.VariantConfigKey;
        references[reference.DefaultAssetPath] = reference;
        registry_->TypeNameOf(reference.DefaultAssetPath);  // throws when not preloaded
        for (const auto& variant : reference.VariantPaths) {
            registry_->TypeNameOf(variant);
            Engine::Log::Info("AssetVariantLoader - Loaded Asset " + variant);
        }
    }
    addressVariantKeyLookup_ = std::move(keys);
    variantLookup_ = std::move(references);
    isInited_ = true;
}

// An unlisted address comes back unchanged. With two VariantPaths, 0 and 1 pick a variant, while
// -1 or 2 gives `address` back. An empty key counts as -1 and asks for no setting. The sign is
// tested before the cast, since -1 would become a huge size_t.
std::string AssetVariantLoader::CurrentVariant(const std::string& address) const {
    EnsureInitialized();
    auto key = addressVariantKeyLookup_.find(address);
    if (key == addressVariantKeyLookup_.end()) return address;
    const int index = key->second.empty() ? -1 : settings_->GetCachedInt(key->second);
    const VariantReference& reference = variantLookup_.at(address);
    if (!reference.ForceVariant.empty()) return reference.ForceVariant;
    if (index >= 0 && static_cast<std::size_t>(index) < reference.VariantPaths.size()) {
        const std::string& variant = reference.VariantPaths[static_cast<std::size_t>(index)];
        Engine::Log::Info("AssetVariantLoader " + address + " " + variant);
        return variant;
    }
    return address;
}

bool AssetVariantLoader::IsVariant(const std::string& address) const {
    EnsureInitialized();
    for (const auto& [defaultAddress, reference] : variantLookup_)
        for (const auto& variant : reference.VariantPaths)
            if (variant == address) return true;
    return false;
}

}  // namespace Pebblefen::Ui
