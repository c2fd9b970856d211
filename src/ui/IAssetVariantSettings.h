#pragma once
// Where the variant of a content address is chosen: the integer remote setting of a key (the
// index of the variant in force). The remote-settings service implements it; until it is there,
// DefaultAssetVariantSettings keeps every address on its default asset.
#include <string>

namespace Pebblefen::Ui {

class IAssetVariantSettings {
public:
    virtual ~IAssetVariantSettings() = default;
    // The cached integer value of the remote setting `key`; -1 (the default asset) when unset.
    virtual int GetCachedInt(const std::string& key) const = 0;
};

class DefaultAssetVariantSettings final : public IAssetVariantSettings {
public:
    int GetCachedInt(const std::string&) const override { return -1; }
};

}  // namespace Pebblefen::Ui
