#pragma once
// Development substitute of the banners (not bound in the game): logs its start and removal and
// reports a banner 170 units high.
#include "platform/base/Log.h"
#include "purchases/ads/IBannerAdProvider.h"

namespace Pebblefen::Purchases {

class EditorBannerAdProvider final : public IBannerAdProvider {
public:
    float BannerHeight() const override { return 170; }
    void Init() override { Engine::Log::Info("Banner initialized"); }
    void RemoveBannerAd() override { Engine::Log::Info("RemoveBannerAd"); }
};

}  // namespace Pebblefen::Purchases
