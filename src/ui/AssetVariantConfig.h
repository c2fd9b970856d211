#pragma once
// The data asset "AssetVariantConfig": addresses that have variants, each chosen by an integer
// remote setting.
//
//   AssetVariants:
//     - DefaultAssetPath: TileConfig            # what callers ask for; the default variant
//       VariantConfigKey: TileConfigVariant     # the remote setting: index into VariantPaths
//       ForceVariant: ""                        # when set, always this address instead
//       VariantPaths: [TileConfigVariants/B, TileConfigVariants/C]
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Value.h"

namespace Pebblefen::Ui {

struct VariantReference {
    std::string DefaultAssetPath;
    std::string VariantConfigKey;
    std::string ForceVariant;
    std::vector<std::string> VariantPaths;
};

struct AssetVariantConfig {
    std::vector<VariantReference> AssetVariants;
};

// Throws Engine::DataError for an unknown field, a reference without DefaultAssetPath, or two
// references of one default address.
std::shared_ptr<AssetVariantConfig> ReadAssetVariantConfig(const Engine::Value& doc);

}  // namespace Pebblefen::Ui
