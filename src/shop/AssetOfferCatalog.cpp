/*
 * Builds the offer list and the image lookup from the loaded offer catalog. RefreshNow does the
 * work, and the coroutines wrap the plain calls without ever suspending.
 */
#include "shop/AssetOfferCatalog.h"

#include "data/DataLoader.h"

namespace Pebblefen::Shop {

AssetOfferCatalog::AssetOfferCatalog(std::shared_ptr<Data::DataLoader> data) : data_(std::move(data)) {}

void AssetOfferCatalog::RefreshNow() {
    offers_.clear();
    // The list holds pointers into the loader's own catalog, so they stay valid only while its
    // Offers are neither moved nor freed.
    for (const Data::OfferData& offer : data_->OfferCatalog().Offers) offers_.push_back(&offer);
    for (const Data::OfferData& offer : data_->OfferCatalog().Offers) {
        // The clear above leaves sprites_ alone, so the first image under a key also survives
        // later refreshes.
        sprites_.try_emplace(offer.FeaturedBackground, offer.FeaturedBackgroundSprite);
        sprites_.try_emplace(offer.FeaturedImage, offer.FeaturedImageSprite);
        sprites_.try_emplace(offer.BackgroundImageUrl, offer.BackgroundImage);
        sprites_.try_emplace(offer.IconImageUrl, offer.IconImage);
    }
}

std::string AssetOfferCatalog::ImageFor(const std::string& url) const {
    auto it = sprites_.find(url);
    return it == sprites_.end() ? std::string() : it->second;
}

Async::Task<void> AssetOfferCatalog::Refresh() {
    RefreshNow();
    co_return;
}

Async::Task<std::string> AssetOfferCatalog::GetImage(std::string url) { co_return ImageFor(url); }

}  // namespace Pebblefen::Shop
