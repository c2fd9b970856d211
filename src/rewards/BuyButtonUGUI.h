#pragma once
// The buy button of the canvas views, bound to a BuyButtonData: it shows the price (or its free
// label for an ad or a price of 0), is pressable only while the balance covers a coin or gem
// price (unless the data turns that check off), and pays when pressed: coins straight from the
// wallet (too few: the gem shop opens and nothing is paid), gems through the gem payment (which
// opens the gem shop when they fall short), an ad by playing the rewarded video, which counts
// as paid only once it was rewarded and then closed. A gem price with ConfirmSpend asks first.
// The owner grants the goods in OnBuySuccess (or the success event).
//
// Template fields: "Button" (Button), "CurrencyIcon" (Image), "AmountText" (Text), "FreeLabel"
// and "CostGroup" (objects shown for a free or a priced button).
#include <memory>
#include <string>

#include "framework/core/EventHandlers.h"
#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "rewards/BuyButtonData.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class Button;
class Image;
class Text;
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

class BuyButtonUGUI : public Engine::Component {
public:
    static constexpr const char* AdFailedTitle = "AD_FAILED_TITLE";

    void Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<CurrencyTracker> wallet,
                   std::shared_ptr<Core::ILocalizedTextProvider> texts, Di::Optional<IRewardedVideoPlayer> ads = {},
                   Di::Optional<IShops> shops = {}, Di::Optional<Framework::Data::ISaveCommits> commits = {});

    void Bind(BuyButtonData data);
    void UpdateAmount(float newAmount);
    // The press: the start actions, the question for confirmed gems, then the payment.
    void OnButtonClicked();
    const BuyButtonData& Data() const { return data_; }
    bool IsFree() const;
    bool IsInteractable() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Template values.
    Engine::Ref<Engine::Button> Button;
    Engine::Ref<Engine::Image> CurrencyIcon;
    Engine::Ref<Engine::Text> AmountText;
    Engine::Ref<Engine::GameObject> FreeLabel;
    Engine::Ref<Engine::GameObject> CostGroup;

    // Wired by the owner, as editor events are.
    Framework::Core::EventHandlers<> OnBuyStartEvent;
    Framework::Core::EventHandlers<> OnBuySuccessEvent;
    Framework::Core::EventHandlers<> OnAdRewardedEvent;
    Framework::Core::EventHandlers<> OnAdClosedEvent;
    Framework::Core::EventHandlers<const std::string&> OnAdFailedEvent;

private:
    void Refresh();
    void UpdateButtonState();
    void PerformPayment();
    void Succeeded();

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<CurrencyTracker> wallet_;
    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
    std::shared_ptr<IRewardedVideoPlayer> ads_;
    std::shared_ptr<IShops> shops_;
    std::shared_ptr<Framework::Data::ISaveCommits> commits_;
    BuyButtonData data_;
    bool bound_ = false;
    bool adRewarded_ = false;
    std::uint64_t goldListener_ = 0;
    std::uint64_t gemListener_ = 0;
};

}  // namespace Pebblefen::Rewards
