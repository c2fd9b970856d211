#pragma once
// The buy button of the older views (the buy-energy view, the spend question, the older shop's
// items). It shows a price in coins or gems, or an ad, and pays when released: coins from the
// wallet (too few: the gem shop opens), gems through the gem payment, an ad by playing the
// rewarded video, whose outcome reaches the owner through AdRewarded, AdClosed and AdFailed
// (an ad never counts as BuySuccess: the owner acts on AdRewarded). With ConfirmSpend set it asks
// first, whatever the currency. A coin or gem price the balance does not cover disables it
// while its check is on; IsForceDisabled disables it otherwise. HoldForMultiple repeats the
// press after each payment, every 0.5 s at first and 0.1 s sooner for every second of the
// series (never under 0.1 s), until a repeat finds the button disabled.
//
// Template fields: "MainButton" (object whose children named "Coins", "Gems", "Ad" are its
// visual states), "ButtonIcon" (Image), "AmountText" (Text), the settings below.
#include <functional>
#include <memory>
#include <string>

#include "framework/ui/DeclarativeView.h"
#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class GameObject;
class Image;
class Text;
class Timer;
class Timers;
}  // namespace Engine
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}

namespace Pebblefen::Framework::Data {
class ISaveCommits;
}

namespace Pebblefen::Rewards {

class CurrencyTracker;
class IRewardedVideoPlayer;
class IShops;

class BuyButton : public Framework::Ui::DeclarativeView,
                  public Engine::IPointerDownHandler,
                  public Engine::IPointerUpHandler {
public:
    static constexpr float SmallestPositive = 1.4e-45f;
    static constexpr double FirstRepeatSeconds = 0.5;
    static constexpr double ShortestRepeatSeconds = 0.1;

    void Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<CurrencyTracker> wallet,
                   std::shared_ptr<Core::ILocalizedTextProvider> texts, Di::Optional<IRewardedVideoPlayer> ads = {},
                   Di::Optional<IShops> shops = {}, Di::Optional<Framework::Data::ISaveCommits> commits = {},
                   Di::Optional<Engine::Timers> timers = {});

    // Settings (markup); change them through the setters so the state follows.
    std::string ButtonIconImage;
    bool IsButtonDisabled = false;
    bool IsButtonActive = true;
    bool HoldForMultiple = false;
    std::string Reason;
    std::string PlacementType;
    std::string Currency = "Coins";
    bool IsForceDisabled = false;
    bool EnableInsufficientFundsCheck = true;
    float Amount = 0;
    std::string AmountLabel;
    bool IsFree = false;
    int LabelFontSize = 0;
    int IconWidth = 0;
    int IconHeight = 0;
    bool ConfirmSpend = false;
    std::string ConfirmSpendTitle;
    std::string ConfirmSpendDescription;
    std::string TutorialTag;

    Engine::Ref<Engine::GameObject> MainButton;
    Engine::Ref<Engine::Image> ButtonIcon;
    Engine::Ref<Engine::Text> AmountText;

    // The owner's actions.
    std::function<void()> BuySuccess;
    std::function<void()> BuyStart;
    std::function<void()> OnMouse;
    std::function<void()> AdRewarded;
    std::function<void(const std::string&)> AdFailed;
    std::function<void()> AdClosed;

    void SetCurrency(std::string currency);
    void SetAmount(float amount);
    void SetButtonActive(bool active);
    void UpdateButtonState();
    // The pointer's release: the mouse-up action, then (unless it was a drag) a press.
    void OnMouseUp(bool dragging);
    // The button takes the press (the event system hands the release only to the object that
    // took the press), and acts on the release.
    void OnPointerDown(Engine::PointerEventData&) override {}
    void OnPointerUp(Engine::PointerEventData& e) override { OnMouseUp(e.dragging); }
    void DoButtonPress();
    // The repeat a held button has scheduled, if any.
    bool HasScheduledRepeat() const { return static_cast<bool>(repeat_); }

    void Start() override;
    void OnDestroy() override;

protected:
    void Initialize() override;

private:
    void ApplyVisualState();
    void Refresh();
    void Pay();
    void PaidOnce();
    void ScheduleRepeat();

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<CurrencyTracker> wallet_;
    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
    std::shared_ptr<IRewardedVideoPlayer> ads_;
    std::shared_ptr<IShops> shops_;
    std::shared_ptr<Framework::Data::ISaveCommits> commits_;
    std::shared_ptr<Engine::Timers> timers_;
    std::shared_ptr<Engine::Timer> repeat_;
    double seriesSeconds_ = 0;  // game time since the release that started the series
    std::uint64_t goldListener_ = 0;
    Di::Subscription currencySubscription_;
};

}  // namespace Pebblefen::Rewards
