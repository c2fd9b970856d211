#pragma once
// The offer catalog the game binds: the pack offers of the loaded "OfferCatalog" asset, in their
// order, and the images each registers under its four image keys (a key already registered keeps
// its first image). Always ready; a refresh completes at once.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/di/Deps.h"
#include "shop/IOfferCatalog.h"

namespace Pebblefen::Data {
class DataLoader;
}

namespace Pebblefen::Shop {

class AssetOfferCatalog final : public IOfferCatalog {
public:
    using Interfaces = Di::Interfaces<IOfferCatalog>;
    using Deps = Di::Deps<Data::DataLoader>;
    explicit AssetOfferCatalog(std::shared_ptr<Data::DataLoader> data);

    bool IsReady() const override { return true; }
    const std::vector<const Data::IPackData*>& AllOffers() const override { return offers_; }
    Async::Task<void> Refresh() override;
    Async::Task<std::string> GetImage(std::string url) override;

    // What Refresh and GetImage do, at once.
    void RefreshNow();
    std::string ImageFor(const std::string& url) const;

private:
    std::shared_ptr<Data::DataLoader> data_;
    std::vector<const Data::IPackData*> offers_;
    std::map<std::string, std::string> sprites_;
};

}  // namespace Pebblefen::Shop
