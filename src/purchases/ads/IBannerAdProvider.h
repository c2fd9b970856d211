#pragma once
// Banner ads: a seam the game keeps without showing any.
namespace Pebblefen::Purchases {

class IBannerAdProvider {
public:
    virtual ~IBannerAdProvider() = default;
    virtual float BannerHeight() const = 0;
    virtual void Init() = 0;
    virtual void RemoveBannerAd() = 0;
};

}  // namespace Pebblefen::Purchases
