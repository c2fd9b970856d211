#pragma once
// The command that would play an interstitial ad; nothing requests it.
namespace Pebblefen::Purchases {

class IPlayInterstitialVideoCommand {
public:
    virtual ~IPlayInterstitialVideoCommand() = default;
};

}  // namespace Pebblefen::Purchases
