#pragma once
// Where every consumer of pack offers finds them: the home-screen slots, the shop and purchase
// granting. Refresh before reading; GetImage gives the image registered under an offer's image
// key (OfferData::BackgroundImageUrl and its three siblings).
#include <string>
#include <vector>

#include "platform/async/Task.h"

namespace Pebblefen::Data {
struct IPackData;
}

namespace Pebblefen::Shop {

class IOfferCatalog {
public:
    virtual ~IOfferCatalog() = default;
    virtual bool IsReady() const = 0;
    // In catalog order; the records live as long as the loaded catalogs.
    virtual const std::vector<const Data::IPackData*>& AllOffers() const = 0;
    virtual Async::Task<void> Refresh() = 0;
    // The image's address; empty when the key has no image or was never registered.
    virtual Async::Task<std::string> GetImage(std::string url) = 0;
};

}  // namespace Pebblefen::Shop
