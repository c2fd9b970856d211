#pragma once
// The tip jar's widget on the board screen: its fill rising towards the target over the fill
// rate (dropping at once), "3/5" or "Done!", the next reward's picture and the time left of the
// period. The reward slots it reports are spread over the task card strip: one, two or three
// points along its middle.
//
// A tap on the jar opens the reward track of its levels; its info button shows the social help
// screens (hidden when none can show).
//
// Template ("Templates/TipJarView"): "FillAmount" (filled image), "Label" and "TimeLabel" (texts),
// "Reward" (image), "InfoButton" (a button); the jar's own Button.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "social/ITipJarWidget.h"

namespace Di {
class SignalBus;
}  // namespace Di
namespace Engine {
class Image;
class Text;
}  // namespace Engine
namespace Pebblefen::Framework::Core {
class INumberFormatter;
class ITimeProvider;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Rewards {
class IInfoScreens;
class RewardInfo;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Social {

class TipJarView final : public Engine::Component, public ITipJarWidget {
public:
    using Interfaces = Di::Interfaces<ITipJarWidget>;
    void Construct(std::shared_ptr<Di::SignalBus> signals, Di::Optional<Framework::Core::ITimeProvider> time,
                   Di::Optional<Framework::Core::INumberFormatter> formatter,
                   Di::Optional<Rewards::RewardInfo> rewardInfo, Di::Optional<Rewards::IInfoScreens> infoScreens = {});

    Engine::Ref<Engine::Image> FillAmount, Reward;
    Engine::Ref<Engine::Text> Label, TimeLabel;
    Engine::Ref<Engine::GameObject> InfoButton;

    void Start() override;
    void Update() override;
    // The info button: the social help screens.
    void ShowSocialInfo();

    // ITipJarWidget
    void Show(bool visible) override;
    void SetLabel(const std::string& text) override;
    void SetReward(const Data::RewardData& reward) override;
    void SetRewardSprite(const std::string& sprite) override;
    void SetFillTarget(float target) override;
    void SetFill(float fill) override;
    void SetFillRate(float seconds) override { fillRate_ = seconds; }
    void SetTimeRemaining(std::chrono::milliseconds span) override;
    Engine::Vec2 RewardPosition() const override;
    std::optional<std::vector<std::vector<Engine::Vec2>>> RewardPositions() const override;
    void FlyToSlot(const Data::RewardData& reward, Engine::Vec2 from, Engine::Vec2 to,
                   std::function<void()> onArrived) override;
    void SetOnClicked(std::function<void()> onClicked) override { onClicked_ = std::move(onClicked); }

    // The fill shown `elapsed` seconds after the target moved from `previous` to `target`.
    static float FillAt(float shown, float previous, float target, float elapsed, float rate);

private:
    float Now() const;

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    std::shared_ptr<Framework::Core::INumberFormatter> formatter_;
    std::shared_ptr<Rewards::RewardInfo> rewardInfo_;
    std::shared_ptr<Rewards::IInfoScreens> infoScreens_;
    std::function<void()> onClicked_;
    float targetFillAmount_ = 0, previousTargetFillAmount_ = 0, fillRate_ = 0.2f, targetUpdateTime_ = 0;
};

}  // namespace Pebblefen::Social
