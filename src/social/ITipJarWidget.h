#pragma once
// What the tip jar shows of itself on the game screen, and where its rewards fly: the widget
// (TipJarView) serves it when the scene has one.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/RewardData.h"
#include "platform/engine/Math.h"

namespace Pebblefen::Social {

class ITipJarWidget {
public:
    virtual ~ITipJarWidget() = default;
    virtual void Show(bool visible) = 0;
    virtual void SetLabel(const std::string& text) = 0;
    // The next reward's picture, or a sprite of its own (the check once the jar is complete).
    virtual void SetReward(const Data::RewardData& reward) = 0;
    virtual void SetRewardSprite(const std::string& sprite) = 0;
    virtual void SetFillTarget(float target) = 0;
    // Shows the fill at once, without animating.
    virtual void SetFill(float fill) = 0;
    virtual void SetFillRate(float seconds) = 0;
    virtual void SetTimeRemaining(std::chrono::milliseconds span) = 0;
    // The screen point the rewards fly from (the reward image).
    virtual Engine::Vec2 RewardPosition() const = 0;
    // The reward slots over the task card strip: the layouts for one, two and three rewards, each
    // its slots' screen points; none while the strip has no slots yet.
    virtual std::optional<std::vector<std::vector<Engine::Vec2>>> RewardPositions() const = 0;
    // Flies the reward's picture from `from` to a slot (screen points); `onArrived` runs there.
    virtual void FlyToSlot(const Data::RewardData& reward, Engine::Vec2 from, Engine::Vec2 to,
                           std::function<void()> onArrived) = 0;
    // The jar's button opens the reward track of its levels.
    virtual void SetOnClicked(std::function<void()> onClicked) = 0;
};

}  // namespace Pebblefen::Social
