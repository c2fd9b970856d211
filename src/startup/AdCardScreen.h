#pragma once
// The screen the local ad network plays its ads on: the "Templates/Ads/AdCard" card over the game,
// counting down, with a close button ("Skip ad", then "Collect reward" once watched). In a window
// the player closes a watched ad; headless it closes itself.
#include <functional>
#include <memory>

#include "platform/backend/IAdScreen.h"

namespace Engine {
class Runtime;
}

namespace Pebblefen::Startup {

class AdCardScreen final : public Backend::IAdScreen {
public:
    static constexpr const char* Template = "Templates/Ads/AdCard";
    AdCardScreen(Engine::Runtime& runtime, bool headless) : runtime_(runtime), headless_(headless) {}

    std::shared_ptr<Backend::IAdCard> Present(const Ad& ad, std::function<void()> onClose) override;
    bool ClosesWhenWatched() const override { return headless_; }

private:
    Engine::Runtime& runtime_;
    bool headless_;
};

}  // namespace Pebblefen::Startup
