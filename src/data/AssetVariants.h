#pragma once
// The choice among preloaded variants of an address, made by remote settings. The definition
// loader reads every variant-capable record through it.
#include <map>
#include <set>
#include <string>

namespace Pebblefen::Data {

class IAssetVariants {
public:
    virtual ~IAssetVariants() = default;
    // The address of the variant in force for `address`: the address itself when it has none.
    virtual std::string CurrentVariant(const std::string& address) const = 0;
    // True when `address` is listed as a variant of some address.
    virtual bool IsVariant(const std::string& address) const = 0;
};

// Every address is its own variant.
class NoAssetVariants final : public IAssetVariants {
public:
    std::string CurrentVariant(const std::string& address) const override { return address; }
    bool IsVariant(const std::string&) const override { return false; }
};

// A fixed choice: address -> chosen variant, and the addresses that are variants of others.
class FixedAssetVariants final : public IAssetVariants {
public:
    std::map<std::string, std::string> Chosen;
    std::set<std::string> VariantAddresses;

    std::string CurrentVariant(const std::string& address) const override {
        auto it = Chosen.find(address);
        return it == Chosen.end() ? address : it->second;
    }
    bool IsVariant(const std::string& address) const override { return VariantAddresses.count(address) > 0; }
};

}  // namespace Pebblefen::Data
